// The designer's test play as the level's proof: a test play from the start to the exit is
// recorded, and K writes it beside the level in the pack draft, where --make-pack's proof accepts
// it; an edit since makes it stale, and a test play that proves nothing leaves nothing.
#include "unit/editor/editor_fixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actors/level_actors.h"
#include "actors/player.h"
#include "app/pack_proof.h"
#include "editor/play/test_play.h"
#include "editor/play/test_play_proof.h"
#include "platform/files/sha256.h"
#include "play/level_list.h"
#include "play/level_runs.h"
#include "play/replay_check.h"
#include "play/run_recording.h"
#include "support/held_command.h"

using namespace editor_test;

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t FLOOR_ROW = 10;
constexpr float ON_FLOOR_Y = (FLOOR_ROW - 1) * TILE_SIZE;

int runsKept = 0;

class EditorTestPlayProofTest : public EditorTest {
protected:
    TempFolder folder{"test-play-proof"};

    void SetUp() override
    {
        EditorTest::SetUp();
        fs::create_directories(folder.Path() + "/levels");
        SetPlayerLevelFolder(folder.Path() + "/levels/");
        ForgetTestPlayProof();
        runsKept = 0;
        replayKeeper = [](const Replay&) { ++runsKept; };
        editedFileName = "caves.map";
        textAnswer = "Caves";
        PrepareLevel();
    }

    void TearDown() override
    {
        replayKeeper = nullptr;
        ForgetTestPlayProof();
        SetPlayerLevelFolder("");
        editedFileName.clear();
        EditorTest::TearDown();
    }

    std::string Draft(const std::string& name) const { return folder.Path() + "/pack-drafts/caves/" + name; }

    // A floor to an exit, with a coin, a checkpoint and an enemy walking into the way; the pools
    // have holes, which a level file packs away, and the view is off the start.
    static void PrepareLevel(std::int32_t typeUnderStart = TILE_SOLID)
    {
        for (std::int32_t column = 0; column < 30; ++column) {
            tileMap.SetType(column, FLOOR_ROW, column < 4 ? typeUnderStart : TILE_SOLID);
        }
        tileMap.SetType(14, FLOOR_ROW - 1, TILE_EXIT);
        tileMap.startX = 64.0f;
        tileMap.startY = ON_FLOOR_Y;
        tileMap.checkpointX = 160.0f;
        tileMap.checkpointY = ON_FLOOR_Y;
        SpawnItem(2000.0f, ON_FLOOR_Y, ITEM_HEALTH);
        SpawnItem(288.0f, ON_FLOOR_Y, ITEM_COIN);
        RemoveItem(0);
        SpawnEnemy(2500.0f, 900.0f, 11, true);
        SpawnEnemy(352.0f, ON_FLOOR_Y, 0, false);
        RemoveEnemy(0);
        tileMap.camera.x = 96;
        tileMap.camera.y = 32;
    }

    // Holds the command until the test play ends; its ticks, or -1 when it did not end.
    static int PlayToTheEnd(const PlayInput& command)
    {
        HoldCommand(command);
        for (int i = 0; i < 600 && TestPlayRunning(); ++i) {
            Tick();
        }
        HoldCommand(NO_INPUT);
        return TestPlayRunning() ? -1 : TestPlayTicks();
    }

    static std::string EditedLevelDigest()
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(LevelFileBytes(bytes));
        return Sha256OfBytes(bytes.data(), bytes.size());
    }
};

TEST_F(EditorTestPlayProofTest, TheTestPlayToTheExitIsSavedBesideTheLevelAndProvesIt)
{
    Press({KEY_T});
    HoldCommand(JUMP);
    Tick(8);
    const int ticks = PlayToTheEnd(WALK_RIGHT);
    ASSERT_GT(ticks, 0);
    ASSERT_EQ(editorMessage.rfind("exit reached", 0), 0u) << editorMessage;

    Press({KEY_K});
    EXPECT_EQ(editorMessage, "caves.map saved to pack caves, proven by its test play");
    Replay replay;
    std::string reason;
    ASSERT_TRUE(ReadReplayFile(Draft("caves.brxreplay"), replay, reason)) << reason;
    EXPECT_EQ(replay.header.levelSource, ReplayLevelSource::PACK);
    EXPECT_EQ(replay.header.packId, "caves");
    EXPECT_EQ(replay.header.levelIndex, 1);
    EXPECT_EQ(replay.header.levelName, "caves.map");
    EXPECT_EQ(replay.header.ticks, static_cast<std::uint32_t>(ticks));
    EXPECT_EQ(replay.outcome.end, ReplayEnd::EXIT_REACHED);
    EXPECT_GT(replay.outcome.score, 0) << "the coin on the way";
    EXPECT_EQ(runsKept, 0) << "a test play is no run of the player's";

    // Played on the saved file as --verify and --make-pack play it: the same run to the tick.
    const ReplayCheck check = CheckReplay(replay, Draft("caves.map"));
    ASSERT_FALSE(check.refused) << check.reason;
    EXPECT_TRUE(check.matches) << check.differences;
    EXPECT_EQ(check.played.end, ReplayEnd::EXIT_REACHED);
    EXPECT_EQ(check.played.tick, static_cast<std::uint32_t>(ticks));
    EXPECT_EQ(check.played.score, replay.outcome.score);
    EXPECT_EQ(check.played.x, replay.outcome.x);
    EXPECT_EQ(check.played.y, replay.outcome.y);

    const LevelProof proof = ProveLevel(Draft("caves.map"), 1.0);
    EXPECT_TRUE(proof.proven) << proof.reason;
    EXPECT_FALSE(proof.replayBytes.empty()) << "proven by the replay, not the route search";
}

// The start's view is refused at the map's right edge, and the view the editor shows keeps the
// figure in sight: a play would keep it and wake the enemy above at once. The proof is played
// where nothing was shown before it, as by --make-pack.
TEST_F(EditorTestPlayProofTest, AStartAtTheMapsEdgeProvesWhateverTheEditorShowed)
{
    ResetEnemyPool();
    ResetItemPool();
    tileMap.Fill(TILE_EMPTY);
    for (std::int32_t column = 70; column < EDIT_MAP_SIZE; ++column) {
        tileMap.SetType(column, 20, TILE_SOLID);
    }
    tileMap.SetType(84, 19, TILE_EXIT);
    tileMap.startX = 97.0f * TILE_SIZE;
    tileMap.startY = 19.0f * TILE_SIZE;
    SpawnEnemy(2900.0f, 210.0f, 0, false);
    tileMap.camera.x = 2560;
    tileMap.camera.y = 200;
    Press({KEY_T});
    ASSERT_GT(PlayToTheEnd(WALK_LEFT), 0);
    ASSERT_EQ(editorMessage.rfind("exit reached", 0), 0u) << editorMessage;
    Press({KEY_K});
    Replay replay;
    std::string reason;
    ASSERT_TRUE(ReadReplayFile(Draft("caves.brxreplay"), replay, reason)) << reason;

    ASSERT_TRUE(tileMap.camera.SetPosition(0, 0));
    const ReplayCheck check = CheckReplay(replay, Draft("caves.map"));
    EXPECT_TRUE(check.matches) << check.reason << check.differences;
}

TEST_F(EditorTestPlayProofTest, AnEditAfterTheTestMakesItsProofStale)
{
    Press({KEY_T});
    ASSERT_GT(PlayToTheEnd(WALK_RIGHT), 0);
    Press({KEY_K});
    ASSERT_TRUE(fs::is_regular_file(Draft("caves.brxreplay"))) << editorMessage;

    // Out of memory (another session), the replay beside the level is still of these bytes.
    ForgetTestPlayProof();
    Press({KEY_K});
    EXPECT_EQ(editorMessage, "caves.map saved to pack caves with its replay");
    EXPECT_TRUE(fs::is_regular_file(Draft("caves.brxreplay")));

    Press({KEY_T});
    ASSERT_GT(PlayToTheEnd(WALK_RIGHT), 0);
    Stroke(3, 20, 22);
    ASSERT_TRUE(editHistory.IsDirty());
    Press({KEY_K});
    EXPECT_EQ(editorMessage, "caves.map saved to pack caves; a test play to the exit proves it");
    EXPECT_FALSE(fs::exists(Draft("caves.brxreplay"))) << "a replay of the level before the edit";

    // Only a regular file of that name is the draft's to remove.
    fs::create_directory(Draft("caves.brxreplay"));
    Press({KEY_K});
    EXPECT_TRUE(fs::is_directory(Draft("caves.brxreplay")));
}

TEST_F(EditorTestPlayProofTest, OnlyATestPlayFromTheStartToTheExitProvesTheLevel)
{
    const struct {
        const char* name;
        std::int32_t typeUnderStart;
        std::function<void()> play;
        bool proves;
    } cases[] = {
        {"from the start to the exit", TILE_SOLID,
         [] {
             Press({KEY_T});
             PlayToTheEnd(WALK_RIGHT);
         },
         true},
        {"from a point to the exit", TILE_SOLID,
         [] {
             Mouse(64 - tileMap.camera.x + 3, static_cast<int>(ON_FLOOR_Y) - tileMap.camera.y + 3);
             Press({KEY_LSHIFT, KEY_T});
             PlayToTheEnd(WALK_RIGHT);
         },
         false},
        {"a life lost", TILE_HURT,
         [] {
             Press({KEY_T});
             PlayToTheEnd(NO_INPUT);
         },
         false},
        {"ended with Esc", TILE_SOLID,
         [] {
             Press({KEY_T});
             HoldCommand(WALK_RIGHT);
             Tick(5);
             Press({KEY_ESC});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetTestPlayProof();
        ASSERT_TRUE(DoEditInit());
        PrepareLevel(c.typeUnderStart);
        c.play();
        ASSERT_FALSE(TestPlayRunning());
        Replay proof;
        EXPECT_EQ(TestPlayProofFor(EditedLevelDigest(), proof), c.proves) << editorMessage;
        EXPECT_FALSE(Recording()) << "nothing left for the game's run to pick up";
        EXPECT_EQ(runsKept, 0);
    }
}

}  // namespace
