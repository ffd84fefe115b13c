// A watched replay shows what was seen while it was played: a shipped level played live and then
// watched, the frames drawn at the same ticks and the pictures shown inside a tick compared pixel
// for pixel, and the sounds heard at the same pitches.
#include "level_play_fixture.h"

#include <algorithm>
#include <cstdint>

#include "platform/files/datafiles.h"
#include "play/level_frame.h"
#include "play/level_runs.h"
#include "play/replay_watch.h"
#include "play/run_recording.h"
#include "play/replay_check.h"
#include "play/watch_state.h"
#include "session/game_start.h"
#include "session/player_settings.h"
#include "session/replay_file.h"
#include "support/shipped_levels.h"

namespace play_test {
namespace {

// A frame every half second of play; the turning points' pictures are taken whenever they come.
constexpr int FRAME_EVERY = 15;

std::vector<Replay> kept;
// Ticks run by the frame loop since the game started: the watch's time at that moment.
std::uint32_t ticksRun = 0;

// The only thing the watch draws on purpose is its caption ("REPLAY" and the run's time, over the
// middle of the HUD's top row): the rectangle it covers at this tick is left out, of live frames
// as of watched ones. Every other pixel counts.
std::uint64_t FrameHash(BITMAP* bitmap)
{
    WatchState shown;
    shown.watching = true;
    shown.playTicks = ticksRun;
    const CaptionBox caption = WatchCaptionBox(shown);
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < bitmap->h; ++y) {
        for (int x = 0; x < bitmap->w; ++x) {
            const bool masked = x >= caption.left && x <= caption.right && y >= caption.top && y <= caption.bottom;
            const std::uint64_t pixel = masked ? 0u : static_cast<std::uint32_t>(getpixel(bitmap, x, y));
            hash = (hash ^ pixel) * 1099511628211ull;
        }
    }
    return hash;
}

// What a run showed and sounded: a line per frame or picture, with its tick.
std::vector<std::string> seen;

void See(const std::string& what, BITMAP* bitmap)
{
    seen.push_back("tick " + std::to_string(ticksRun) + " " + what + " " + std::to_string(FrameHash(bitmap)));
}

GameEffects SeeingEffects()
{
    GameEffects effects = RECORDING_EFFECTS;
    effects.fadeIn = [](BITMAP* bitmap, int step) { See("fade-in " + std::to_string(step), bitmap); };
    effects.showFrame = [](BITMAP* bitmap) { See("shown", bitmap); };
    effects.playSound = [](std::int32_t sound, int frequency) {
        seen.push_back("tick " + std::to_string(ticksRun) + " sound " + std::to_string(sound) + " at " +
                       std::to_string(frequency));
    };
    return effects;
}

struct Sprites {
    DATAFILE** handle;
    const char* const* path;
};
const Sprites SPRITES[] = {
    {&playerData, &PLAYER_DATA_PATH},         {&itemData, &ITEM_DATA_PATH},
    {&redEnemyData, &RED_ENEMY_DATA_PATH},    {&greenEnemyData, &GREEN_ENEMY_DATA_PATH},
    {&yellowEnemyData, &YELLOW_ENEMY_DATA_PATH}, {&greyEnemyData, &GREY_ENEMY_DATA_PATH},
};

class ReplayWatchFramesTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        gameEffects = SeeingEffects();
        // A game over ends the game: a continued one would be another run.
        continueAnswer = false;
        kept.clear();
        replayKeeper = [](const Replay& replay) { kept.push_back(replay); };
        // The real pictures: the tiles, the figure, the enemies and the items.
        std::filesystem::copy_file(BUILD_DIR / TILES_DATA_PATH, TILES_DATA_PATH);
        for (int number = 1; number <= 3; ++number) {
            std::filesystem::copy_file(BUILD_DIR / shipped::LevelFile(number), shipped::LevelFile(number));
        }
        for (const Sprites& file : SPRITES) {
            *file.handle = load_datafile((BUILD_DIR / *file.path).c_str());
            ASSERT_NE(*file.handle, nullptr) << *file.path;
        }
        frame = create_bitmap(SCREEN_W, SCREEN_H);
    }

    void TearDown() override
    {
        LevelPlayTest::TearDown();
        destroy_bitmap(frame);
        for (const Sprites& file : SPRITES) {
            unload_datafile(*file.handle);
            *file.handle = nullptr;
        }
        replayKeeper = nullptr;
        ReleaseCommand();
    }

    void DrawFrame()
    {
        clear_bitmap(frame);
        ASSERT_TRUE(DoGameGraphics(frame));
        if (ticksRun % FRAME_EVERY == 0) {
            See("frame", frame);
        }
    }

    // The game started on level `index` as a new game, its first frame drawn.
    void Start(std::int32_t index)
    {
        seen.clear();
        ticksRun = 0;
        GameStart start;
        start.levelIndex = index;
        RequestGameStart(start);
        // As the menu leaves it for a new game: the loop no longer ending from the game before.
        ResetModes(MODE_GAME, MODE_GAME);
        StartGame();
        DrawFrame();
    }

    // Plays `commands` live from level `index`, a frame drawn after every tick as the frame loop
    // draws them, until `runs` runs are kept (at an exit or a game over) or the commands run out
    // (then the game is left). What is seen is the last run's, from its level's start.
    std::vector<std::string> PlayLive(std::int32_t index, const std::vector<PlayInput>& commands, std::size_t runs = 1)
    {
        Start(index);
        for (const PlayInput& command : commands) {
            HoldCommand(command);
            ++ticksRun;
            const std::size_t keptBefore = kept.size();
            Tick();
            // The tick that ends the run goes on into the next level or the scores: not the run's.
            if (kept.size() == runs) {
                break;
            }
            if (kept.size() > keptBefore) {
                seen.clear();
                ticksRun = 0;
            }
            DrawFrame();
        }
        ReleaseCommand();
        DoGameExit();
        return seen;
    }

    std::vector<std::string> Watch(std::int32_t index, const Replay& replay)
    {
        WatchNextGame(replay, levelFiles[index]);
        Start(index);
        EXPECT_TRUE(Watching());
        while (Watching()) {
            ++ticksRun;
            Tick();
            if (!Watching()) {
                break;
            }
            DrawFrame();
        }
        DoGameExit();
        return seen;
    }

    BITMAP* frame = nullptr;
};

// The commands of a stored run of a shipped level, pauses left out.
std::vector<PlayInput> StoredRoute(const std::string& name)
{
    Replay replay;
    std::string reason;
    EXPECT_TRUE(ReadReplayFile(std::string(SourceDir()) + "/tests/replays/" + name, replay, reason)) << reason;
    std::vector<PlayInput> commands;
    for (const ReplayRun& run : replay.runs) {
        if ((run.command & REPLAY_PAUSED) == 0) {
            commands.insert(commands.end(), run.ticks, PlayInputOf(run.command));
        }
    }
    return commands;
}

void ExpectSameSights(const std::vector<std::string>& played, const std::vector<std::string>& watched)
{
    const std::size_t shared = std::min(played.size(), watched.size());
    for (std::size_t line = 0; line < shared; ++line) {
        ASSERT_EQ(watched[line], played[line]) << "the first difference, line " << line;
    }
    EXPECT_EQ(watched.size(), played.size());
}

// How often the lines of a kind come up in what a run showed.
int CountSights(const std::vector<std::string>& sights, const std::string& kind)
{
    return static_cast<int>(std::count_if(sights.begin(), sights.end(), [&](const std::string& line) {
        return line.find(" " + kind + " ") != std::string::npos;
    }));
}

int DistinctFrames(const std::vector<std::string>& sights)
{
    std::vector<std::string> frames;
    for (const std::string& line : sights) {
        if (line.find(" frame ") != std::string::npos) {
            frames.push_back(line.substr(line.rfind(' ')));
        }
    }
    std::sort(frames.begin(), frames.end());
    return static_cast<int>(std::unique(frames.begin(), frames.end()) - frames.begin());
}

// The hash of a line of what was seen.
std::string HashOf(const std::string& sight)
{
    return sight.substr(sight.rfind(' ') + 1);
}

// Level 2 as a person played it: walking, jumps, coins, a hit, the checkpoint and the exit; the
// same up to past the checkpoint, then a walk back into what costs a life there, again after each
// restart at the checkpoint until the game is over; and level 2 reached through level 1's exit,
// its run starting with the score and health that level left. Each restart draws its coins'
// pictures from rand again: a sound heard only live, or anything else that draws on rand
// differently, shows as other coins after it.
TEST_F(ReplayWatchFramesTest, AWatchedRunShowsEveryFrameAndSoundAsThePlayedOne)
{
    const std::vector<PlayInput> route = StoredRoute("level002-person.brxreplay");
    ASSERT_GT(route.size(), 660u);
    std::vector<PlayInput> detour(route.begin(), route.begin() + 660);
    detour.insert(detour.end(), 600, WALK_LEFT);
    std::vector<PlayInput> twoLevels = StoredRoute("level001-person.brxreplay");
    twoLevels.insert(twoLevels.end(), route.begin(), route.end());
    const struct {
        const char* name;
        std::int32_t firstLevel;
        std::vector<PlayInput> commands;
        std::size_t runs;
        ReplayEnd end;
        std::uint32_t livesLost;
    } cases[] = {
        {"the stored route", 1, route, 1, ReplayEnd::EXIT_REACHED, 0},
        {"lives lost past the checkpoint", 1, detour, 1, ReplayEnd::GAME_OVER, 3},
        {"reached through the exit of level 1", 0, twoLevels, 2, ReplayEnd::EXIT_REACHED, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kept.clear();
        const std::vector<std::string> played = PlayLive(c.firstLevel, c.commands, c.runs);
        ASSERT_EQ(kept.size(), c.runs);
        const Replay run = kept.back();
        EXPECT_EQ(run.outcome.end, c.end);
        EXPECT_EQ(run.outcome.livesLost, c.livesLost);
        // The frames are the level's real pictures, changing as the figure goes.
        EXPECT_GT(DistinctFrames(played), CountSights(played, "frame") / 2);
        EXPECT_GT(CountSights(played, "sound"), 20);
        EXPECT_EQ(CountSights(played, "shown"), static_cast<int>(c.livesLost));

        std::vector<std::string> watched = Watch(1, run);
        // A watch always fades in, on the run's first frame; play went on into a next level
        // without one.
        ASSERT_GE(watched.size(), 2u);
        EXPECT_EQ(watched[0].substr(0, 14), "tick 0 fade-in");
        EXPECT_EQ(HashOf(watched[0]), HashOf(watched[1])) << "the fade-in shows the run's first frame";
        if (c.runs > 1) {
            watched.erase(watched.begin());
        }
        ExpectSameSights(played, watched);
    }
}

// The assist mark in the HUD is the run's, from the first frame of the fade-in on, whatever the
// watcher's own settings are.
TEST_F(ReplayWatchFramesTest, AWatchedRunShowsTheAssistsItWasPlayedWith)
{
    const Settings before = PlayerSettings();
    Settings invincible = before;
    invincible.invincible = 1;
    const struct {
        const char* name;
        Settings played;
        Settings watching;
    } cases[] = {
        {"played invincible, watched without", invincible, before},
        {"played without, watched invincible", before, invincible},
    };
    const std::vector<PlayInput> route = StoredRoute("level001-person.brxreplay");
    const std::vector<PlayInput> start(route.begin(), route.begin() + 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kept.clear();
        ChangeSettings(c.played);
        const std::vector<std::string> played = PlayLive(0, start);
        ASSERT_EQ(kept.size(), 1u);
        ChangeSettings(c.watching);
        const std::vector<std::string> watched = Watch(0, kept.front());
        ChangeSettings(before);
        ExpectSameSights(played, watched);
    }
}

}  // namespace
}  // namespace play_test
