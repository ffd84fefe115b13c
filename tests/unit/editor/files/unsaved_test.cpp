// No lost work: the level knows whether it differs from the one last entered, loaded or saved, the
// window title says so, and leaving or loading over unsaved changes asks first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "editor/view/title.h"
#include "platform/display/display_mode.h"
#include "platform/run/quit_request.h"
#include "unit/editor/editor_fixture.h"
#include "support/frame_loop_modes.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

class EditorUnsavedTest : public EditorTest {
protected:
    static void Undo() { Press({KEY_LCONTROL, KEY_Z}); }
    static void Redo() { Press({KEY_LCONTROL, KEY_Y}); }
    static bool Dirty() { return editHistory.IsDirty(); }

    ScratchDir dir;
};

TEST_F(EditorUnsavedTest, TheFlagFollowsEditsSavesLoadsAndUndoBackToTheSavedLevel)
{
    EXPECT_FALSE(Dirty());
    EXPECT_EQ(EditorTitleText(), "untitled - Brellox!!!1");
    Stroke(3, 1, 4);
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(EditorTitleText(), "untitled * - Brellox!!!1");
    Undo();
    EXPECT_FALSE(Dirty()) << "undone back to the level as entered";
    Redo();
    EXPECT_TRUE(Dirty());

    fileToChoose = dir.Path() + "/mine.map";
    Press({KEY_LCONTROL, KEY_S});
    EXPECT_FALSE(Dirty());
    EXPECT_EQ(EditorTitleText(), "mine.map - Brellox!!!1");
    Stroke(5, 1, 1);
    EXPECT_TRUE(Dirty());
    Undo();
    EXPECT_FALSE(Dirty()) << "undone back to the saved level";
    Undo();
    EXPECT_TRUE(Dirty()) << "undone past it";
    Redo();
    EXPECT_FALSE(Dirty());
    Press({KEY_SPACE});
    EXPECT_FALSE(Dirty()) << "the facing of the next enemy is no part of the level";

    TinyLevelFile other(30, 20);
    other.WriteTo(dir.Path() + "/other.map");
    fileToChoose = dir.Path() + "/other.map";
    Press({KEY_LCONTROL, KEY_L});
    EXPECT_TRUE(questions.empty()) << "nothing unsaved, nothing asked";
    EXPECT_FALSE(Dirty());
    EXPECT_EQ(EditorTitleText(), "other.map - Brellox!!!1");
    EXPECT_EQ(tileMap.width, 30);
    Undo();
    EXPECT_TRUE(Dirty()) << "the level before the load is not what other.map holds";
    EXPECT_EQ(tileMap.width, 100);
}

TEST_F(EditorUnsavedTest, LeavingAsksOnlyWithUnsavedChangesAndNoKeepsTheLevel)
{
    EXPECT_TRUE(EditorMayLeave());
    EXPECT_TRUE(questions.empty());

    Stroke(3, 1, 4);
    const LevelState edited = CaptureLevel();
    answerYes = false;
    EXPECT_FALSE(EditorMayLeave());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Save the changes to this level?");
    ExpectSameLevel(edited);
    answerYes = true;
    EXPECT_TRUE(EditorMayLeave());
}

TEST_F(EditorUnsavedTest, ControlLOverUnsavedWorkAsksBeforeTheSelectorOpens)
{
    Stroke(3, 1, 4);
    const LevelState edited = CaptureLevel();
    answerYes = false;
    fileToChoose = dir.Path() + "/none.map";
    Press({KEY_LCONTROL, KEY_L});
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(filesChosen, 0);
    ExpectSameLevel(edited);
    EXPECT_TRUE(Dirty());
}

TEST_F(EditorUnsavedTest, F5AndEscWithUnsavedChangesAskOnceAndNoKeepsEditing)
{
    const ModeFunctions savedGame = gameMode;
    gameMode = {[] { return true; }, [] { return true; }, [](BITMAP*) { return true; }, [] { return true; }, nullptr};
    Stroke(3, 1, 4);
    answerYes = false;

    Hold({KEY_F5});
    ASSERT_TRUE(GameLogicLoop());
    Release({KEY_F5});
    EXPECT_EQ(currentMode, MODE_EDIT);
    EXPECT_EQ(questions.size(), 1u);

    // The Esc that answered No, or that asked, is held for several ticks: asked once.
    Hold({KEY_ESC});
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(GameLogicLoop());
    }
    EXPECT_EQ(currentMode, MODE_EDIT);
    EXPECT_FALSE(leaveFrameLoop);
    EXPECT_EQ(questions.size(), 2u);
    Release({KEY_ESC});
    ASSERT_TRUE(GameLogicLoop());

    answerYes = true;
    Hold({KEY_ESC});
    ASSERT_TRUE(GameLogicLoop());
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(currentMode, MODE_MENU);
    EXPECT_TRUE(leaveFrameLoop);
    EXPECT_FALSE(Dirty()) << "the editor was left: nothing of it is unsaved any more";
    gameMode = savedGame;
}

TEST_F(EditorUnsavedTest, AFileOpenedFromOutsideIsTheCleanNamedLevel)
{
    TinyLevelFile level(30, 20);
    level.SetCell(1, 2, 2, 5);
    level.WriteTo(dir.Path() + "/given.map");
    Stroke(3, 1, 4);
    ASSERT_TRUE(EditorOpenLevel((dir.Path() + "/given.map").c_str()));
    EXPECT_EQ(tileMap.GetCode(1, 2, 2), 5);
    EXPECT_FALSE(Dirty());
    EXPECT_EQ(editHistory.UndoSteps(), 0u);
    EXPECT_EQ(EditorTitleText(), "given.map - Brellox!!!1");
    EXPECT_FALSE(EditorOpenLevel((dir.Path() + "/missing.map").c_str()));
    EXPECT_EQ(tileMap.width, 30) << "a file that cannot be read changes nothing";
}

}  // namespace

namespace {

// A save, an undo past it and then another edit: the saved level can no longer be reached, so
// the level is unsaved whatever the history's position says.
TEST_F(EditorUnsavedTest, AnEditAfterUndoingPastTheSaveIsUnsaved)
{
    Stroke(3, 1, 4);
    fileToChoose = dir.Path() + "/mine.map";
    Press({KEY_LCONTROL, KEY_S});
    ASSERT_FALSE(Dirty());
    Undo();
    Stroke(6, 2, 2);
    EXPECT_TRUE(Dirty());
    Undo();
    EXPECT_TRUE(Dirty()) << "back where the save was made, but the saved stroke is gone";
    answerYes = false;
    EXPECT_FALSE(EditorMayLeave()) << "leaving asks";
}

// The close button over unsaved work asks; Cancel keeps the editor running and forgets the request.
TEST_F(EditorUnsavedTest, TheCloseButtonAnsweredCancelKeepsEditing)
{
    Stroke(3, 1, 4);
    ResetModes(MODE_EDIT, MODE_EDIT);
    // The answer also ends the frame loop's pass, which would otherwise go on editing for ever.
    editorDialogs.askUnsaved = [](const char* question) {
        questions.emplace_back(question);
        RequestFrameLoopEnd();
        return UNSAVED_CANCEL;
    };
    RequestCloseFromButton();
    bool unwound = false;
    // A loop that never asks would never end.
    alarm(20);
    try {
        RunFrameLoop();
    } catch (const QuitUnwind&) {
        unwound = true;
    }
    alarm(0);
    EXPECT_FALSE(unwound) << "Cancel still quit";
    EXPECT_FALSE(QuitRequested());
    EXPECT_EQ(questions.size(), 1u);
    ResetQuitRequest();
    ResetModes();
}

// Each entry into the editor shows its title again, even the same one as last time.
TEST_F(EditorUnsavedTest, TheTitleComesBackOnEveryEntry)
{
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(DoEditInit());
        Tick();
        EXPECT_EQ(ShownWindowTitle(), "untitled - Brellox!!!1");
        EditorLeft();
        EXPECT_EQ(ShownWindowTitle(), "Brellox!!!1");
    }
}

}  // namespace
