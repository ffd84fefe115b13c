// --replay and --verify: the level a replay was made on is found where the game keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/replay_commands.h"
#include "play/replay_watch.h"
#include "session/game_start.h"
#include "session/packs/pack_places.h"
#include "support/headless.h"

namespace {

// Checks that a replay leads back to its level. A run of a shipped level is prepared as a start of
// the normal game, left behind for TakeGameStart to pick up. A pack's run yields candidate paths
// instead, built from the pack folders, the pack id and the level name in the header.
TEST(ReplayCommandsTest, AShippedLevelsRunIsWatchedAsThatLevelOfTheGame)
{
    StartHeadlessAllegro();
    std::string levelPath = "unset";
    ASSERT_TRUE(PrepareReplayToWatch(std::string(SourceDir()) + "/tests/replays/level005-fast.brxreplay", levelPath,
                                     "brellox"));
    EXPECT_EQ(levelPath, "") << "not a one-level game";
    // Levels count from 0 here, so the run of level005 starts index 4.
    EXPECT_EQ(TakeGameStart().levelIndex, 4);
    StopWatching();
}

TEST(ReplayCommandsTest, APackLevelsRunFindsItsLevelInTheShippedOrInstalledPack)
{
    SetPackPlaces({"installed", "progress", "data/game-packs"});
    ReplayHeader header;
    header.levelSource = ReplayLevelSource::PACK;
    header.packId = "bonus";
    header.levelName = "sky-bridges.map";
    const std::vector<std::string> found = ReplayLevelCandidates("/nowhere/run.brxreplay", header);
    EXPECT_NE(std::find(found.begin(), found.end(), "data/game-packs/bonus/sky-bridges.map"), found.end());

    // This id would step out of the pack folder through "..", so the whole list must be empty.
    header.packId = "../game-packs/bonus";
    EXPECT_TRUE(ReplayLevelCandidates("/nowhere/run.brxreplay", header).empty()) << "no path from a bad id";
    SetPackPlaces({});
}

}  // namespace
