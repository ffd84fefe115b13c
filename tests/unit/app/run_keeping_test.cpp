// Where finished runs are kept and found again: a pack's with its progress, the others in replays/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run_keeping.h"
#include "platform/files/sha256.h"
#include "play/level_list.h"
#include "play/run_recording.h"
#include "session/packs/pack_places.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/shipped_levels.h"

namespace fs = std::filesystem;

namespace {

// Keeps finished runs in a scratch folder and looks them up again, as a file to watch and as a
// ghost to play against. The fixture copies a shipped level into the pack "walks" and points the
// pack places and replaysFolder into the scratch folder. These are global, as is the chosen level,
// so TearDown clears all three. A run names its level by pack id, file name and SHA-256, and
// carries the number of the rules it was played by.
class RunKeepingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        fs::create_directories(folder.Path() + "/replays");
        fs::create_directories(folder.Path() + "/walks");
        SetPackPlaces({folder.Path() + "/packs", folder.Path() + "/packs-progress", ""});
        replaysFolder = folder.Path() + "/replays";
        level = folder.Path() + "/walks/first.map";
        fs::copy_file(shipped::LevelFile(1), level);
    }

    void TearDown() override
    {
        ForgetChosenLevel();
        SetPackPlaces({});
        replaysFolder.clear();
    }

    // A run of the pack "walks" that reached the exit of `level` as it is now.
    Replay FinishedPackRun() const
    {
        // Binary mode matters: the digest must cover the exact bytes of the file.
        std::ifstream in(level, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Sha256 digest;
        digest.Add(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        Replay run;
        run.header.playRules = PLAY_RULES;
        run.header.levelSource = ReplayLevelSource::PACK;
        run.header.packId = "walks";
        run.header.levelIndex = 1;
        run.header.levelName = "first.map";
        Sha256FromHex(digest.HexDigest(), run.header.levelSha256);
        // One recorded tick, ticks = 1 and an outcome at tick 1 agree with each other: the
        // shortest run that can finish.
        AppendReplayTick(run.runs, 1);
        run.header.ticks = 1;
        run.outcome.end = ReplayEnd::EXIT_REACHED;
        run.outcome.tick = 1;
        return run;
    }

    TempFolder folder{"run-keeping"};
    std::string level;
};

TEST_F(RunKeepingTest, APackLevelsBestRunIsWatchedAndFollowedFromThePacksOwnFolder)
{
    KeepFinishedRun(FinishedPackRun());
    const std::string best = WatchableBestRun(level, -1, "walks");
    // The name joins the pack id and the level name without ".map", inside the pack's folder under
    // the progress place.
    EXPECT_EQ(best, folder.Path() + "/packs-progress/walks/replays/best-pack-walks-first.brxreplay");
    EXPECT_TRUE(fs::is_regular_file(best));
    EXPECT_EQ(WatchableBestRun(level, -1, ""), "") << "an own level of that name has no best run";
    EXPECT_TRUE(fs::is_empty(replaysFolder)) << "a pack's run went into the player's replays";

    Replay ghost;
    // The list has one entry, so index 0 means first.map until ForgetChosenLevel. After that index
    // 0 is shipped level 1, whose bytes first.map was copied from, so the hash alone cannot tell
    // the two apart.
    PlayPackLevels("walks", {level});
    EXPECT_TRUE(GhostBestRun(0, ghost));
    EXPECT_EQ(ghost.header.packId, "walks");
    ForgetChosenLevel();
    EXPECT_FALSE(GhostBestRun(0, ghost)) << "the shipped level 1 took the pack level's ghost";

    // Made by other rules of play: nothing to watch.
    Replay otherRules = FinishedPackRun();
    otherRules.header.playRules = PLAY_RULES + 1;
    KeepFinishedRun(otherRules);
    // The earlier run by the current rules is not offered any more either.
    EXPECT_EQ(WatchableBestRun(level, -1, "walks"), "");

    // Changed since: nothing to watch.
    {
        std::fstream edit(level, std::ios::binary | std::ios::in | std::ios::out);
        edit.seekp(200);
        edit.put('\x03');
    }
    EXPECT_EQ(WatchableBestRun(level, -1, "walks"), "");
}

}  // namespace
