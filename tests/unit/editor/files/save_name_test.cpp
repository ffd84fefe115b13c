// Saving without traps: the name's extension, when a replace is asked, the selector filled with
// the edited file, the line that says the level was saved, and a refused replace that keeps all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/files/level_files.h"
#include "editor/files/save_name.h"
#include "unit/editor/editor_fixture.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

// Saving is checked in two layers: the naming and replace rules as direct calls on paths, then the
// whole Control+S route through the editor. On that route the selector's starting path is recorded
// before the scripted choice is returned, and questions and error messages gather in one list. A
// test can so tell apart what was offered, what was asked and what reached the disk.
TEST(SaveNameTest, ABareNameGetsALowerCaseLevelExtension)
{
    // Only the last part of the path counts: the dot in me.d does not stop plain from getting
    // .map, while level.v2 already has an extension and keeps it. A path ending in a slash has no
    // name to extend.
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"/home/me/mylevel", "/home/me/mylevel.map"},
        {"/home/me/mylevel.map", "/home/me/mylevel.map"},
        {"/home/me/MyLevel.MAP", "/home/me/MyLevel.MAP"},
        {"/home/me/level.v2", "/home/me/level.v2"},
        {"/home/me.d/plain", "/home/me.d/plain.map"},
        {"/home/me/", "/home/me/"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(WithLevelExtension(test.typed), test.saved) << test.typed;
    }
}

TEST(SaveNameTest, AReplaceIsAskedForAnotherExistingFileAndAlwaysForAShippedLevel)
{
    ScratchDir dir;
    const std::string mine = dir.Path() + "/mine.map";
    const std::string other = dir.Path() + "/other.map";
    const std::string shipped = dir.Path() + "/data/level002.map";
    for (const std::string& path : {mine, other, shipped}) {
        std::ofstream(path) << "x";
    }
    // Relative and with a doubled slash, while the chosen path is absolute: comparing the two as
    // text would miss the match.
    const std::vector<std::string> shippedLevels = {"data//level002.map"};
    // Being shipped outweighs being the edited file: mine over mine asks nothing, shipped over
    // shipped still asks.
    const struct {
        const char* what;
        std::string chosen;
        std::string edited;
        bool asks;
    } cases[] = {
        {"the edited file itself", mine, mine, false},
        {"the edited file by another spelling", dir.Path() + "/./mine.map", mine, false},
        {"another existing file", other, mine, true},
        {"an existing file over an untitled level", other, "", true},
        {"a new file", dir.Path() + "/new.map", mine, false},
        {"a shipped level, even while it is the edited file", shipped, shipped, true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(SaveAsksToReplace(test.chosen, test.edited, shippedLevels), test.asks) << test.what;
    }
    EXPECT_EQ(ReplaceQuestion(other), "Replace other.map?");
}

class EditorSaveTest : public EditorTest {
protected:
    // What the stand-in selector was opened with.
    static inline std::vector<std::string> starts;

    // Notes the starting path before passing the call on, because path is also the buffer that can
    // be written with the choice. As a static function it has no fixture object, so starts is
    // static too.
    static int RecordingSelect(const char* title, char* path, const char* extensions, int size)
    {
        starts.emplace_back(path);
        return ChooseFile(title, path, extensions, size);
    }

    void SetUp() override
    {
        EditorTest::SetUp();
        // The list is shared by all tests of the class; without this, starts.at(0) could be an
        // entry from an earlier test.
        starts.clear();
        editorDialogs.fileSelect = RecordingSelect;
        savedFolder = levelDirectory;
        levelDirectory = dir.Path() + "/";
    }

    void TearDown() override
    {
        levelDirectory = savedFolder;
        EditorTest::TearDown();
    }

    static void Save() { Press({KEY_LCONTROL, KEY_S}); }

    ScratchDir dir;
    std::string savedFolder;
};

TEST_F(EditorSaveTest, ABareNameIsSavedWithMapThenEnterSavesInPlaceWithNoQuestion)
{
    Stroke(3, 1, 4);
    fileToChoose = dir.Path() + "/mylevel";
    Save();
    EXPECT_EQ(starts.at(0), dir.Path() + "/") << "an untitled level starts in the folder";
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/mylevel.map"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/mylevel"));
    EXPECT_EQ(editedFileName, "mylevel.map");
    EXPECT_EQ(editorMessage, "Saved mylevel.map");
    EXPECT_GT(editorMessageTicks, 0);
    EXPECT_FALSE(editHistory.IsDirty());

    // Enter in the selector hands back what it was filled with: the same file, no question.
    Stroke(5, 1, 2);
    fileToChoose = dir.Path() + "/mylevel.map";
    Save();
    EXPECT_EQ(starts.at(1), dir.Path() + "/mylevel.map");
    // The list is not cleared between the two saves, so this covers both: the new file and the
    // save over itself.
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(editHistory.IsDirty());
}

TEST_F(EditorSaveTest, NoToReplaceKeepsBothTheOtherFileAndTheUnsavedLevel)
{
    std::ofstream(dir.Path() + "/other.map") << "not mine";
    Stroke(3, 1, 4);
    fileToChoose = dir.Path() + "/other.map";
    answerYes = false;
    Save();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Replace other.map?");
    EXPECT_EQ(dir.Read("other.map"), "not mine");
    EXPECT_TRUE(editHistory.IsDirty());
    // A refused replace must not take over the chosen name either, or the next save would treat
    // other.map as the edited file and overwrite it unasked.
    EXPECT_TRUE(editedFileName.empty());

    answerYes = true;
    Save();
    // One question from the refused save and one from this: the No was not remembered as an
    // answer.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_NE(dir.Read("other.map"), "not mine");
    EXPECT_EQ(editedFileName, "other.map");
}

TEST_F(EditorSaveTest, AFailedSaveShowsTheErrorAndLeavesEverythingAsItWas)
{
    Stroke(3, 1, 4);
    // The folder does not exist, so the file cannot be created and the save fails at the write.
    fileToChoose = dir.Path() + "/no-such-folder/x.map";
    Save();
    // Messages are recorded beside questions, so a count of one also shows that no replace was
    // asked.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "message: Error saving map file!");
    EXPECT_TRUE(editHistory.IsDirty());
    EXPECT_TRUE(editedFileName.empty());
    EXPECT_EQ(currentMode, MODE_EDIT);
}

// A shipped level opened for editing (Shift+F6) is offered under its own name in the player's
// level folder, whose copy the game plays instead of it; saving over the shipped file asks.
TEST_F(EditorSaveTest, AShippedLevelIsOfferedInThePlayersLevelFolder)
{
    std::filesystem::create_directories(dir.Path() + "/data/levels");
    std::filesystem::create_directories(dir.Path() + "/own");
    TinyLevelFile(30, 20).WriteTo(dir.Path() + "/data/levels/level002.map");
    // Kept apart from data/levels, so the starting path shows that the folder was swapped and the
    // name kept.
    levelDirectory = dir.Path() + "/own/";
    ASSERT_TRUE(EditorOpenLevel((dir.Path() + "/data/levels/level002.map").c_str()));
    Stroke(3, 1, 4);
    fileToChoose = dir.Path() + "/own/level002.map";
    Save();
    EXPECT_EQ(starts.at(0), dir.Path() + "/own/level002.map");
    // The player's folder has no level002.map yet, so this save replaces nothing.
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/own/level002.map"));

    // The edited file is now the player's copy, so the shipped one is a different, existing file
    // despite the same name.
    fileToChoose = dir.Path() + "/data/levels/level002.map";
    answerYes = false;
    Stroke(5, 1, 4);
    Save();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Replace level002.map?");
}

}  // namespace
