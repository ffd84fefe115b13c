// Never losing work: each editor's own recovery file, written after a minute of editing with
// unsaved changes and on a close by signal, locked while that editor runs and removed only by it
// (a clean save, load or discard); the files of editors that are gone offered on the next entry,
// under their own names and with the view on their start; a close or a signal while that is asked
// is no answer; a recovery file that cannot be written is said.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "actors/level_actors.h"
#include "editor/files/recovery.h"
#include "editor/view/title.h"
#include "unit/editor/editor_fixture.h"
#include "platform/display/notice.h"
#include "platform/files/held_lock.h"
#include "platform/run/log.h"
#include "platform/run/quit_request.h"
#include "support/full_disk.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

bool IsRegularFile(const std::string& path)
{
    struct stat entry {};
    return lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
}

class EditorRecoveryTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        savedFolder = levelDirectory;
        levelDirectory = dir.Path() + "/levels/";
        std::filesystem::create_directories(levelDirectory);
        ResetRecoveryClock();
        ResetQuitRequest();
        ClearNotices();
        ResetRunErrors();
    }

    void TearDown() override
    {
        for (int fd : held) {
            close(fd);
        }
        RemoveRecoveryFile();
        levelDirectory = savedFolder;
        ResetQuitRequest();
        ClearNotices();
        ResetRunErrors();
        EditorTest::TearDown();
    }

    static bool Exists() { return std::filesystem::exists(RecoveryFilePath()); }

    // Leaves the editor as the frame loop does and comes back.
    static void ReEnter()
    {
        EditorLeft();
        ASSERT_TRUE(DoEditInit());
        Tick();
    }

    // The level as it stands is written to a recovery file by an editor that then ends, as a
    // crash or a close by signal leaves it; returns the file's path.
    std::string LeftByAnEditorThatIsGone()
    {
        EXPECT_EXIT(std::_Exit(WriteRecoveryFile() ? 0 : 1), ::testing::ExitedWithCode(0), "");
        for (const auto& entry : std::filesystem::directory_iterator(levelDirectory)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".recovery-", 0) == 0 && entry.path().string() != RecoveryFilePath() &&
                IsRegularFile(entry.path().string()) && !IsHeld(entry.path().string())) {
                return entry.path().string();
            }
        }
        ADD_FAILURE() << "no recovery file left";
        return std::string();
    }

    // Locks a file as its running editor does.
    void HoldAsARunningEditor(const std::string& path)
    {
        const int fd = open(path.c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(HoldWriteLock(fd), HeldLock::HELD);
        held.push_back(fd);
    }

    bool IsHeld(const std::string& path)
    {
        for (int fd : held) {
            struct stat a {};
            struct stat b {};
            if (fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 && a.st_ino == b.st_ino) {
                return true;
            }
        }
        return false;
    }

    ScratchDir dir;
    std::string savedFolder;
    std::vector<int> held;
};

TEST_F(EditorRecoveryTest, AMinuteOfEditingWithUnsavedChangesWritesThisEditorsOwnFile)
{
    EXPECT_EQ(RecoveryFilePath(), dir.Path() + "/levels/.recovery-" + std::to_string(getpid()) + ".map");
    Tick(RECOVERY_INTERVAL_TICKS + 5);
    EXPECT_FALSE(Exists()) << "nothing unsaved, nothing written";

    Stroke(3, 1, 4);
    Tick(RECOVERY_INTERVAL_TICKS - 10);
    EXPECT_FALSE(Exists());
    Tick(10);
    ASSERT_TRUE(Exists());
    // Locked while this editor runs: another editor finds it taken.
    const int other = open(RecoveryFilePath().c_str(), O_RDWR);
    EXPECT_EQ(HoldWriteLock(other), HeldLock::BUSY);
    close(other);
    ResetEnemyPool();
    ResetItemPool();
    const std::vector<std::int32_t> cells = tileMap.layers;
    ASSERT_TRUE(LoadLevelFile(RecoveryFilePath().c_str()));
    EXPECT_EQ(tileMap.layers, cells);
}

TEST_F(EditorRecoveryTest, ACleanSaveALoadAndADiscardRemoveOnlyThisEditorsOwn)
{
    const struct {
        const char* what;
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
    // Another editor's, still running.
    const std::string running = levelDirectory + ".recovery-1.map";
    TinyLevelFile(30, 20).WriteTo(running);
    HoldAsARunningEditor(running);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(DoEditInit());
        Stroke(3, 1, 4);
        ASSERT_TRUE(WriteRecoveryFile());
        test.act(levelDirectory);
        EXPECT_FALSE(Exists());
        EXPECT_TRUE(IsRegularFile(running));
        answerYes = false;
    }
}

// An editor that crashed with mine.map open: the next entry names the level, and Yes opens it
// under that name, unsaved, with the view on its start however far from the old view it lies.
TEST_F(EditorRecoveryTest, TheRecoveredLevelKeepsItsNameAndOpensWithTheViewOnItsStart)
{
    const std::string mine = levelDirectory + "mine.map";
    TinyLevelFile level(30, 20);
    level.startX = 29 * TILE_SIZE;
    level.startY = 18 * TILE_SIZE;
    level.WriteTo(mine);
    ASSERT_TRUE(EditorOpenLevel(mine.c_str()));
    Stroke(3, 1, 4);
    const std::vector<std::int32_t> edited = tileMap.layers;
    const std::string left = LeftByAnEditorThatIsGone();

    answerYes = true;
    EditorLeft();
    ASSERT_TRUE(DoEditInit());
    ASSERT_TRUE(tileMap.camera.SetPosition(2000, 2000));
    questions.clear();
    Tick();

    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(std::regex_match(
        questions[0], std::regex("Open the recovered level mine\\.map, changed (at|on [0-9]+ [A-Za-z]+ at) "
                                 "[0-2][0-9]:[0-5][0-9]\\?")))
        << questions[0];
    EXPECT_EQ(tileMap.layers, edited);
    EXPECT_TRUE(editHistory.IsDirty());
    EXPECT_EQ(editedFilePath, mine);
    EXPECT_EQ(EditorTitleText(), "mine.map * - Brellox!!!1");
    const Camera& view = tileMap.camera;
    EXPECT_LT(view.x, view.maxX);
    EXPECT_LT(view.y, view.maxY);
    const int startX = 29 * TILE_SIZE;
    const int startY = 18 * TILE_SIZE;
    EXPECT_TRUE(startX >= view.x && startX < view.x + SCREEN_W && startY >= view.y && startY < view.y + SCREEN_H)
        << "view at " << view.x << "," << view.y;
    // Kept, as this editor's own now, until the level is saved.
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(Exists());
    fileToChoose = mine;
    Press({KEY_LCONTROL, KEY_S});
    EXPECT_FALSE(Exists());
    EXPECT_FALSE(editHistory.IsDirty());
}

TEST_F(EditorRecoveryTest, AnUntitledLevelIsOfferedOncePerEntryAndNoThrowsItAway)
{
    Stroke(3, 1, 4);
    const std::vector<std::int32_t> edited = tileMap.layers;
    const std::string left = LeftByAnEditorThatIsGone();

    answerYes = true;
    questions.clear();
    ReEnter();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind("Open the recovered level, changed ", 0), 0u) << questions[0];
    EXPECT_EQ(tileMap.layers, edited);
    EXPECT_TRUE(editHistory.IsDirty());
    EXPECT_TRUE(editedFileName.empty());
    Tick(3);
    EXPECT_EQ(questions.size(), 1u) << "asked once per entry";

    // Left again by an editor that is gone; No throws it away and it is not asked again.
    const std::string again = LeftByAnEditorThatIsGone();
    ASSERT_TRUE(EditorMayLeave());
    answerYes = false;
    questions.clear();
    ReEnter();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(again));
    EXPECT_EQ(tileMap.GetCode(1, 2, 3), 0);
    ReEnter();
    EXPECT_EQ(questions.size(), 1u);
}

// Only a regular file whose editor is gone is offered, newest first; the legacy name of older
// games too. Anything else under a recovery name is left as it was.
TEST_F(EditorRecoveryTest, OnlyTheFilesOfEditorsThatAreGoneAreOffered)
{
    const std::string folder = levelDirectory;
    const std::string mine = folder + "mine.map";
    TinyLevelFile(30, 20).WriteTo(mine);
    TinyLevelFile(30, 20).WriteTo(folder + ".recovery-1.map");
    TinyLevelFile(30, 20).WriteTo(folder + ".recovery.map");
    TinyLevelFile(30, 20).WriteTo(folder + ".recovery-2.map");
    HoldAsARunningEditor(folder + ".recovery-2.map");
    std::filesystem::create_symlink("mine.map", folder + ".recovery-3.map");
    ASSERT_EQ(mkfifo((folder + ".recovery-4.map").c_str(), 0600), 0);
    std::filesystem::create_directory(folder + ".recovery-5.map");
    TinyLevelFile(30, 20).WriteTo(folder + ".recovery-x.map");
    // The older game's file is the older one.
    std::filesystem::last_write_time(folder + ".recovery.map",
                                     std::filesystem::last_write_time(mine) - std::chrono::hours(1));
    const std::vector<std::uint8_t> mineBytes = ReadFileBytes(mine);

    answerYes = false;
    questions.clear();
    ReEnter();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder + ".recovery-1.map"));
    EXPECT_FALSE(std::filesystem::exists(folder + ".recovery.map"));
    EXPECT_TRUE(IsRegularFile(folder + ".recovery-2.map"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + ".recovery-3.map"));
    EXPECT_EQ(ReadFileBytes(mine), mineBytes);
    EXPECT_TRUE(std::filesystem::is_fifo(folder + ".recovery-4.map"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + ".recovery-5.map"));
    EXPECT_TRUE(IsRegularFile(folder + ".recovery-x.map"));
    EXPECT_EQ(tileMap.GetCode(1, 2, 3), 0) << "nothing was opened";
}

// What was planted under this editor's own name is replaced, never written through.
TEST_F(EditorRecoveryTest, TheOwnFileIsNeverWrittenThroughALink)
{
    const std::string notes = dir.Path() + "/notes.txt";
    WriteFileBytes(notes, {'n', 'o', 't', 'e', 's'});
    std::filesystem::create_symlink(notes, RecoveryFilePath());
    Stroke(3, 1, 4);
    ASSERT_TRUE(WriteRecoveryFile());
    EXPECT_EQ(ReadFileBytes(notes), (std::vector<std::uint8_t>{'n', 'o', 't', 'e', 's'}));
    EXPECT_TRUE(IsRegularFile(RecoveryFilePath()));
    ASSERT_TRUE(LoadLevelFile(RecoveryFilePath().c_str()));
}

// The close button or a signal shuts the question as Esc would; that is no No.
TEST_F(EditorRecoveryTest, AQuitWhileTheQuestionIsOpenKeepsTheRecoveredLevel)
{
    static void (*request)() = nullptr;
    const struct {
        const char* what;
        void (*ask)();
    } cases[] = {
        {"SIGTERM", [] { RequestQuitFromSignal(SIGTERM); }},
        {"SIGHUP", [] { RequestQuitFromSignal(SIGHUP); }},
        {"close button", [] { RequestCloseFromButton(); }},
    };
    Stroke(3, 1, 4);
    const std::string left = LeftByAnEditorThatIsGone();
    const std::vector<std::uint8_t> bytes = ReadFileBytes(left);
    editorDialogs.ask = [](const char* question) {
        questions.emplace_back(question);
        request();
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        request = c.ask;
        answerYes = true;
        questions.clear();
        ReEnter();
        EXPECT_EQ(questions.size(), 1u);
        EXPECT_EQ(ReadFileBytes(left), bytes);
        EXPECT_EQ(tileMap.GetCode(1, 2, 3), 0) << "nothing was opened";
        ResetQuitRequest();
    }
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

// A full disk: every minute the player is told, and on a close by signal the log and stderr say
// it; either way the run's end counts the error.
TEST_F(EditorRecoveryTest, ARecoveryFileThatCannotBeWrittenIsSaid)
{
    FullFolder full(dir.Path() + "/levels");
    if (!full.Ready()) {
        GTEST_SKIP() << "a full folder needs root";
    }
    full.Fill();
    OpenLog();
    const std::string logged =
        "*** ERROR : The unsaved level could not be written to '" + RecoveryFilePath() + "': No space left on device ***\n";

    Stroke(3, 1, 4);
    Tick(RECOVERY_INTERVAL_TICKS);
    EXPECT_FALSE(Exists());
    EXPECT_EQ(NoticesShowing(),
              std::vector<std::string>{"Unsaved work not kept in a recovery file: No space left on device"});
    EXPECT_NE(dir.Read("data/log.txt").find(logged), std::string::npos) << dir.Read("data/log.txt");
    EXPECT_EQ(RunErrorCount(), 1);

    ::testing::internal::CaptureStderr();
    EditorKeepUnsavedWork();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), logged.substr(12, logged.size() - 12 - 5) + "\n");
    EXPECT_EQ(RunErrorCount(), 2);
    EXPECT_EQ(dir.Read("data/log.txt").find("Unsaved level written"), std::string::npos);
}

TEST_F(EditorRecoveryTest, SaveInTheUnsavedQuestionLeavesOnlyWhenTheSaveWorked)
{
    Stroke(3, 1, 4);
    answerSave = true;
    fileToChoose.clear();  // the selector cancelled
    EXPECT_FALSE(EditorMayLeave());
    EXPECT_TRUE(editHistory.IsDirty());

    fileToChoose = levelDirectory + "kept.map";
    EXPECT_TRUE(EditorMayLeave());
    EXPECT_TRUE(std::filesystem::exists(levelDirectory + "kept.map"));
    EXPECT_FALSE(editHistory.IsDirty());
}

}  // namespace
