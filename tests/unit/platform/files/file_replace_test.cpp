// Whole-file saves that respect the file they replace, and the lock that serialises them.
#include "platform/files/file_replace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/file_lock.h"
#include "support/unprivileged.h"
#include "support/scratch_dir.h"

namespace {

// The old text has 46 bytes and the new one 16, so a save that wrote over the file without cutting
// it would leave 30 old bytes behind and fail the comparison.
const std::string NEW_TEXT = "the new content\n";
const std::string OLD_TEXT = "old content, somewhat longer than the new one\n";

// A file that cannot be opened reads as "<missing>", which keeps it apart from an empty file.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    // The unnamed stream is closed at the end of this statement, so the bytes are written before
    // chmod, which sets the exact mode whatever the umask took away.
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

bool Save(const std::string& path, const std::string& text = NEW_TEXT)
{
    return ReplaceFileContents(path.c_str(), text.data(), text.size());
}

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    // The mask drops the file-type bits and keeps the permission, set-id and sticky bits. After a
    // failed stat the zeroed status makes the mode 0.
    return status.st_mode & 07777;
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Open to the unprivileged user of the permission tests.
        chmod(dir.c_str(), 0777);
        // The file itself is not made here: a test that needs an old one writes it first.
        path = dir + "/level.map";
    }
    // Writable again for the folder's removal.
    void TearDown() override { chmod(dir.c_str(), 0777); }

    std::string Listing() const { return FolderListing(dir); }

    // Must stay above dir, whose initialiser calls folder.Path(): members are initialised in the
    // order they are declared.
    TempFolder folder{"replace"};
    std::string dir = folder.Path();
    std::string path;
};

}  // namespace

TEST_F(FileReplaceTest, ReplacesTheContentKeepingTheModeAndLeavesNoTemporary)
{
    // A plain create under umask 022 would give 0644, so finding 0640 afterwards shows that the
    // mode came from the old file.
    WriteText(path, OLD_TEXT, 0640);
    // An unrelated file that happens to bear the old temporary's name is not ours to touch.
    WriteText(path + ".tmp", "someone else's\n");
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(ReadText(path), NEW_TEXT);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(ReadText(path + ".tmp"), "someone else's\n");
    EXPECT_EQ(Listing(), "level.map level.map.tmp ");
}

TEST_F(FileReplaceTest, ANewFileGetsTheModeAPlainCreateWouldGive)
{
    // The umask belongs to the whole process, so it is put back right after the save. Under 022 a
    // create that asks for 0666 gets 0666 & ~022 = 0644.
    mode_t mask = umask(022);
    ASSERT_TRUE(Save(path));
    umask(mask);
    EXPECT_EQ(ReadText(path), NEW_TEXT);
    EXPECT_EQ(ModeOf(path), 0644u);
}

TEST_F(FileReplaceTest, WritesThroughSymbolicLinksToTheirRealTarget)
{
    ASSERT_EQ(mkdir((dir + "/shared").c_str(), 0777), 0);
    const std::string real = dir + "/shared/real.map";
    WriteText(real, OLD_TEXT, 0600);
    // pointsTo is stored in the link as it stands; a relative one is resolved from the link's own
    // folder, not from the working directory.
    struct Case {
        const char* what;
        std::string link;
        std::string pointsTo;
    };
    // The order matters: chain.map points to rel.map, which the first round makes and leaves in
    // place.
    const Case cases[] = {
        {"relative link", dir + "/rel.map", "shared/real.map"},
        {"absolute link", dir + "/abs.map", real},
        {"link to a link", dir + "/chain.map", "rel.map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(symlink(c.pointsTo.c_str(), c.link.c_str()), 0);
        // The text names its case, so content left by the round before cannot pass for this save.
        const std::string text = std::string("saved through the ") + c.what + "\n";
        ASSERT_TRUE(Save(c.link, text));
        EXPECT_TRUE(std::filesystem::is_symlink(c.link)) << "the link is kept";
        EXPECT_EQ(ReadText(real), text);
        EXPECT_EQ(ModeOf(real), 0600u);
    }
    EXPECT_EQ(Listing(), "abs.map chain.map rel.map shared ");

    // A link to a file not made yet creates the file it names.
    ASSERT_EQ(symlink("shared/later.map", (dir + "/later.map").c_str()), 0);
    ASSERT_TRUE(Save(dir + "/later.map"));
    EXPECT_EQ(ReadText(dir + "/shared/later.map"), NEW_TEXT);

    // A loop of links is no file.
    ASSERT_EQ(symlink("loop2.map", (dir + "/loop1.map").c_str()), 0);
    // loop1.map leads to loop2.map and back, so the save has to give up instead of following the
    // links for ever.
    ASSERT_EQ(symlink("loop1.map", (dir + "/loop2.map").c_str()), 0);
    EXPECT_FALSE(Save(dir + "/loop1.map"));
}

TEST_F(FileReplaceTest, RemovesLeftoversOfAnInterruptedSaveOfTheSameFileOnly)
{
    WriteText(path, OLD_TEXT);
    // A leftover's name is a dot, the file's name, ".save-" and six letters or digits. Among the
    // others, "abc" has three characters, "abc1234" seven, and "ab_12c" six but with an
    // underscore.
    const char* const leftovers[] = {".level.map.save-Ab12Cd", ".level.map.save-zzzzzz"};
    // Not leftovers of this file: other names, another file's, and one a live save still holds.
    const char* const others[] = {".level.map.save-abc", ".level.map.save-abc1234", ".level.map.save-ab_12c",
                                  ".other.map.save-Ab12Cd", "level.map.save-Ab12Cd", ".level.map.save-Live01"};
    for (const char* name : leftovers) {
        WriteText(dir + "/" + name, "half a save");
    }
    for (const char* name : others) {
        WriteText(dir + "/" + name, "keep me");
    }
    // flock ties the lock to this open file, so another open of the same name conflicts with it
    // even within one process. Closing the descriptor drops the lock, hence the close after the
    // save.
    int live = open((dir + "/.level.map.save-Live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);

    ASSERT_TRUE(Save(path));
    close(live);
    for (const char* name : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + name)) << name;
    }
    for (const char* name : others) {
        EXPECT_EQ(ReadText(dir + "/" + name), "keep me") << name;
    }
    EXPECT_EQ(ReadText(path), NEW_TEXT);
}

TEST_F(FileReplaceTest, LeftoverNames)
{
    EXPECT_TRUE(IsSaveLeftoverName("a.map", ".a.map.save-aZ09xY"));
    EXPECT_FALSE(IsSaveLeftoverName("a.map", ".a.map.save-aZ09x"));
    EXPECT_FALSE(IsSaveLeftoverName("a.map", ".a.map.save-aZ09x."));
    EXPECT_FALSE(IsSaveLeftoverName("a.map", ".b.map.save-aZ09xY"));
    EXPECT_FALSE(IsSaveLeftoverName("a.map", "a.map.tmp"));
    // A dot, an empty name, ".save-" and six good characters would fit the pattern, so the empty
    // file name needs a refusal of its own.
    EXPECT_FALSE(IsSaveLeftoverName("", "..save-aZ09xY"));
}

// Root passes over permission bits, so the save runs as an unprivileged user. The lambda returns
// !Save, so true means the save was refused.
TEST_F(FileReplaceTest, AWriteProtectedFileIsRefusedAndKept)
{
    WriteText(path, OLD_TEXT, 0444);
    // The folder would take the temporary: only the check of the target refuses the save.
    EXPECT_TRUE(AsUnprivileged([&] { return !Save(path); }));
    EXPECT_EQ(ReadText(path), OLD_TEXT);
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(Listing(), "level.map ");
}

TEST_F(FileReplaceTest, AFolderThatTakesNoNewFileIsWrittenInPlace)
{
    WriteText(path, OLD_TEXT, 0666);
    // Writing in place must cut as well as extend: the file goes from 46 bytes to 6, then from 6
    // to 5000.
    const std::string shorter = "short\n";
    const std::string longer(5000, 'L');
    // Mode 0555 lets the folder be read and entered but takes no new name, so no temporary fits
    // beside the file, whose own 0666 still lets the other user write it.
    chmod(dir.c_str(), 0555);
    EXPECT_TRUE(AsUnprivileged([&] { return Save(path, shorter); }));
    EXPECT_EQ(ReadText(path), shorter);
    EXPECT_TRUE(AsUnprivileged([&] { return Save(path, longer); }));
    EXPECT_EQ(ReadText(path), longer);
    // No file to write in place: nothing can be stored.
    EXPECT_TRUE(AsUnprivileged([&] { return !Save(dir + "/new.map"); }));
    EXPECT_EQ(Listing(), "level.map ");
}

TEST_F(FileReplaceTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
    WriteText(path, OLD_TEXT);
    const std::string big(200000, 'B');
    // A file-size limit fails the writes part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; when it is ignored, a write beyond the limit fails with
    // EFBIG, which the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The hard limit stays as it was, since an unprivileged process could not raise it again. The
    // limit is reached after 50000 of the 200000 bytes.
    small.rlim_cur = 50000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stored = Save(path, big);
    // The limit holds for the whole process, so it is lifted before the checks, and before the
    // signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(stored);
    EXPECT_EQ(ReadText(path), OLD_TEXT);
    EXPECT_EQ(Listing(), "level.map ");
}

TEST_F(FileReplaceTest, NoPathOrAFolderAsTargetIsRefused)
{
    ASSERT_EQ(mkdir(path.c_str(), 0777), 0);
    EXPECT_FALSE(Save(path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(ReplaceFileContents(nullptr, "x", 1));
    EXPECT_FALSE(ReplaceFileContents("", "x", 1));
    EXPECT_FALSE(Save(dir + "/"));
}

TEST_F(FileReplaceTest, TheLockWaitsForItsHolderAndFollowsAReplacedFile)
{
    WriteText(path, OLD_TEXT);
    FileLock first;
    ASSERT_TRUE(first.Acquire(path.c_str(), 0));
    FileLock second;
    EXPECT_FALSE(second.Acquire(path.c_str(), 30)) << "held by another";

    // The second waits on the file as it was; the holder saves a new one over it and lets go.
    bool secondGotIt = false;
    // secondGotIt is written by the thread and read after join(), so it needs no lock of its own.
    std::thread waiter([&] { secondGotIt = second.Acquire(path.c_str(), 5000); });
    // Gives the waiter time to open the old file and wait on it before Save puts a new one under
    // the same name.
    usleep(50000);
    ASSERT_TRUE(Save(path));
    first.Release();
    waiter.join();
    EXPECT_TRUE(secondGotIt);
    // A lock on the replaced file would not stand in the way of one on the new file, so this
    // refusal shows which of them the second holds.
    FileLock third;
    EXPECT_FALSE(third.Acquire(path.c_str(), 0)) << "the second must hold the current file, not the replaced one";
    second.Release();
    EXPECT_TRUE(third.Acquire(path.c_str(), 0));
    EXPECT_FALSE(FileLock().Acquire((dir + "/missing.map").c_str(), 0));
}

// Every name of a file with hard links sees the new content; a file with one name is replaced
// whole as before.
TEST_F(FileReplaceTest, HardLinksKeepSeeingTheFileTheyShare)
{
    struct Case {
        const char* what;
        std::vector<std::string> otherNames;
        // False when the save puts a new file under the name, true when it has to write into the
        // existing one: a rename would leave the other names with the old content.
        bool sameInode;
    };
    const Case cases[] = {
        {"one name", {}, false},
        {"a second name in the folder", {"twin.map"}, true},
        {"two more names, one in a sub-folder", {"twin.map", "sub/far.map"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the names of the round before, as link() fails on a name that exists. The next
        // line makes both the folder and sub again.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/sub");
        WriteText(path, OLD_TEXT, 0640);
        for (const std::string& name : c.otherNames) {
            ASSERT_EQ(link(path.c_str(), (dir + "/" + name).c_str()), 0);
        }
        struct stat before {};
        stat(path.c_str(), &before);
        ASSERT_TRUE(Save(path));
        struct stat after {};
        stat(path.c_str(), &after);
        EXPECT_EQ(ReadText(path), NEW_TEXT);
        for (const std::string& name : c.otherNames) {
            EXPECT_EQ(ReadText(dir + "/" + name), NEW_TEXT) << name;
        }
        // A temporary exists beside the old file until the rename, so the two cannot share an
        // inode number: equal numbers mean the file was written in place.
        EXPECT_EQ(after.st_ino == before.st_ino, c.sameInode);
        EXPECT_EQ(ModeOf(path), 0640u);
        // No temporary is left beside any name.
        EXPECT_EQ(Listing().find(".save-"), std::string::npos) << Listing();
    }
}
