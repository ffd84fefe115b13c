// Control+N: a new empty level of the size asked for, after the unsaved-changes question, one step
// that undo takes back; Control+Shift+S: Save As, always through the selector with no name filled
// in, in the player's level folder; both with and without unsaved changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/view/title.h"
#include "unit/editor/editor_fixture.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

// Runs the editor on a small known level, 40 x 30 with one marked tile and one enemy, so that a
// kept, emptied or restored map can be told apart by its width, that cell and the enemy count.
// Tests set the scripted answers first, send keys with Press, and then read what was asked from
// questions and selectorOpenedWith. Each round opens mine.map again, because the round before may
// have changed both the map and the edited name.
class EditorNewLevelTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The folder is global state that outlives the test, so it is kept here and put back in
        // TearDown.
        savedDirectory = levelDirectory;
        levelDirectory = dir.Path() + "/levels/";
        std::filesystem::create_directories(levelDirectory);
        TinyLevelFile level(40, 30);
        level.SetCell(1, 4, 4, 12);
        level.AddEnemy(64.0f, 64.0f, 2, true);
        level.WriteTo(dir.Path() + "/levels/mine.map");
        ASSERT_TRUE(EditorOpenLevel((dir.Path() + "/levels/mine.map").c_str()));
    }

    void TearDown() override
    {
        levelDirectory = savedDirectory;
        EditorTest::TearDown();
    }

    ScratchDir dir;
    std::string savedDirectory;
};

TEST_F(EditorNewLevelTest, ControlNAsksAboutUnsavedWorkThenForTheSizeOfAnEmptyLevel)
{
    const struct {
        const char* what;
        bool edited;
        bool discard;     // the unsaved question's answer: Discard, else Cancel
        bool sizeGiven;   // the size dialog confirmed with 30 x 20
        // The unsaved question and the size dialog both land in questions: Discard followed by a
        // size gives 2, while Cancel stops at 1.
        std::size_t questionsAsked;
        bool newLevel;
    } cases[] = {
        {"clean, a size", false, false, true, 1, true},
        {"clean, the size dialog cancelled", false, false, false, 1, false},
        {"unsaved, Discard, a size", true, true, true, 2, true},
        {"unsaved, Cancel: no size asked", true, false, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(EditorOpenLevel((dir.Path() + "/levels/mine.map").c_str()));
        if (c.edited) {
            Click(200, 200);
        }
        // Cleared after the level is opened and edited, so the count covers Control+N alone.
        questions.clear();
        answerYes = c.discard;
        confirmMapSize = c.sizeGiven;
        mapSizeAnswer = {30, 20};
        Press({KEY_LCONTROL, KEY_N});
        EXPECT_EQ(questions.size(), c.questionsAsked);
        if (!c.newLevel) {
            EXPECT_EQ(tileMap.width, 40) << "the level stays";
            EXPECT_EQ(tileMap.GetCode(1, 4, 4), 12);
            continue;
        }
        EXPECT_EQ(questions.back(), "map size 100x100") << "the dialog offers the editor's usual size";
        EXPECT_EQ(tileMap.width, 30);
        EXPECT_EQ(tileMap.height, 20);
        EXPECT_EQ(tileMap.GetCode(1, 4, 4), 0);
        EXPECT_EQ(ActiveEnemies(), 0);
        EXPECT_FALSE(editHistory.IsDirty());
        EXPECT_EQ(EditorTitleText(), "untitled - Brellox!!!1");
        // A single undo has to bring back size, cells and enemies together; a new level split over
        // several history steps would fail here.
        Press({KEY_LCONTROL, KEY_Z});
        EXPECT_EQ(tileMap.width, 40) << "undo brings the level back";
        EXPECT_EQ(tileMap.GetCode(1, 4, 4), 12);
        EXPECT_EQ(ActiveEnemies(), 1);
    }
}

TEST_F(EditorNewLevelTest, SaveAsOpensTheSelectorWithNoNameInThePlayersFolder)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "unsaved changes" : "clean");
        ASSERT_TRUE(EditorOpenLevel((dir.Path() + "/levels/mine.map").c_str()));
        if (edited) {
            Click(200, 200);
        }
        questions.clear();
        // Each round uses its own name, so the file does not exist yet and no replace question can
        // come up.
        const std::string copy = dir.Path() + (edited ? "/levels/edited.map" : "/levels/copy.map");
        fileToChoose = copy;
        Press({KEY_LCONTROL, KEY_LSHIFT, KEY_S});
        EXPECT_EQ(selectorOpenedWith, dir.Path() + "/levels/") << "the folder alone, no name";
        EXPECT_TRUE(questions.empty()) << "a new name asks nothing";
        EXPECT_EQ(ReadFileBytes(copy).empty(), false);
        EXPECT_FALSE(editHistory.IsDirty());
        EXPECT_EQ(EditorTitleText(), std::string(edited ? "edited.map" : "copy.map") + " - Brellox!!!1");
        // Control+S without Shift saves in place, its file filled in, as before.
        Press({KEY_LCONTROL, KEY_S});
        // Save As made the copy the edited file, so the plain save starts from the copy's path and
        // not from mine.map.
        EXPECT_EQ(selectorOpenedWith, copy);
    }
}

}  // namespace
