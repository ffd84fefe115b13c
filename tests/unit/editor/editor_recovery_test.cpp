// Never losing work: the recovery file written after a minute of editing with unsaved changes and
// on a close by signal (named in the run log), removed by a clean save, load or discard, and
// offered on the next entry; the Save answer of the unsaved-changes question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/level_actors.h"
#include "editor/files/recovery.h"
#include "editor_fixture.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

// Drives the recovery file through its life with real editor ticks: strokes make unsaved work, and
// the tick count or a direct call writes the file. Dialog answers come from the flags of
// EditorTest, so a test sets them before the step that asks. The file lives in levelDirectory,
// which is global: SetUp moves it to a scratch folder and TearDown puts it back.
class EditorRecoveryTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        savedFolder = levelDirectory;
        levelDirectory = dir.Path() + "/levels/";
        std::filesystem::create_directories(levelDirectory);
        // The tick counts in the tests are measured from here, so the clock must not carry over
        // ticks from an earlier test.
        ResetRecoveryClock();
    }

    void TearDown() override
    {
        levelDirectory = savedFolder;
        EditorTest::TearDown();
    }

    static bool Exists() { return std::filesystem::exists(RecoveryFilePath()); }

    // Leaves the editor as the frame loop does and comes back.
    static void ReEnter()
    {
        EditorLeft();
        ASSERT_TRUE(DoEditInit());
        // By the end of this tick the offer has been made and answered, so answerYes must be set
        // before ReEnter is called.
        Tick();
    }

    ScratchDir dir;
    std::string savedFolder;
};

TEST_F(EditorRecoveryTest, AMinuteOfEditingWithUnsavedChangesWritesTheLevelInTheLevelFolder)
{
    EXPECT_EQ(RecoveryFilePath(), dir.Path() + "/levels/.recovery.map");
    Tick(RECOVERY_INTERVAL_TICKS + 5);
    EXPECT_FALSE(Exists()) << "nothing unsaved, nothing written";

    Stroke(3, 1, 4);
    // The stroke took 5 ticks, four cells and the release. With these it ends 5 short of the
    // interval counted from the stroke's start, and the 10 below go 5 past it.
    Tick(RECOVERY_INTERVAL_TICKS - 10);
    EXPECT_FALSE(Exists());
    Tick(10);
    ASSERT_TRUE(Exists());
    ResetEnemyPool();
    ResetItemPool();
    // Copied before the load replaces tileMap, so the file is compared with the edited cells.
    const std::vector<std::int32_t> cells = tileMap.layers;
    ASSERT_TRUE(LoadLevelFile(RecoveryFilePath().c_str()));
    EXPECT_EQ(tileMap.layers, cells);
}

TEST_F(EditorRecoveryTest, ACleanSaveALoadAndADiscardRemoveIt)
{
    const struct {
        const char* what;
        // A plain function pointer cannot capture the fixture, so the level folder is handed in.
        void (*act)(const std::string& folder);
    } cases[] = {
        {"save",
         [](const std::string& folder) {
             fileToChoose = folder + "saved.map";
             Press({KEY_LCONTROL, KEY_S});
         }},
        {"load, after Discard",
         [](const std::string& folder) {
             TinyLevelFile(30, 20).WriteTo(folder + "other.map");
             fileToChoose = folder + "other.map";
             answerYes = true;
             Press({KEY_LCONTROL, KEY_L});
         }},
        {"discard on leaving",
         [](const std::string&) {
             answerYes = true;
             EXPECT_TRUE(EditorMayLeave());
         }},
        {"open from outside",
         [](const std::string& folder) {
             TinyLevelFile(30, 20).WriteTo(folder + "given.map");
             EXPECT_TRUE(EditorOpenLevel((folder + "given.map").c_str()));
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(DoEditInit());
        Stroke(3, 1, 4);
        // Written directly instead of waiting out the interval. Without a file here, its absence
        // after the act would prove nothing.
        ASSERT_TRUE(WriteRecoveryFile());
        test.act(levelDirectory);
        EXPECT_FALSE(Exists());
        // The next round must begin with the default answer, not with this round's Discard.
        answerYes = false;
    }
}

TEST_F(EditorRecoveryTest, TheNextEntryOffersTheRecoveredLevelAsUnsavedAndUntitled)
{
    Stroke(3, 1, 4);
    const std::vector<std::int32_t> edited = tileMap.layers;
    ASSERT_TRUE(WriteRecoveryFile());
    answerYes = true;  // discard on leaving; the recovery file is not touched by leaving itself
    ASSERT_TRUE(EditorMayLeave());
    // The discard just above removes the file but leaves the edited cells in tileMap, so they can
    // be written once more for the next entry to find.
    ASSERT_TRUE(WriteRecoveryFile());

    answerYes = true;
    questions.clear();
    ReEnter();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Open the recovered level?");
    EXPECT_EQ(tileMap.layers, edited);
    EXPECT_TRUE(editHistory.IsDirty());
    EXPECT_TRUE(editedFileName.empty());
    EXPECT_TRUE(Exists()) << "kept until the level is saved or thrown away";
    Tick(3);
    EXPECT_EQ(questions.size(), 1u) << "asked once per entry";

    // No throws it away: the empty map stays and the question is not asked again.
    answerYes = true;
    // Throws away the recovered level, which counts as unsaved work, and with it the recovery
    // file; the next line writes a new one.
    ASSERT_TRUE(EditorMayLeave());
    ASSERT_TRUE(WriteRecoveryFile());
    answerYes = false;
    questions.clear();
    ReEnter();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(Exists());
    // Column 2 of row 3 on layer 1 was painted by the stroke, so 0 means the recovered level was
    // not opened.
    EXPECT_EQ(tileMap.GetCode(1, 2, 3), 0);
    ReEnter();
    // The list was not cleared before this second entry, so a count still at 1 means no new
    // question.
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(EditorRecoveryTest, ACloseBySignalWritesUnsavedWorkAndTheLogNamesIt)
{
    EditorKeepUnsavedWork();
    EXPECT_FALSE(Exists()) << "a clean level leaves no file";
    EXPECT_EQ(dir.Read("data/log.txt").find("recovery"), std::string::npos);

    Stroke(3, 1, 4);
    EditorKeepUnsavedWork();
    EXPECT_TRUE(Exists());
    EXPECT_NE(dir.Read("data/log.txt").find("\tUnsaved level written to '" + RecoveryFilePath() + "'\n"),
              std::string::npos);
}

TEST_F(EditorRecoveryTest, SaveInTheUnsavedQuestionLeavesOnlyWhenTheSaveWorked)
{
    Stroke(3, 1, 4);
    answerSave = true;
    // With no file to choose, ChooseFile returns 0, so the save asked for by the answer does not
    // happen and leaving is refused.
    fileToChoose.clear();  // the selector cancelled
    EXPECT_FALSE(EditorMayLeave());
    EXPECT_TRUE(editHistory.IsDirty());

    fileToChoose = levelDirectory + "kept.map";
    EXPECT_TRUE(EditorMayLeave());
    EXPECT_TRUE(std::filesystem::exists(levelDirectory + "kept.map"));
    EXPECT_FALSE(editHistory.IsDirty());
}

}  // namespace
