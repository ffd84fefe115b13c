// The levels a game plays: a player's own copies instead of the shipped files, and one given file.
#include "level_play_fixture.h"

#include <filesystem>

#include "play/level_list.h"

using namespace play_test;

namespace {

class LevelListTest : public LevelPlayTest {
protected:
    void TearDown() override
    {
        PlaySingleLevel("");
        SetPlayerLevelFolder("");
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

}  // namespace
