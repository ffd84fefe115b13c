// Where the data is found and where an installed game keeps each player's log, table and levels.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "play/level_list.h"
#include "app/file_places.h"
#include "platform/run/log.h"
#include "editor/model/state.h"
#include "frontend/high_score_table.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The order is the search order, so a data folder beside the player's current work comes before an
// installed one. Only the flag, not the position, says whether a place counts as installed.
TEST(DataFolderCandidates, WorkingFolderThenProgramFolderThenTheShareFolders)
{
    // The working folder is passed with a trailing slash and expected back without it, which is
    // what lets equal folders be recognised.
    const auto candidates = DataFolderCandidates("/home/u/game/", "/opt/bx/bin");
    // An assertion that stops the test, because the lines below index the list.
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0].folder, "/home/u/game");
    EXPECT_FALSE(candidates[0].installed);
    EXPECT_EQ(candidates[1].folder, "/opt/bx/bin");
    EXPECT_FALSE(candidates[1].installed);
    // The share folder beside the programs' folder: an install moved to another prefix.
    EXPECT_EQ(candidates[2].folder.rfind("/opt/bx/", 0), 0u) << candidates[2].folder;
    EXPECT_TRUE(candidates[2].installed);
    // Last, the folder the build was made for.
    EXPECT_TRUE(candidates[3].installed);
}

// Two spellings of one folder merge into its first place, and the installed flag follows the
// folder and not the argument it came from.
TEST(DataFolderCandidates, AFolderIsTriedOnceAndAShareFolderCountsAsInstalledWhereverItComesFrom)
{
    // "/opt/bx/bin/." and "/opt/bx/bin/" both come down to "/opt/bx/bin", so four places become
    // three.
    const auto same = DataFolderCandidates("/opt/bx/bin/.", "/opt/bx/bin/");
    ASSERT_EQ(same.size(), 3u);
    EXPECT_EQ(same[0].folder, "/opt/bx/bin");

    // Asks the function for its own share folder and then passes that as the working folder. It
    // moves to the front, is still marked as installed, and its later entry drops out, which
    // leaves three.
    const std::string share = DataFolderCandidates("/x", "/opt/bx/bin")[2].folder;
    const auto fromShare = DataFolderCandidates(share, "/opt/bx/bin");
    EXPECT_EQ(fromShare[0].folder, share);
    EXPECT_TRUE(fromShare[0].installed);
    EXPECT_EQ(fromShare.size(), 3u);
}

// An unset variable, an empty one and a relative one are treated alike: the fallback is joined to
// the home folder. An absolute value is taken without its trailing slash.
TEST(XdgFolder, AnAbsoluteValueElseTheFallbackUnderHome)
{
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/state", "/x/state"},
        {"/x/state/", "/x/state"},
        {nullptr, "/h/.local/state"},
        {"", "/h/.local/state"},
        // The XDG rules ignore relative values.
        {"state", "/h/.local/state"},
    };
    for (const Case& c : cases) {
        // Streaming a null character pointer is not allowed, so the unset case gets a text of its
        // own.
        EXPECT_EQ(XdgFolder(c.value, "/h", ".local/state"), c.expected) << (c.value ? c.value : "(unset)");
    }
}

// Builds small folder trees inside a scratch folder and passes the work, program and home folders
// in as arguments, so the tests depend neither on the real home folder nor on the environment's
// XDG variables.
class FilePlacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        root = fs::path(dir.Path());
    }
    // Settling the places changes globals: where the log goes, the score table's path and the
    // level folders. They are put back here, or later tests in the same process would use paths
    // from this scratch folder.
    void TearDown() override
    {
        SetLogPlace(LOG_PATH, "");
        highScorePath = HIGH_SCORE_PATH;
        levelDirectory = "data/levels/";
        SetPlayerLevelFolder("");
    }
    // Creates missing parents too and accepts a folder that already exists, so a loop may call it
    // again with the same name. Returns the full path.
    std::string Make(const std::string& relative)
    {
        fs::create_directories(root / relative);
        return (root / relative).string();
    }
    // A file that cannot be opened gives an empty string, so a missing file fails a comparison of
    // contents and does not throw.
    static std::string Text(const fs::path& path)
    {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The null stands for an unset XDG state variable, which sends the state folder under
    // home/.local/state, while the data variable points at xdg-data. One call thus covers both the
    // fallback and a set value. Neither folder is created here.
    FilePlaces Find(const std::string& work, const std::string& program) const
    {
        const std::string home = (root / "home").string();
        return FindFilePlaces(work, program, home.c_str(), nullptr, (root / "xdg-data").c_str());
    }
    ScratchDir dir;
    fs::path root;
};

// Data folders are added from the lowest priority to the highest. After each step the newly made
// one must win over those already there, which proves the order without removing anything.
TEST_F(FilePlacesTest, TheFirstFolderHoldingDataWinsAndOnlyAnInstalledOneUsesThePlayersFolders)
{
    const std::string work = Make("work");
    const std::string program = Make("prefix/bin");
    // Index 2 is the share folder beside the programs' folder.
    const std::string share = DataFolderCandidates(work, program)[2].folder;

    FilePlaces none = Find(work, program);
    EXPECT_EQ(none.dataFolder, "");
    const std::string message = NoDataMessage(none);
    // The message lists each folder tried on a line of its own, indented by two blanks.
    for (const std::string& folder : none.tried) {
        EXPECT_NE(message.find("  " + folder + "\n"), std::string::npos) << message;
    }
    EXPECT_EQ(none.tried.size(), 4u);

    Make("prefix/share/brellox/data");
    // Ties the computed share folder to the path just created by hand. If the two differed, the
    // checks below would be looking at the wrong place.
    ASSERT_EQ(share, (root / "prefix/share/brellox").string());
    FilePlaces installed = Find(work, program);
    EXPECT_EQ(installed.dataFolder, share);
    EXPECT_TRUE(installed.perUser);
    EXPECT_EQ(installed.stateFolder, (root / "home/.local/state/brellox").string());
    EXPECT_EQ(installed.userDataFolder, (root / "xdg-data/brellox").string());

    Make("prefix/bin/data");
    FilePlaces beside = Find(work, program);
    EXPECT_EQ(beside.dataFolder, program);
    EXPECT_FALSE(beside.perUser);
    // The search stops at the first hit: the working folder was tried, then the program folder
    // matched, so the share folders are not in the list.
    EXPECT_EQ(beside.tried.size(), 2u);

    Make("work/data");
    FilePlaces working = Find(work, program);
    EXPECT_EQ(working.dataFolder, work);
    EXPECT_FALSE(working.perUser);
    // The description is empty when the game keeps its files in its own folder.
    EXPECT_EQ(DescribeFilePlaces(working), "");
}

TEST_F(FilePlacesTest, AnInstalledRunMakesThePlayersFoldersCopiesTheTableOnceAndLogsThere)
{
    const std::string program = Make("prefix/bin");
    Make("prefix/share/brellox/data/misc");
    const fs::path shipped = root / "prefix/share/brellox/data/misc/highscores.dat";
    std::ofstream(shipped) << "Ada 5 1\n";
    // Read-only, as an installed file may be, so a copy that took over this mode could not be
    // rewritten by the player.
    chmod(shipped.c_str(), 0444);
    FilePlaces places = Find(Make("work"), program);
    ASSERT_TRUE(places.perUser);

    std::string error;
    ASSERT_TRUE(SettleFilePlaces(places, error)) << error;
    // The process enters the folder that holds data, not data itself, so relative paths such as
    // "data/levels/" resolve.
    EXPECT_EQ(fs::current_path(), root / "prefix/share/brellox");
    const fs::path table = root / "xdg-data/brellox/highscores.dat";
    EXPECT_EQ(Text(table), "Ada 5 1\n");
    EXPECT_EQ(highScorePath, table.string());
    EXPECT_EQ(levelDirectory, (root / "xdg-data/brellox/levels/").string());
    // Exactly read, write and search for the owner, and nothing for group or others.
    EXPECT_EQ(fs::status(root / "xdg-data/brellox/levels").permissions(), fs::perms::owner_all);
    // The copy is the player's to rewrite, whatever the mode of the installed file.
    EXPECT_NE(fs::status(table).permissions() & fs::perms::owner_write, fs::perms::none);

    // Must come after settling, which decides where the log goes; opened earlier, it would go to
    // the previous place.
    OpenLog();
    const std::string log = Text(root / "home/.local/state/brellox/log.txt");
    EXPECT_EQ(log.rfind("Logfile for Brellox\n", 0), 0u) << log;
    EXPECT_NE(log.find("\n\nData folder : " + places.dataFolder + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Player's scores and levels : " + places.userDataFolder + "\n\n"), std::string::npos) << log;

    // A later run keeps the player's table.
    std::ofstream(table) << "Mine 900 3\n";
    // Settles the same places again as a second start would. The shipped table still reads "Ada 5
    // 1", so a repeated copy would show up in the next check.
    ASSERT_TRUE(SettleFilePlaces(places, error));
    EXPECT_EQ(Text(table), "Mine 900 3\n");
}

// With data in the working folder nothing is per user: the paths keep their built-in relative
// values, and neither the home folder nor the XDG folder is created.
TEST_F(FilePlacesTest, ABuildRunOnlyEntersItsFolder)
{
    const std::string work = Make("work/data");
    FilePlaces places = Find((root / "work").string(), Make("elsewhere"));
    std::string error;
    ASSERT_TRUE(SettleFilePlaces(places, error)) << error;
    EXPECT_EQ(fs::current_path(), root / "work");
    EXPECT_EQ(highScorePath, HIGH_SCORE_PATH);
    EXPECT_EQ(levelDirectory, "data/levels/");
    EXPECT_FALSE(fs::exists(root / "home"));
    EXPECT_FALSE(fs::exists(root / "xdg-data"));
}

TEST_F(FilePlacesTest, NoDataIsAnErrorNamingTheFoldersTried)
{
    FilePlaces places = Find(Make("work"), Make("elsewhere"));
    std::string error;
    // A false result comes with the error text, which has to name both the working folder and the
    // program folder.
    EXPECT_FALSE(SettleFilePlaces(places, error));
    EXPECT_NE(error.find((root / "work").string()), std::string::npos) << error;
    EXPECT_NE(error.find((root / "elsewhere").string()), std::string::npos) << error;
}

}  // namespace

namespace {

// An installed game whose per-user folders cannot be had: each is named with the reason, the
// shipped table is shown and saves are refused, and the run goes on.
TEST_F(FilePlacesTest, UnusablePlayersFoldersAreNamedAndTheShippedTableIsShownReadOnly)
{
    const std::string program = Make("prefix/bin");
    Make("prefix/share/brellox/data/misc");
    std::ofstream(root / "prefix/share/brellox/data/misc/highscores.dat") << "Ada 5 1\n";
    // One way to make the players' folders or the table unusable, and the reason that must appear
    // in the report. The action is stored as a function because it has to run after the loop has
    // cleared the earlier case.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* reason;
    };
    // The FIFO case has to stay last: it replaces the shipped table, and the loop does not restore
    // it. The first two cases differ in depth. With xdg-data itself a file, making a folder below
    // it fails with the system's message; with the game's own folder a file, the name exists but
    // is of the wrong kind.
    const Case cases[] = {
        {"the XDG data folder is a file", [this] { std::ofstream(root / "xdg-data") << "x"; }, "Not a directory"},
        {"the game's folder in it is a file",
         [this] {
             Make("xdg-data");
             std::ofstream(root / "xdg-data/brellox") << "x";
         },
         "not a folder"},
        {"the shipped table is a FIFO",
         [this] {
             fs::remove(root / "prefix/share/brellox/data/misc/highscores.dat");
             // Opening a FIFO for reading waits for a writer, so the type has to be checked before
             // the file is opened or the start would hang.
             mkfifo((root / "prefix/share/brellox/data/misc/highscores.dat").c_str(), 0600);
         },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, whether it was a file or a folder tree.
        fs::remove_all(root / "xdg-data");
        c.spoil();
        FilePlaces places = Find(Make("work"), program);
        ASSERT_TRUE(places.perUser);
        std::string error;
        // Settling still succeeds: the lack of per-user folders is reported through the globals
        // and is not a reason to stop the game.
        ASSERT_TRUE(SettleFilePlaces(places, error)) << error;
        ASSERT_FALSE(folderProblems.empty());
        // The list can still hold entries from earlier cases, so the newest one is read. The
        // assertion above it guards against taking the last element of an empty list.
        const std::string& problem = folderProblems.back();
        EXPECT_NE(problem.find(places.userDataFolder), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        // The table shown is the shipped one, reached by its relative path from the data folder
        // just entered.
        EXPECT_EQ(highScorePath, HIGH_SCORE_PATH);
        EXPECT_NE(saveRefusal.find(c.reason), std::string::npos) << saveRefusal;
    }
    fs::remove(root / "prefix/share/brellox/data/misc/highscores.dat");
    // The fixture's TearDown does not reset this text, so it is cleared here; otherwise later
    // tests would still find saves refused.
    saveRefusal.clear();
}

// Temporaries of saves killed in an earlier run go at the next start, under the sweep's rules.
TEST_F(FilePlacesTest, TheStartSweepsLeftoverSaveTemporaries)
{
    const std::string program = Make("prefix/bin");
    Make("prefix/share/brellox/data/misc");
    std::ofstream(root / "prefix/share/brellox/data/misc/highscores.dat") << "Ada 5 1\n";
    // The levels folder is made in advance so that leftovers can lie in it before the start.
    Make("xdg-data/brellox/levels");
    const fs::path data = root / "xdg-data/brellox";
    struct Case {
        fs::path file;
        bool swept;
    };
    // A name is swept when it starts with a dot and ends in ".save-" and six characters. Of the
    // rows to keep, the first has no leading dot, the second has five characters after the dash
    // ("Zz9Yy") and the third has another ending. The sweep covers both the game's data folder and
    // its levels folder.
    const Case cases[] = {
        {data / ".highscores.dat.save-a1B2c3", true},
        {data / "levels/.level003.map.save-Zz9Yy8", true},
        {data / "levels/.mine.map.save-000000", true},
        // Not the temporaries' names.
        {data / "levels/level003.map.save-Zz9Yy8", false},
        {data / "levels/.level003.map.save-Zz9Yy", false},
        {data / "levels/.level003.map.tmp", false},
    };
    for (const Case& c : cases) {
        // The stream closes at the end of the statement and no lock remains, just as after a
        // killed save.
        std::ofstream(c.file) << "half";
    }
    // A live save of another copy of the game holds its temporary locked.
    const fs::path held = data / "levels/.level004.map.save-HeLd00";
    std::ofstream(held) << "being written";
    // A flock lock belongs to this one opening of the file. The sweep opens the file for itself
    // and so meets the lock even within the same process, which lets the test play the other copy
    // of the game.
    const int heldFd = open(held.c_str(), O_RDONLY);
    ASSERT_EQ(flock(heldFd, LOCK_EX), 0);

    std::string error;
    ASSERT_TRUE(SettleFilePlaces(Find(Make("work"), program), error)) << error;
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(c.file), !c.swept) << c.file;
    }
    EXPECT_TRUE(fs::exists(held));
    // Closing the descriptor also releases the lock, so it has to stay open until the check above
    // is done.
    close(heldFd);
}

}  // namespace
