// Runs of the real game recorded as they are played: what is kept comes out the same when played
// again headless, pauses and lost lives included, and not at all on a level changed since.
#include "level_play_fixture.h"

#include "play/level_runs.h"
#include "play/replay_check.h"
#include "play/replay_watch.h"
#include "play/run_recording.h"
#include "session/player_settings.h"

namespace play_test {
namespace {

std::vector<Replay> kept;

class LevelRunsTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        kept.clear();
        replayKeeper = [](const Replay& replay) { kept.push_back(replay); };
        // The level after the exit, so that the exit's turn goes through.
        WriteLevel(1, FloorLevel());
    }
    void TearDown() override
    {
        LevelPlayTest::TearDown();
        replayKeeper = nullptr;
        ReleaseCommand();
    }
};

// A floor with a gap past the checkpoint: walking on falls out of the level, again and again.
TinyLevelFile PitLevel()
{
    TinyLevelFile level = FloorLevel();
    for (std::int32_t column = 9; column < 12; ++column) {
        level.SetCell(TYPE_LAYER, column, FLOOR_ROW, TILE_EMPTY);
    }
    level.checkpointX = 6 * TILE_SIZE;
    return level;
}

TEST_F(LevelRunsTest, ARunPlayedWithPausesIsKeptAndComesOutTheSameHeadless)
{
    WriteLevel(0, ExitLevel());
    StartGame();
    HoldCommand(NO_INPUT);
    Tick(5);
    PressPauseCommand();
    Tick(10);
    PressPauseCommand();
    Tick(1);
    HoldCommand(WALK_RIGHT_JUMP);
    ASSERT_TRUE(TickUntil("levelComplete", 300));
    ASSERT_EQ(kept.size(), 1u);
    const Replay& run = kept.front();
    EXPECT_EQ(run.outcome.end, ReplayEnd::EXIT_REACHED);
    EXPECT_EQ(run.header.levelIndex, 1);
    EXPECT_GT(run.header.ticks, ReplayPlayTicks(run.runs)) << "the pause's ticks are in the run, not its time";

    const ReplayCheck check = CheckReplay(run, levelFiles[0]);
    EXPECT_FALSE(check.refused) << check.reason;
    EXPECT_TRUE(check.matches) << check.differences;
}

TEST_F(LevelRunsTest, LostLivesAreOneRunThroughTheirRestarts)
{
    WriteLevel(0, PitLevel());
    StartGame();
    HoldCommand(WALK_RIGHT);
    ASSERT_TRUE(TickUntil("continuePrompt", 3000));
    ASSERT_EQ(kept.size(), 1u);
    const Replay& run = kept.front();
    EXPECT_EQ(run.outcome.end, ReplayEnd::GAME_OVER);
    EXPECT_EQ(run.outcome.livesLost, 3u);
    const ReplayCheck check = CheckReplay(run, levelFiles[0]);
    EXPECT_TRUE(check.matches) << check.reason << check.differences;
}

// An assisted run keeps its assists in its header and is verified by them; played by the plain
// rules the same commands come out otherwise.
TEST_F(LevelRunsTest, AnAssistedRunIsKeptAndVerifiedWithItsAssists)
{
    const Settings before = PlayerSettings();
    const struct {
        const char* name;
        int gameSpeed;
        bool invincible;
        bool infiniteLives;
    } cases[] = {
        {"invincible", 100, true, false},
        {"infinite lives", 100, false, true},
        {"slower", 60, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings = before;
        settings.gameSpeed = c.gameSpeed;
        settings.invincible = c.invincible ? 1 : 0;
        settings.infiniteLives = c.infiniteLives ? 1 : 0;
        ChangeSettings(settings);
        kept.clear();
        WriteLevel(0, PitLevel());
        StartGame();
        HoldCommand(WALK_RIGHT);
        Tick(400);
        DoGameExit();
        ChangeSettings(before);
        ASSERT_FALSE(kept.empty());
        Replay run = kept.front();
        EXPECT_TRUE(IsAssistedRun(run.header));
        EXPECT_EQ(run.header.gameSpeed, c.gameSpeed);
        EXPECT_EQ(run.header.invincible, c.invincible);
        EXPECT_EQ(run.header.infiniteLives, c.infiniteLives);
        const ReplayCheck check = CheckReplay(run, levelFiles[0]);
        EXPECT_TRUE(check.matches) << check.reason << check.differences;
        run.header.gameSpeed = 100;
        run.header.invincible = false;
        run.header.infiniteLives = false;
        // The speed changes no rule; the other assists do.
        EXPECT_EQ(CheckReplay(run, levelFiles[0]).matches, c.gameSpeed != 100);
    }
}

TEST_F(LevelRunsTest, TheSameRunOnALevelChangedByOneCellIsRefused)
{
    WriteLevel(0, ExitLevel());
    StartGame();
    HoldCommand(WALK_RIGHT);
    ASSERT_TRUE(TickUntil("levelComplete", 300));
    ASSERT_EQ(kept.size(), 1u);
    TinyLevelFile changed = ExitLevel();
    changed.SetCell(TYPE_LAYER + 1, 3, 3, 7);
    changed.WriteTo("data/levels/changed.map");
    const ReplayCheck check = CheckReplay(kept.front(), "data/levels/changed.map");
    EXPECT_TRUE(check.refused);
    EXPECT_EQ(check.reason, "made on level001.map as it was before it changed");
}

TEST_F(LevelRunsTest, LeavingALevelKeepsItsRunAsAQuit)
{
    WriteLevel(0, ExitLevel());
    StartGame();
    HoldCommand(WALK_LEFT);
    Tick(12);
    DoGameExit();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().outcome.end, ReplayEnd::QUIT);
    EXPECT_EQ(kept.front().header.ticks, 12u);
    EXPECT_TRUE(CheckReplay(kept.front(), levelFiles[0]).matches);
}

TEST_F(LevelRunsTest, AWatchedRunShowsTheFigureWhereThePlayedOneWasTickByTick)
{
    WriteLevel(0, ExitLevel());
    StartGame();
    std::vector<std::pair<float, float>> played;
    const PlayInput commands[] = {WALK_RIGHT, WALK_RIGHT_JUMP, NO_INPUT, WALK_LEFT, WALK_RIGHT};
    for (int tick = 0; tick < 150 && kept.empty(); ++tick) {
        HoldCommand(commands[tick / 12 % 5]);
        Tick();
        played.emplace_back(player.x, player.y);
    }
    DoGameExit();
    ASSERT_EQ(kept.size(), 1u);
    ReleaseCommand();

    WatchNextGame(kept.front(), levelFiles[0]);
    StartGame();
    ASSERT_TRUE(Watching());
    // The exit's own tick ends the played level and starts the next one; the watch ends there.
    for (std::size_t tick = 0; tick + 1 < played.size(); ++tick) {
        Tick();
        ASSERT_TRUE(Watching()) << "tick " << tick + 1;
        ASSERT_EQ(player.x, played[tick].first) << "tick " << tick + 1;
        ASSERT_EQ(player.y, played[tick].second) << "tick " << tick + 1;
    }
    Tick();
    EXPECT_FALSE(Watching()) << "the watch ends with the run";
    EXPECT_EQ(player.x, kept.front().outcome.x);
    EXPECT_EQ(kept.size(), 1u) << "a watched run is not kept again";
}

}  // namespace
}  // namespace play_test
