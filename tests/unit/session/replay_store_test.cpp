// The replays folder: twenty last runs, the best run of each level by its rule, assisted runs
// apart, and nothing of anyone else's replaced.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "session/replay_store.h"
#include "support/scratch_dir.h"

namespace {

// Keeps made-up runs in a scratch folder through KeepReplay and checks what it leaves there. A run
// goes in among the last runs, and becomes the level's best as well when the rule allows, which
// newBest reports. LevelRun puts the same number of ticks in the runs, header.ticks and
// outcome.tick, so the replay reads back and the tests can tell runs apart by their ticks.
// ReplayLevelKey gives the level's part of the file names.
Replay LevelRun(std::uint32_t ticks, ReplayEnd end = ReplayEnd::EXIT_REACHED)
{
    Replay replay;
    replay.header.levelSource = ReplayLevelSource::SHIPPED;
    replay.header.levelIndex = 3;
    replay.header.levelName = "level003.map";
    for (std::uint32_t tick = 0; tick < ticks; ++tick) {
        AppendReplayTick(replay.runs, REPLAY_RIGHT);
    }
    replay.header.ticks = ticks;
    replay.outcome.end = end;
    replay.outcome.tick = ticks;
    return replay;
}

// Gives 0 when no best can be read, a length that no run here has.
std::uint32_t BestTicks(const std::string& folder, bool assisted = false)
{
    Replay best;
    return ReadBestReplay(folder, "level003", assisted, best) ? best.header.ticks : 0;
}

TEST(ReplayStoreTest, TheLastTwentyRunsAreKeptTheOldestDroppedFirst)
{
    ScratchDir scratch;
    const std::string folder = scratch.Path() + "/replays";
    bool newBest = false;
    std::string failure;
    // Runs that were quit never become a best, so only the last runs are at work here. Numbers
    // start at 0: run 23 is last-000022, the twenty kept begin at last-000003, and that is run 4
    // with its 4 ticks.
    for (std::uint32_t run = 1; run <= 23; ++run) {
        ASSERT_TRUE(KeepReplay(folder, LevelRun(run, ReplayEnd::QUIT), newBest, failure)) << failure;
        EXPECT_FALSE(newBest);
    }
    const std::vector<std::string> names = LastReplayNames(folder);
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "last-000003-level003.brxreplay");
    EXPECT_EQ(names.back(), "last-000022-level003.brxreplay");
    Replay oldest;
    std::string reason;
    ASSERT_TRUE(ReadReplayFile(folder + "/" + names.front(), oldest, reason)) << reason;
    EXPECT_EQ(oldest.header.ticks, 4u);
}

TEST(ReplayStoreTest, ABestRunIsAQuickerWholeRunWithoutALostLife)
{
    struct Step {
        const char* what;
        std::uint32_t ticks;
        ReplayEnd end;
        bool fromCheckpoint;
        std::uint32_t livesLost;
        bool newBest;
        std::uint32_t bestAfter;
    };
    // The rows share one folder, so each builds on the best left before it. The refused ones
    // quicker than 800 break just one condition each, so that one must be the cause; an equal time
    // leaves the older run in place.
    const Step steps[] = {
        {"a first finish", 900, ReplayEnd::EXIT_REACHED, false, 0, true, 900},
        {"slower", 950, ReplayEnd::EXIT_REACHED, false, 0, false, 900},
        {"quicker", 800, ReplayEnd::EXIT_REACHED, false, 0, true, 800},
        {"quicker from the checkpoint", 300, ReplayEnd::EXIT_REACHED, true, 0, false, 800},
        {"quicker after a lost life", 700, ReplayEnd::EXIT_REACHED, false, 1, false, 800},
        {"quicker but quit", 100, ReplayEnd::QUIT, false, 0, false, 800},
        {"as quick", 800, ReplayEnd::EXIT_REACHED, false, 0, false, 800},
    };
    ScratchDir scratch;
    const std::string folder = scratch.Path() + "/replays";
    for (const Step& step : steps) {
        Replay replay = LevelRun(step.ticks, step.end);
        replay.header.fromCheckpoint = step.fromCheckpoint;
        replay.outcome.livesLost = step.livesLost;
        bool newBest = false;
        std::string failure;
        ASSERT_TRUE(KeepReplay(folder, replay, newBest, failure)) << step.what << ": " << failure;
        EXPECT_EQ(newBest, step.newBest) << step.what;
        EXPECT_EQ(BestTicks(folder), step.bestAfter) << step.what;
    }
}

TEST(ReplayStoreTest, AssistedRunsAreBestsOfTheirOwn)
{
    ScratchDir scratch;
    const std::string folder = scratch.Path() + "/replays";
    bool newBest = false;
    std::string failure;
    ASSERT_TRUE(KeepReplay(folder, LevelRun(900), newBest, failure));
    Replay slowed = LevelRun(500);
    // A game speed of 50 makes the run assisted. Its 500 ticks would beat 900 if the two shared
    // one best.
    slowed.header.gameSpeed = 50;
    ASSERT_TRUE(KeepReplay(folder, slowed, newBest, failure));
    EXPECT_TRUE(newBest);
    EXPECT_EQ(BestTicks(folder), 900u);
    EXPECT_EQ(BestTicks(folder, true), 500u);
}

TEST(ReplayStoreTest, ABestOfALevelThatChangedOrOfOtherRulesGivesWay)
{
    const struct {
        const char* name;
        void (*change)(ReplayHeader&);
    } cases[] = {
        {"the level changed", [](ReplayHeader& header) { header.levelSha256[0] = 1; }},
        {"the rules of play changed", [](ReplayHeader& header) { header.playRules += 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const std::string folder = scratch.Path() + "/replays";
        bool newBest = false;
        std::string failure;
        ASSERT_TRUE(KeepReplay(folder, LevelRun(500), newBest, failure));
        // At 900 ticks against 500 it cannot win by time; it wins because the best on disk differs
        // in the level's digest or the rules.
        Replay slower = LevelRun(900);
        c.change(slower.header);
        ASSERT_TRUE(KeepReplay(folder, slower, newBest, failure));
        EXPECT_TRUE(newBest);
        EXPECT_EQ(BestTicks(folder), 900u);
    }
}

TEST(ReplayStoreTest, ALinkInPlaceOfTheBestIsLeftAloneAndItsTargetUntouched)
{
    ScratchDir scratch;
    const std::string folder = scratch.Path() + "/replays";
    std::filesystem::create_directories(folder);
    const std::string notes = scratch.Path() + "/notes.txt";
    std::ofstream(notes) << "my notes";
    // The link sits just where the best run would be written; writing through it would destroy the
    // notes.
    ASSERT_EQ(symlink(notes.c_str(), BestReplayPath(folder, "level003", false).c_str()), 0);
    // Starts as true, so that the false below has to come from KeepReplay.
    bool newBest = true;
    std::string failure;
    EXPECT_FALSE(KeepReplay(folder, LevelRun(900), newBest, failure));
    EXPECT_FALSE(newBest);
    EXPECT_NE(failure.find("is not a replay file of the game's"), std::string::npos) << failure;
    EXPECT_EQ(scratch.Read("notes.txt"), "my notes");
    // The run is still among the last ones, though the call as a whole failed.
    EXPECT_EQ(LastReplayNames(folder).size(), 1u);
}

TEST(ReplayStoreTest, LevelKeysAreFileNamesWhateverTheLevelIsCalled)
{
    ReplayHeader header;
    header.levelSource = ReplayLevelSource::OWN;
    header.levelName = "../my level.map";
    // Both dots and the slash become dashes, as does the space, and the ending goes: after own-
    // come three dashes, then my-level.
    EXPECT_EQ(ReplayLevelKey(header), "own----my-level");
    header.levelSource = ReplayLevelSource::PACK;
    header.packId = "bonus";
    header.levelName = "caves.tmx";
    EXPECT_EQ(ReplayLevelKey(header), "pack-bonus-caves");
    header.levelSource = ReplayLevelSource::SHIPPED;
    header.levelIndex = 8;
    // A shipped level goes by its number in three digits; the name and pack left from above play
    // no part.
    EXPECT_EQ(ReplayLevelKey(header), "level008");
}

}  // namespace
