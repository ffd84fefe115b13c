// Shift+F5 after Shift+F6: the game left for the editor is taken up on the level as edited, with
// its level, score, lives and health, the figure at the checkpoint when it had been reached and at
// the start otherwise; a lost life plays the edited level again; such a game records nothing.
// Without a game to go back to, Shift+F5 plays a test as T does.
#include <gtest/gtest.h>

#include "actors/player.h"
#include "editor/play/test_play.h"
#include "unit/editor/editor_fixture.h"
#include "play/game_resume.h"
#include "play/game_screens.h"
#include "play/level_start.h"
#include "session/progress.h"

namespace {

using namespace editor_test;

class EditorBackToGameTest : public EditorTest {
protected:
    void TearDown() override
    {
        DoGameExit();
        EditorTest::TearDown();
    }

    // A game on the shipped level 2, then Shift+F6: the editor holds that level.
    static void PlayLevelTwoThenEditIt(bool checkpointReached)
    {
        ResetModes(MODE_GAME, MODE_NONE);
        ASSERT_TRUE(GameLogicLoop());
        ASSERT_EQ(previousMode, MODE_GAME);
        ASSERT_TRUE(LoadGameLevel(1));
        levelIndex = 1;
        player.score = 1234;
        player.lives = 1;
        player.health = 1;
        player.x = 777.0f;
        tileMap.checkpointReached = checkpointReached;
        Hold({KEY_LSHIFT, KEY_F6});
        ASSERT_TRUE(GameLogicLoop());
        Release({KEY_LSHIFT, KEY_F6});
        ASSERT_EQ(previousMode, MODE_EDIT);
    }

    static void ShiftF5()
    {
        Hold({KEY_LSHIFT, KEY_F5});
        ASSERT_TRUE(GameLogicLoop());
        Release({KEY_LSHIFT, KEY_F5});
        ASSERT_TRUE(GameLogicLoop());
    }
};

TEST_F(EditorBackToGameTest, TheGameIsTakenUpOnTheEditedLevelWithItsScoreLivesAndHealth)
{
    for (const bool checkpointReached : {false, true}) {
        SCOPED_TRACE(checkpointReached ? "checkpoint reached" : "checkpoint not reached");
        PlayLevelTwoThenEditIt(checkpointReached);
        const float startX = tileMap.startX;
        const float checkX = tileMap.checkpointX;
        // An edit, and the unsaved-changes question as the editor is left answered Discard.
        editLayer = 1;
        selectedTile = 9;
        Click(5 * TILE_SIZE + 5, 5 * TILE_SIZE + 5);
        const std::int32_t cellX = tileMap.camera.x / TILE_SIZE + 5;
        const std::int32_t cellY = tileMap.camera.y / TILE_SIZE + 5;
        ASSERT_EQ(tileMap.GetCode(1, cellX, cellY), 9);
        answerYes = true;
        ShiftF5();
        ASSERT_EQ(previousMode, MODE_GAME);
        EXPECT_EQ(questions.size(), 1u) << "asked about the unsaved edit";
        EXPECT_EQ(levelIndex, 1);
        EXPECT_EQ(player.score, 1234);
        EXPECT_EQ(player.lives, 1);
        EXPECT_EQ(player.health, 1);
        EXPECT_EQ(player.x, checkpointReached ? checkX : startX);
        EXPECT_EQ(tileMap.checkpointReached, checkpointReached);
        EXPECT_FALSE(tileMap.editorView);
        EXPECT_EQ(tileMap.GetCode(1, cellX, cellY), 9) << "the level as edited";
        EXPECT_TRUE(GameRecordsNothing());

        // A lost life starts the edited level again, not its file.
        player.LoseLife();
        ASSERT_TRUE(GameLogicLoop());
        EXPECT_EQ(levelIndex, 1);
        EXPECT_EQ(tileMap.GetCode(1, cellX, cellY), 9);
        questions.clear();
        answerYes = false;
        DoGameExit();
    }
}

TEST_F(EditorBackToGameTest, AResumedGameRecordsNoProgressAndNoScore)
{
    static int tablesShown = 0;
    tablesShown = 0;
    const GameScreens saved = gameScreens;
    gameScreens.highScores = [](std::int32_t, std::int32_t) {
        ++tablesShown;
        return true;
    };
    PlayLevelTwoThenEditIt(false);
    // Kept from here on: the game played before Shift+F6 recorded its own.
    const TempFolder folder("resumed-progress");
    SetProgressPath(folder.Path() + "/progress.ini");
    ShiftF5();
    ASSERT_TRUE(GameRecordsNothing());
    // Level 2's exit, then the last life lost on level 3.
    levelExitReached = true;
    ASSERT_TRUE(GameLogicLoop());
    EXPECT_EQ(levelIndex, 2);
    player.lives = 0;
    player.LoseLife();
    ASSERT_TRUE(GameLogicLoop());
    EXPECT_EQ(folder.Read("progress.ini"), "") << "no level reached, no best time";
    EXPECT_EQ(tablesShown, 0) << "no score goes to the table";
    gameScreens = saved;
    SetProgressPath("");
}

TEST_F(EditorBackToGameTest, AGameStartedAfreshRecordsAgain)
{
    PlayLevelTwoThenEditIt(false);
    ShiftF5();
    ASSERT_TRUE(GameRecordsNothing());
    // F6, then F5: a new game from level 1.
    Hold({KEY_F6});
    ASSERT_TRUE(GameLogicLoop());
    Release({KEY_F6});
    Hold({KEY_F5});
    ASSERT_TRUE(GameLogicLoop());
    Release({KEY_F5});
    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(player.score, 0);
    EXPECT_FALSE(GameRecordsNothing());
}

TEST_F(EditorBackToGameTest, WithoutAGameToGoBackToShiftF5PlaysATestAsTDoes)
{
    PlayLevelTwoThenEditIt(false);
    // Another level in the editor: the game is no longer the one to go back to.
    confirmMapSize = true;
    mapSizeAnswer = {60, 30};
    Press({KEY_LCONTROL, KEY_N});
    ASSERT_EQ(tileMap.width, 60);
    ShiftF5();
    EXPECT_EQ(previousMode, MODE_EDIT);
    EXPECT_TRUE(TestPlayRunning());
    ShiftF5();
    EXPECT_FALSE(TestPlayRunning()) << "as T, it ends the test play";
    EXPECT_EQ(previousMode, MODE_EDIT);
}

TEST_F(EditorBackToGameTest, CancelToTheUnsavedQuestionStaysAndAPlainF5StartsAtLevelOne)
{
    PlayLevelTwoThenEditIt(false);
    Click(5 * TILE_SIZE + 5, 5 * TILE_SIZE + 5);
    ShiftF5();
    EXPECT_EQ(previousMode, MODE_EDIT) << "Cancel keeps editing";
    answerYes = true;
    Hold({KEY_F5});
    ASSERT_TRUE(GameLogicLoop());
    Release({KEY_F5});
    EXPECT_EQ(previousMode, MODE_GAME);
    EXPECT_EQ(levelIndex, 0) << "F5 stays as it was: the first level";
    EXPECT_FALSE(GameRecordsNothing());
}

}  // namespace
