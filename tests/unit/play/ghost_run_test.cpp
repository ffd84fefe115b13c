// The ghost: its path is the best run's own, tick by tick; it changes nothing of the live game;
// a run on another version of the level or a lost life shows none; the splits' sign and colour.
#include "level_play_fixture.h"

#include "play/ghost_run.h"
#include "play/level_list.h"
#include "play/level_runs.h"
#include "play/run_recording.h"

namespace play_test {
namespace {

std::vector<Replay> kept;
Replay bestRun;
bool haveBest = false;

// The checkpoint in column 5, the exit in column 8: walking right passes both.
TinyLevelFile RaceLevel()
{
    TinyLevelFile level = ExitLevel();
    level.checkpointX = 5 * TILE_SIZE;
    return level;
}

class GhostRunTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        kept.clear();
        haveBest = false;
        replayKeeper = [](const Replay& replay) { kept.push_back(replay); };
        ghostBestRun = [](std::int32_t, Replay& best) {
            best = bestRun;
            return haveBest;
        };
        WriteLevel(0, RaceLevel());
        WriteLevel(1, FloorLevel());
    }
    void TearDown() override
    {
        LevelPlayTest::TearDown();
        PlaySingleLevel("");
        ForgetChosenLevel();
        replayKeeper = nullptr;
        ghostBestRun = nullptr;
        ReleaseCommand();
    }

    // A run of the first level with a pause in it, the figure's place after every tick of play.
    std::vector<GhostPose> PlayToTheExit(std::uint32_t seed)
    {
        std::vector<GhostPose> poses;
        UseRunSeed(seed);
        StartGame();
        HoldCommand(NO_INPUT);
        Tick(3);
        PressPauseCommand();
        Tick(4);
        PressPauseCommand();
        Tick(1);
        HoldCommand(WALK_RIGHT);
        for (int i = 0; i < 300 && Find("levelComplete") < 0; ++i) {
            poses.push_back({player.x, player.y, player.frame, player.facingRight});
            Tick(1);
        }
        return poses;
    }
};

TEST_F(GhostRunTest, ThePathIsTheRecordedRunTickByTickAndLeavesTheGameAsItWas)
{
    PlayToTheExit(7);
    ASSERT_EQ(kept.size(), 1u);
    const Replay run = kept.front();

    // Traced in the middle of another level's play: nothing of that play may move.
    WriteLevel(2, FloorLevel(40, 200.0f));
    JumpToLevel(2);
    HoldCommand(WALK_RIGHT);
    Tick(5);
    const Player before = player;
    const std::int32_t cameraX = tileMap.camera.x;
    const std::int32_t width = tileMap.width;
    GhostPath path;
    ASSERT_TRUE(TraceGhostPath(run, levelFiles[0], path));
    EXPECT_EQ(player.x, before.x);
    EXPECT_EQ(player.y, before.y);
    EXPECT_EQ(player.frame, before.frame);
    EXPECT_EQ(player.score, before.score);
    EXPECT_EQ(tileMap.camera.x, cameraX);
    EXPECT_EQ(tileMap.width, width);

    // The live run again, with its pose before each tick of play, against the path.
    kept.clear();
    DoGameExit();
    const std::vector<GhostPose> live = PlayToTheExit(run.header.seed);
    ASSERT_EQ(path.exitTick, ReplayPlayTicks(run.runs));
    ASSERT_EQ(path.poses.size(), static_cast<std::size_t>(path.exitTick) + 1);
    // The live list ends with the pose before the exit's tick: lined up from there.
    ASSERT_LE(live.size(), static_cast<std::size_t>(path.exitTick));
    for (std::size_t back = 0; back < live.size(); ++back) {
        SCOPED_TRACE(back);
        const GhostPose& pose = path.poses[path.exitTick - 1 - back];
        const GhostPose& seen = live[live.size() - 1 - back];
        EXPECT_EQ(pose.x, seen.x);
        EXPECT_EQ(pose.y, seen.y);
        EXPECT_EQ(pose.frame, seen.frame);
        EXPECT_EQ(pose.facingRight, seen.facingRight);
    }
    EXPECT_GT(path.checkpointTick, 0u);
    EXPECT_LT(path.checkpointTick, path.exitTick);
}

TEST_F(GhostRunTest, TheSameInputWithAGhostGivesTheSameReplay)
{
    PlayToTheExit(11);
    ASSERT_EQ(kept.size(), 1u);
    const Replay without = kept.front();

    bestRun = without;
    haveBest = true;
    kept.clear();
    DoGameExit();
    UseRunSeed(11);
    StartGame();
    EXPECT_TRUE(GhostShowing());
    DoGameExit();
    kept.clear();
    PlayToTheExit(11);
    ASSERT_EQ(kept.size(), 1u);
    const Replay with = kept.front();
    EXPECT_EQ(EncodeReplay(with), EncodeReplay(without));
}

TEST_F(GhostRunTest, ARunMadeOnTheLevelBeforeItChangedIsNoGhost)
{
    PlayToTheExit(3);
    ASSERT_EQ(kept.size(), 1u);
    bestRun = kept.front();
    haveBest = true;
    DoGameExit();
    TinyLevelFile changed = RaceLevel();
    changed.SetCell(TYPE_LAYER + 1, 3, 3, 7);
    WriteLevel(0, changed);
    StartGame();
    EXPECT_FALSE(GhostShowing());
}

TEST_F(GhostRunTest, ALostLifeHidesTheGhostUntilTheNextLevelStart)
{
    PlayToTheExit(5);
    ASSERT_EQ(kept.size(), 1u);
    bestRun = kept.front();
    haveBest = true;
    DoGameExit();
    StartGame();
    ASSERT_TRUE(GhostShowing());
    player.LoseLife();
    Tick(1);
    EXPECT_FALSE(GhostShowing());
}

TEST_F(GhostRunTest, TheCheckpointShowsASplitAgainstTheBestRun)
{
    PlayToTheExit(9);
    bestRun = kept.front();
    haveBest = true;
    DoGameExit();
    // Standing still a second before walking: a second behind at the checkpoint.
    StartGame();
    HoldCommand(NO_INPUT);
    Tick(33);
    HoldCommand(WALK_RIGHT);
    for (int i = 0; i < 200 && !SplitShowing(); ++i) {
        Tick(1);
    }
    ASSERT_TRUE(SplitShowing());
    EXPECT_FALSE(CurrentSplit().ahead);
    EXPECT_NE(CurrentSplit().text.find("+1.0"), std::string::npos) << CurrentSplit().text;
}

// The exit's split frame stands its two seconds before the level-complete screen or the ending;
// without a ghost the level ends as it always did.
TEST_F(GhostRunTest, TheExitsSplitIsShownThroughTheLevelsEndOnlyWithAGhost)
{
    PlayToTheExit(9);
    bestRun = kept.front();
    const struct {
        const char* what;
        bool ghost;
        bool lastLevel;
        std::vector<std::string> end;
    } cases[] = {
        {"no ghost", false, false, {"rest 800", "fadeOut 14", "levelComplete"}},
        {"a ghost", true, false, {"showFrame", "rest 2000", "fadeOut 14", "levelComplete"}},
        {"no ghost, the last level", false, true, {"ending"}},
        {"a ghost, the last level", true, true, {"showFrame", "rest 2000", "ending"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoGameExit();
        ForgetChosenLevel();
        if (c.lastLevel) {
            PlaySingleLevel(levelFiles[0]);
        }
        haveBest = c.ghost;
        ShownFrame().reset();
        events.clear();
        StartGame();
        HoldCommand(WALK_RIGHT);
        for (int i = 0; i < 300 && Find("levelComplete") < 0 && Find("ending") < 0; ++i) {
            Tick(1);
        }
        std::vector<std::string> end;
        for (const std::string& event : events) {
            if (event == "showFrame" || event.rfind("rest ", 0) == 0 || event.rfind("fadeOut ", 0) == 0 ||
                event == "levelComplete" || event == "ending") {
                end.push_back(event);
            }
        }
        EXPECT_EQ(end, c.end);
        if (!c.ghost) {
            continue;
        }
        // Level with the best run: its line is green in the frame shown.
        ASSERT_TRUE(ShownFrame());
        BITMAP* frame = ShownFrame()->bitmap;
        int green = 0;
        for (int y = 0; y < frame->h / 4; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const int pixel = getpixel(frame, x, y);
                green += getr(pixel) == 90 && getg(pixel) == 230 && getb(pixel) == 90 ? 1 : 0;
            }
        }
        EXPECT_GT(green, 20);
    }
}

TEST(SplitTest, SignAndColourFollowTheDifference)
{
    struct Case {
        std::uint32_t run;
        std::uint32_t best;
        const char* text;
        bool ahead;
    };
    const Case cases[] = {
        {642, 666, "0:21.4  -0.8", true},
        {666, 642, "0:22.2  +0.8", false},
        {300, 300, "0:10.0   0.0", true},
        // A tick behind is behind, though it rounds to no tenth.
        {301, 300, "0:10.0  +0.0", false},
        {1900, 100, "1:03.3  +60.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Split split = MakeSplit(c.run, c.best);
        EXPECT_EQ(split.text, c.text);
        EXPECT_EQ(split.ahead, c.ahead);
    }
}

}  // namespace
}  // namespace play_test
