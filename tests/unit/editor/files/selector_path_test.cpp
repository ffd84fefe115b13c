// The file selector's start folder and the check of its answer, with game folders of every length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/files/selector_path.h"
#include "support/scratch_dir.h"

namespace {

// An absolute folder of exactly `length` characters, without the trailing separator.
std::string FolderOfLength(std::size_t length)
{
    std::string folder = "/games";
    while (folder.size() + 1 < length) {
        // Each pass adds a separator and up to 40 letters. For 260 the folder grows from 6 to 252
        // characters in six passes, and the last one adds a separator and seven letters.
        folder += "/" + std::string(std::min<std::size_t>(40, length - folder.size() - 1), 'g');
    }
    return folder;
}

TEST(SelectorPathTest, TheStartFolderIsAbsoluteAndLeavesRoomForAName)
{
    const std::string cwd260 = FolderOfLength(260);
    const std::string cwd1000 = FolderOfLength(1000);
    // The rows below depend on these lengths, so the test stops here if the helper misses them.
    ASSERT_EQ(cwd260.size(), 260u);
    ASSERT_EQ(cwd1000.size(), 1000u);
    // Appending /data/levels/ adds 13 characters: 260 becomes 273 and is accepted, 1000 becomes
    // 1013 and is refused with an empty string. The absolute folder succeeds beside the same long
    // working directory, since that length must not count there.
    const struct {
        const char* what;
        std::string folder;
        std::string cwd;
        std::string start;  // empty: the selector must not be opened
    } cases[] = {
        {"the game's folder below a short working directory", "data/levels/", "/home/ann/brellox",
         "/home/ann/brellox/data/levels/"},
        {"a working directory of 260 characters", "data/levels/", cwd260, cwd260 + "/data/levels/"},
        {"a working directory of 1000 characters", "data/levels/", cwd1000, ""},
        {"an absolute folder ignores the working directory", "/home/ann/.local/share/brellox/levels/", cwd1000,
         "/home/ann/.local/share/brellox/levels/"},
        {"a trailing separator is added", "/srv/levels", "/x", "/srv/levels/"},
        {"dots are taken out", "./data/../data/levels/", "/home/ann", "/home/ann/data/levels/"},
        {"no working directory to take a relative folder from", "data/levels/", "", ""},
        {"the root", "/", "", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SelectorStartFolder(c.folder, c.cwd), c.start);
    }
}

TEST(SelectorPathTest, TheLongestFolderStillLeavesTheRoomForAName)
{
    // With its separator the folder may take all but the room for a name.
    const std::size_t longest = SELECTOR_PATH_LIMIT - SELECTOR_NAME_ROOM;
    const std::string fits = FolderOfLength(longest - 1);
    // One character longer than the folder above: its separator would reach into the room kept for
    // the name. The empty working directory is no obstacle in either call, because both folders
    // are absolute.
    const std::string tooLong = FolderOfLength(longest);
    EXPECT_EQ(SelectorStartFolder(fits, ""), fits + "/");
    EXPECT_EQ(SelectorStartFolder(tooLong, ""), "");
}

TEST(SelectorPathTest, AChoiceIsTakenOnlyWhenItIsAWholeAbsoluteFileName)
{
    const std::string folder = FolderOfLength(900) + "/";
    // The folder is 901 characters with its separator. The long name fills the path to
    // SELECTOR_PATH_LIMIT - 1 and passes; one letter more reaches the limit itself, which counts
    // as cut even with an extension added afterwards.
    const struct {
        const char* what;
        std::string chosen;
        bool whole;
    } cases[] = {
        {"a level in the game's folder", "/home/ann/brellox/data/levels/level001.map", true},
        {"a long name in a long folder", folder + std::string(SELECTOR_PATH_LIMIT - 1 - folder.size(), 'n'), true},
        {"cut at the selector's limit", folder + std::string(SELECTOR_PATH_LIMIT - folder.size(), 'n'), false},
        {"cut and given the extension", folder + std::string(SELECTOR_PATH_LIMIT - folder.size(), 'n') + ".MAP",
         false},
        {"the filesystem root it fell back to", "/", false},
        {"a folder", "/home/ann/brellox/data/levels/", false},
        {"relative", "data/levels/level001.map", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SelectorChoiceIsWhole(c.chosen), c.whole);
    }
}

TEST(SelectorPathTest, TheWorkingDirectoryIsReadWhateverItsLength)
{
    ScratchDir dir;
    std::filesystem::path deep = dir.Path();
    for (int i = 0; i < 15; ++i) {
        // Each level adds a separator and 100 letters, so fifteen add 1515 characters to the
        // scratch folder's path, which the last check relies on.
        deep /= std::string(100, static_cast<char>('a' + i));
    }
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    const std::string cwd = CurrentWorkingDirectory();
    // The working directory belongs to the whole process, so the answer is read before this change
    // and compared after it.
    std::filesystem::current_path(dir.Path());
    EXPECT_EQ(cwd, deep.string());
    EXPECT_GT(cwd.size(), 1500u);
}

}  // namespace
