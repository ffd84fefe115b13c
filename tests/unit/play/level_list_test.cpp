// The levels a game plays: a player's own copies instead of the shipped files, and one given file.
#include "level_play_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "play/level_list.h"
#include "session/game_start.h"
#include "session/pack_progress.h"
#include "session/packs/pack_places.h"
#include "session/player_settings.h"
#include "session/progress.h"

using namespace play_test;

namespace {

class LevelListTest : public LevelPlayTest {
protected:
    void TearDown() override
    {
        PlaySingleLevel("");
        ForgetChosenLevel();
        SetPlayerLevelFolder("");
        SetProgressPath("");
        SetPackPlaces(PackPlaces{});
        LevelPlayTest::TearDown();
    }
};

TEST_F(LevelListTest, APlayersOwnLevelReplacesOnlyTheShippedFileOfItsName)
{
    std::filesystem::create_directories("own");
    ExitLevel().WriteTo("own/level002.map");
    SetPlayerLevelFolder("own/");

    EXPECT_EQ(GameLevelCount(), LEVEL_COUNT);
    EXPECT_EQ(GameLevelFile(0), levelFiles[0]);
    EXPECT_EQ(GameLevelFile(1), "own/level002.map");
    EXPECT_EQ(GameLevelFile(7), levelFiles[7]);
    // Looked for at each load: a level saved meanwhile is played from then on.
    ExitLevel().WriteTo("own/level001.map");
    EXPECT_EQ(GameLevelFile(0), "own/level001.map");
    EXPECT_EQ(GameLevelFile(0), "own/level001.map");
    // The log names each of them once, however often it is loaded again.
    const std::string log = dir.Read("data/log.txt");
    EXPECT_EQ(log, "\tLevel 2 is the player's own own/level002.map\n\tLevel 1 is the player's own own/level001.map\n");
}

TEST_F(LevelListTest, AGameStartsOnThePlayersOwnFirstLevel)
{
    WriteLevel(0, FloorLevel());
    WriteLevel(1, FloorLevel());
    std::filesystem::create_directories("own");
    ExitLevel().WriteTo("own/level001.map");
    SetPlayerLevelFolder("own/");
    StartGame();
    HoldCommand(WALK_RIGHT);
    // Only the player's level has an exit.
    EXPECT_TRUE(TickUntil("levelComplete", 80));
    HoldCommand(NO_INPUT);
}

TEST_F(LevelListTest, ASingleLevelIsAWholeGameItsExitEndsItWithTheBonusAndTheTable)
{
    WriteLevel(0, FloorLevel());
    ExitLevel().WriteTo("mine.map");
    PlaySingleLevel("mine.map");
    EXPECT_EQ(GameLevelCount(), 1);
    EXPECT_EQ(GameLevelFile(0), "mine.map");
    StartGame();
    player.score = 1000;
    HoldCommand(WALK_RIGHT);

    ASSERT_TRUE(TickUntil("ending", 80));

    // No level-complete screen and no second level: the ending, the bonus for two lives left,
    // and the table with the level after the last one.
    EXPECT_EQ(events, (std::vector<std::string>{"ending", "highScores 25000 2", "stopMusic"}));
    EXPECT_EQ(currentMode, MODE_MENU);
    EXPECT_TRUE(leaveFrameLoop);
    HoldCommand(NO_INPUT);
}

// The player's own level played on its own, from the command line or from "My levels": neither
// its start nor its exit is progress through the shipped levels.
TEST_F(LevelListTest, PlayingAPlayersOwnLevelNeverChangesTheShippedLevelsProgress)
{
    const struct {
        const char* what;
        void (*choose)();
    } ways[] = {
        {"--level", [] { PlaySingleLevel("mine.map"); }},
        {"My levels", [] {
             GameStart start;
             start.levelFile = "mine.map";
             RequestGameStart(start);
         }},
    };
    WriteLevel(0, FloorLevel());
    ExitLevel().WriteTo("mine.map");
    // Nothing reached yet (the controls card seen, so that it saves nothing either).
    const std::string before = "controls_shown = 1\n";
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        std::ofstream("data/progress.ini") << before;
        SetProgressPath("data/progress.ini");
        way.choose();
        StartGame();
        player.score = 1000;
        key[KEY_RIGHT] = 1;
        ASSERT_TRUE(TickUntil("ending", 80));
        key[KEY_RIGHT] = 0;
        EXPECT_EQ(dir.Read("data/progress.ini"), before);
        ForgetLoadedProgress();
        EXPECT_EQ(PlayerProgress().reached, 0);
        EXPECT_EQ(PlayerProgress().levels[0].bestScore, -1);
        DoGameExit();
        PlaySingleLevel("");
        ForgetChosenLevel();
    }
}

// A pack is played as the shipped levels are, from the level chosen through its last, to the
// ending and a table whose level is one past the pack's; its progress goes to its own folder.
TEST_F(LevelListTest, APacksLevelsArePlayedAsAGameWithItsOwnProgress)
{
    WriteLevel(0, FloorLevel());
    std::filesystem::create_directories("pack");
    ExitLevel().WriteTo("pack/one.map");
    ExitLevel().WriteTo("pack/two.map");
    const std::string before = "controls_shown = 1\n";
    std::ofstream("data/progress.ini") << before;
    SetProgressPath("data/progress.ini");
    PackPlaces places;
    places.playerFolder = "data/pack-players";
    SetPackPlaces(places);
    GameStart start;
    start.packId = "two-walks";
    start.packLevels = {"pack/one.map", "pack/two.map"};
    RequestGameStart(start);
    StartGame();
    EXPECT_EQ(GameLevelCount(), 2);
    EXPECT_EQ(GameLevelFile(1), "pack/two.map");
    EXPECT_FALSE(PlayingShippedLevels());
    EXPECT_EQ(PlayingPackId(), "two-walks");
    player.score = 1000;
    HoldCommand(WALK_RIGHT);
    ASSERT_TRUE(TickUntil("levelComplete", 80));
    ASSERT_TRUE(TickUntil("ending", 80));
    HoldCommand(NO_INPUT);
    EXPECT_NE(std::find(events.begin(), events.end(), "highScores 25000 3"), events.end());

    const PackProgress progress = ReadPackProgress("data/pack-players/two-walks");
    ASSERT_EQ(progress.levels.size(), 1u) << "both levels are the same file, one digest";
    const PackLevelRecord& record = progress.levels.begin()->second;
    EXPECT_TRUE(record.entered);
    EXPECT_GT(record.bestTicks, 0);
    EXPECT_GE(record.bestScore, 1000);
    EXPECT_EQ(dir.Read("data/progress.ini"), before) << "the shipped levels' progress is left alone";
    DoGameExit();
    EXPECT_TRUE(PlayingShippedLevels());
    EXPECT_EQ(PlayingPackId(), "");
}

// As on the shipped levels, a quicker and richer run with an assist is kept apart and leaves the
// pack level's best, which earns its par star, alone.
TEST_F(LevelListTest, AnAssistedFinishOfAPacksLevelLeavesItsBestAlone)
{
    const Settings before = PlayerSettings();
    WriteLevel(0, FloorLevel());
    std::filesystem::create_directories("pack");
    ExitLevel().WriteTo("pack/one.map");
    PackPlaces places;
    places.playerFolder = "data/pack-players";
    SetPackPlaces(places);
    GameStart start;
    start.packId = "walk";
    start.packLevels = {"pack/one.map"};
    const auto playToTheEnd = [&](int standTicks, std::int32_t score) {
        RequestGameStart(start);
        StartGame();
        player.score = score;
        HoldCommand(NO_INPUT);
        Tick(standTicks);
        HoldCommand(WALK_RIGHT);
        ASSERT_TRUE(TickUntil("ending", 120));
        HoldCommand(NO_INPUT);
        DoGameExit();
    };
    playToTheEnd(20, 1000);
    const PackLevelRecord plain = ReadPackProgress("data/pack-players/walk").levels.begin()->second;
    ASSERT_GT(plain.bestTicks, 0);
    ASSERT_EQ(plain.assistedScore, -1);

    Settings assisted = before;
    assisted.invincible = 1;
    ChangeSettings(assisted);
    playToTheEnd(0, 5000);
    ChangeSettings(before);
    const PackLevelRecord record = ReadPackProgress("data/pack-players/walk").levels.begin()->second;
    EXPECT_EQ(record.bestTicks, plain.bestTicks);
    EXPECT_EQ(record.bestScore, plain.bestScore);
    EXPECT_GT(record.assistedTicks, 0);
    EXPECT_LT(record.assistedTicks, plain.bestTicks);
    EXPECT_GE(record.assistedScore, 5000);
}

}  // namespace
