// The high-score file reader and writer, the slot rule and the insertion of a new row.
#include "frontend/high_score_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/types.h>
#include <unistd.h>

#include "support/scratch_dir.h"

namespace {

const char* const TEN_ROWS =
    "ACE 940 6\nZed99 875 3\nx-ray 120 1\nd 100 1\ne 90 1\nf 80 1\ng 70 1\nh 60 1\ni 50 1\nj 40 1\n";

// One row a test case looks at. Rows that a case does not list are not compared.
struct ExpectedRow {
    int row;
    const char* name;
    std::int32_t score;
    std::int32_t level;
};

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<ExpectedRow> rows;
};

// Runs through the alphabet again and again, so a lost or moved character changes the text.
// LongName(40) is a to z followed by a to n.
std::string LongName(std::size_t length)
{
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
        name += static_cast<char>('a' + i % 26);
    }
    return name;
}

// Reads in binary, so line ends are compared as stored. A missing file gives an empty string and
// no failure of its own.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test an empty folder of its own and a path in it; the table file exists only once a
// test writes it. Tests that fail a save list the folder to see that no temporary file stays
// behind.
class HighScoreFileTest : public ::testing::Test {
protected:
    std::string FolderNames() const { return FolderListing(dir); }

    // Members are initialised in the order they are declared, so folder has to stay ahead of dir,
    // and dir ahead of path.
    TempFolder folder{"scores"};
    std::string dir = folder.Path();
    std::string path = dir + "/highscores.dat";
};

// A pack's table starts empty in its own folder and takes scores by the same rules; the game's
// table is not touched, and a pack's table once made is kept as it is.
TEST(PackHighScores, APacksTableStartsEmptyAndStaysApart)
{
    TempFolder folder("pack-table");
    const std::string shipped = folder.Path() + "/highscores.dat";
    std::ofstream(shipped) << TEN_ROWS;
    // The folders packs and two-walks do not exist yet, so StartPackHighScores has to make them
    // along with the table.
    const std::string pack = folder.Path() + "/packs/two-walks/highscores.dat";
    ASSERT_TRUE(StartPackHighScores(pack));
    HighScoreTable table;
    ASSERT_TRUE(ReadHighScoreFile(pack.c_str(), table));
    for (int row = 0; row < HIGH_SCORE_COUNT; ++row) {
        EXPECT_EQ(table.names[row], EMPTY_NAME);
        EXPECT_EQ(table.scores[row], 0);
    }
    // Starts at the value that means no row, so the 0 expected below can only have been set by
    // StoreHighScore.
    int row = HIGH_SCORE_COUNT;
    ASSERT_TRUE(StoreHighScore(pack.c_str(), table, "PAL", 500, 3, row));
    EXPECT_EQ(row, 0);
    // A second start finds the table already there and must keep it; if it wrote an empty one
    // again, PAL would be gone from row 0.
    ASSERT_TRUE(StartPackHighScores(pack));
    ASSERT_TRUE(ReadHighScoreFile(pack.c_str(), table));
    EXPECT_EQ(table.names[0], "PAL");
    EXPECT_EQ(table.levels[0], 3);
    std::ifstream in(shipped);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), TEN_ROWS);
}

}  // namespace

TEST(HighScoreParse, ReadsTheTokensOfEveryKindOfFile)
{
    // Must outlive the cases, because one of them keeps the pointer from longName.c_str().
    const std::string longName = LongName(40);
    // Fields are split at whitespace alone and taken in threes: name, score, level. The first
    // number that is missing, malformed or too big ends the reading. What the row had so far is
    // kept and the rest stays empty: "A 5 1 B 4x 2 C 3 3" gives A 5 1, then B 0 0, and no C.
    const std::vector<ReadCase> cases = {
        {"as written", TEN_ROWS, {{0, "ACE", 940, 6}, {1, "Zed99", 875, 3}, {2, "x-ray", 120, 1}, {9, "j", 40, 1}}},
        {"CR-LF line ends", "A 5 1\r\nB 4 2\r\nC 3 3\r\nD 2 4\r\nE 1 5\r\nF 1 6\r\nG 1 7\r\nH 1 8\r\nI 1 9\r\nJ 0 0\r\n",
         {{0, "A", 5, 1}, {1, "B", 4, 2}, {9, "J", 0, 0}}},
        {"any whitespace, line breaks mean nothing", "A\t5\n\n1 B 4\v2\fC\r3 3", {{0, "A", 5, 1}, {1, "B", 4, 2}, {2, "C", 3, 3}}},
        {"signed numbers", "neg -120 -3 pos +7 +2 zero -0 0", {{0, "neg", -120, -3}, {1, "pos", 7, 2}, {2, "zero", 0, 0}}},
        {"names longer than 16 read whole", longName + " 10 2", {{0, longName.c_str(), 10, 2}}},
        {"a name may look like a number", "123 5 1", {{0, "123", 5, 1}}},
        {"only ten of eleven entries", std::string(TEN_ROWS) + "eleven 1 1\n", {{9, "j", 40, 1}}},
        {"32-bit limits", "max 2147483647 -2147483648", {{0, "max", 2147483647, -2147483647 - 1}}},
        {"short file: later rows empty", "A 5 1\nB 4 2\n", {{1, "B", 4, 2}, {2, "", 0, 0}, {9, "", 0, 0}}},
        {"empty file", "", {{0, "", 0, 0}, {9, "", 0, 0}}},
        {"row cut after its name keeps the name", "A 5 1\nB", {{0, "A", 5, 1}, {1, "B", 0, 0}, {2, "", 0, 0}}},
        {"row cut after its score keeps the score", "A 10 1\nB 20", {{0, "A", 10, 1}, {1, "B", 20, 0}, {2, "", 0, 0}}},
        {"no number where one is due ends the reading", "A 5 1\nB x 2\nC 3 3",
         {{0, "A", 5, 1}, {1, "B", 0, 0}, {2, "", 0, 0}}},
        {"digits followed by letters are no number", "A 5 1 B 4x 2 C 3 3", {{1, "B", 0, 0}, {2, "", 0, 0}}},
        {"a lone sign is no number", "A - 1", {{0, "A", 0, 0}, {1, "", 0, 0}}},
        {"a number too big for 32 bits ends the reading", "A 5 1 B 2147483648 2", {{0, "A", 5, 1}, {1, "B", 0, 0}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        HighScoreTable table = ParseHighScores(c.text);
        for (const ExpectedRow& row : c.rows) {
            SCOPED_TRACE(row.row);
            EXPECT_EQ(table.names[row.row], row.name);
            EXPECT_EQ(table.scores[row.row], row.score);
            EXPECT_EQ(table.levels[row.row], row.level);
        }
    }
}

TEST(HighScoreFormat, WritesTenLinesAndEmptyNamesAsUnderscores)
{
    HighScoreTable table = ParseHighScores("ACE 940 6\nneg -5 -1\n");
    // An empty name cannot be written as nothing: a line of just "0 0" would be read back with its
    // first 0 as the name and every later field one place off.
    std::string text = FormatHighScores(table);
    EXPECT_EQ(text, "ACE 940 6\nneg -5 -1\n______ 0 0\n______ 0 0\n______ 0 0\n"
                    "______ 0 0\n______ 0 0\n______ 0 0\n______ 0 0\n______ 0 0\n");
    // So a damaged table, once saved, reads back as ten whole entries.
    HighScoreTable again = ParseHighScores(text);
    EXPECT_EQ(again.names[9], "______");
    // Writing a table that was read back must give the same text, so repeated saves do not change
    // it further.
    EXPECT_EQ(FormatHighScores(again), text);
}

TEST_F(HighScoreFileTest, SavesAndReadsBackTheSameTable)
{
    HighScoreTable table = ParseHighScores(std::string(TEN_ROWS) + "eleven 1 1\n");
    table.names[3] = LongName(30);
    // A negative score in the middle also shows that the writer keeps the order it is given and
    // does not sort.
    table.scores[4] = -17;
    ASSERT_TRUE(WriteHighScoreFile(path.c_str(), table));
    HighScoreTable read;
    ASSERT_TRUE(ReadHighScoreFile(path.c_str(), read));
    EXPECT_EQ(read.names, table.names);
    EXPECT_EQ(read.scores, table.scores);
    EXPECT_EQ(read.levels, table.levels);
    EXPECT_EQ(ReadFile(path), FormatHighScores(table));
    // The listing puts a space after each name, so this string means exactly one file.
    EXPECT_EQ(FolderNames(), "highscores.dat ") << "no temporary file is left behind";
}

TEST_F(HighScoreFileTest, ReadsACrLfFile)
{
    WriteFile(path, "A 5 1\r\nB 4 2\r\n");
    HighScoreTable table;
    ASSERT_TRUE(ReadHighScoreFile(path.c_str(), table));
    EXPECT_EQ(table.names[1], "B");
    EXPECT_EQ(table.levels[1], 2);
}

TEST_F(HighScoreFileTest, AMissingFileCannotBeRead)
{
    HighScoreTable table;
    EXPECT_FALSE(ReadHighScoreFile(path.c_str(), table));
}

TEST_F(HighScoreFileTest, AFolderInPlaceOfTheFileCannotBeRead)
{
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    HighScoreTable table;
    EXPECT_FALSE(ReadHighScoreFile(path.c_str(), table));
    rmdir(path.c_str());
}

TEST_F(HighScoreFileTest, AFullDiskLeavesTheOldFileWhole)
{
    WriteFile(path, TEN_ROWS);
    HighScoreTable table = ParseHighScores(TEN_ROWS);
    // The long name makes the text about 100000 bytes, twice the limit set below, so the write
    // breaks off after part of it has gone out.
    table.names[0] = LongName(100000);
    // A file-size limit fails the writes part way, as a full disk would; the rename never happens.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when the limit is passed. Ignored, it lets the write
    // fail with an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays as it was, so an ordinary user can raise
    // the soft limit again afterwards.
    small.rlim_cur = 50000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    const bool stored = WriteHighScoreFile(path.c_str(), table, &why);
    // Limit and handler go back before the first check, so that neither test output nor later
    // tests run under them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(stored);
    EXPECT_EQ(why, "File too large") << "the reason the screen and the log give";
    EXPECT_EQ(ReadFile(path), TEN_ROWS);
    EXPECT_EQ(FolderNames(), "highscores.dat ");
}

TEST(HighScoreSlot, FindsTheRowANewScoreEntersAt)
{
    // Scores 940 875 120 100 90 80 70 60 50 40.
    HighScoreTable table = ParseHighScores(TEN_ROWS);
    struct SlotCase {
        std::int32_t score;
        int slot;
    };
    const SlotCase cases[] = {
        {941, 0}, {940, 1},  // equal scores go below the stored one
        {876, 1}, {875, 2}, {41, 9},
        {40, HIGH_SCORE_COUNT},  // equal to the tenth: no entry
        {39, HIGH_SCORE_COUNT},  {0, HIGH_SCORE_COUNT}, {-1, HIGH_SCORE_COUNT},
    };
    // A score enters at the first row whose stored score is lower than it. 876 passes 940 and
    // stops at 875, row 1; 875 is not above the equal score, so it goes on to 120, row 2.
    for (const SlotCase& c : cases) {
        EXPECT_EQ(FindHighScoreSlot(table, c.score), c.slot) << "score " << c.score;
    }
}

TEST(HighScoreSlot, ZeroAndNegativeScoresNeverEnterEvenAnEmptyTable)
{
    // Row 0 holds -50 and the other rows 0. By comparison alone, 0 and -1 would both beat -50, so
    // they have to be refused before the rows are searched.
    HighScoreTable table = ParseHighScores("neg -50 1");
    EXPECT_EQ(FindHighScoreSlot(table, 0), HIGH_SCORE_COUNT);
    EXPECT_EQ(FindHighScoreSlot(table, -1), HIGH_SCORE_COUNT);
    EXPECT_EQ(FindHighScoreSlot(table, 1), 0) << "a stored negative score is beaten by any entering score";
}

TEST_F(HighScoreFileTest, ANewScoreMovesTheRowsBelowItDownWithTheirLevelsAndThatIsSaved)
{
    // Every row has its own level, so a level left behind by the move shows.
    std::string rows[HIGH_SCORE_COUNT];
    std::string stored;
    // Builds r0 1000 11, r1 900 12 and so on down to r9 100 20.
    for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
        rows[i] = "r" + std::to_string(i) + " " + std::to_string(1000 - 100 * i) + " " + std::to_string(11 + i) + "\n";
        stored += rows[i];
    }
    // The first, a middle and the last row: everything moves, part of it moves, or only the old
    // last row is lost.
    for (int slot : {0, 3, 9}) {
        SCOPED_TRACE(slot);
        WriteFile(path, stored);
        HighScoreTable table;
        ASSERT_TRUE(ReadHighScoreFile(path.c_str(), table));
        // The score is chosen to fit its slot: for slot 3 it is 750, between r2 with 800 and r3
        // with 700.
        InsertHighScore(table, slot, "NEW", 1050 - 100 * slot, 7);
        ASSERT_TRUE(WriteHighScoreFile(path.c_str(), table));
        std::string expected;
        for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
            if (i < slot) {
                expected += rows[i];
            } else if (i == slot) {
                expected += "NEW " + std::to_string(1050 - 100 * slot) + " 7\n";
            } else {
                expected += rows[i - 1];  // the old tenth row is dropped
            }
        }
        EXPECT_EQ(ReadFile(path), expected);
    }
    // The file is written afresh each round, so this is the result of slot 9 alone: 150 enters
    // below r8 with 200 and pushes out r9 with 100.
    EXPECT_EQ(ReadFile(path), "r0 1000 11\nr1 900 12\nr2 800 13\nr3 700 14\nr4 600 15\nr5 500 16\nr6 400 17\n"
                              "r7 300 18\nr8 200 19\nNEW 150 7\n");
}

TEST(HighScoreInsert, MovesTheRowsBelowDownAndDropsTheLast)
{
    HighScoreTable table = ParseHighScores(TEN_ROWS);
    InsertHighScore(table, 0, "TOP", 1000, 9);
    EXPECT_EQ(table.names[0], "TOP");
    EXPECT_EQ(table.scores[0], 1000);
    EXPECT_EQ(table.levels[0], 9);
    EXPECT_EQ(table.names[1], "ACE");
    EXPECT_EQ(table.names[9], "i") << "the old tenth row is dropped";

    // InsertHighScore takes the slot as given and compares no scores: here 45 replaces i, which
    // had 50. Finding the right slot is the caller's part.
    InsertHighScore(table, 9, "LAST", 45, 2);
    EXPECT_EQ(table.names[8], "h");
    EXPECT_EQ(table.names[9], "LAST");
    EXPECT_EQ(table.scores[9], 45);
}

TEST_F(HighScoreFileTest, TwoCopiesOfTheGameKeepEachOthersScores)
{
    WriteFile(path, TEN_ROWS);
    // Both screens opened on the same table; each enters its score after the other's was stored.
    HighScoreTable first;
    HighScoreTable second;
    ASSERT_TRUE(ReadHighScoreFile(path.c_str(), first));
    ASSERT_TRUE(ReadHighScoreFile(path.c_str(), second));
    int row = -1;
    ASSERT_TRUE(StoreHighScore(path.c_str(), first, "One", 500, 2, row));
    EXPECT_EQ(row, 2);
    // In its own outdated copy, 130 would enter at row 2. StoreHighScore reads the file again
    // first, finds One with 500 there, and puts Two at row 3.
    ASSERT_TRUE(StoreHighScore(path.c_str(), second, "Two", 130, 3, row));
    EXPECT_EQ(row, 3) << "the second copy's row counts the first copy's entry";
    EXPECT_EQ(second.names[2], "One") << "the table shown is the stored one";
    EXPECT_EQ(ReadFile(path), "ACE 940 6\nZed99 875 3\nOne 500 2\nTwo 130 3\nx-ray 120 1\nd 100 1\ne 90 1\n"
                              "f 80 1\ng 70 1\nh 60 1\n");

    // A score the stored table no longer has room for: shown as it stands, nothing stored.
    HighScoreTable stale = ParseHighScores("a 5 1");
    // The stored table now ends with h at 60, and an equal score does not enter. The caller's
    // table is still replaced by the stored one, and row is set to HIGH_SCORE_COUNT to say there
    // is no row to highlight.
    EXPECT_FALSE(StoreHighScore(path.c_str(), stale, "Late", 60, 1, row));
    EXPECT_EQ(row, HIGH_SCORE_COUNT);
    EXPECT_EQ(stale.names[0], "ACE");
    EXPECT_EQ(ReadFile(path).substr(0, 10), "ACE 940 6\n");
}

TEST_F(HighScoreFileTest, ATableThatCannotBeReadAgainIsShownWithTheEntryButNotStored)
{
    HighScoreTable table = ParseHighScores(TEN_ROWS);
    int row = -1;
    std::string why;
    // With no file to read again, the entry goes into the caller's own table at row 2, so the
    // player still sees it, and the result is false.
    EXPECT_FALSE(StoreHighScore(path.c_str(), table, "Gone", 500, 2, row, &why)) << "the file has vanished";
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_EQ(row, 2);
    EXPECT_EQ(table.names[2], "Gone");
    // The level 1 of x-ray has moved with it from row 2 to row 3.
    EXPECT_EQ(table.levels[3], 1);
    EXPECT_EQ(FolderNames(), "") << "never created from nothing";
}

TEST_F(HighScoreFileTest, WhileSavesAreRefusedTheEntryIsShownWithTheReason)
{
    WriteFile(path, TEN_ROWS);
    saveRefusal = "your high-score folder is unusable (Not a directory)";
    HighScoreTable table = ParseHighScores(TEN_ROWS);
    int row = -1;
    std::string why;
    EXPECT_FALSE(StoreHighScore(path.c_str(), table, "Kept", 500, 2, row, &why));
    // Cleared straight after the call because the string is shared with the other tests. The
    // reason was copied to why, so the check below still has it.
    saveRefusal.clear();
    EXPECT_EQ(why, "your high-score folder is unusable (Not a directory)");
    EXPECT_EQ(table.names[row], "Kept");
    EXPECT_EQ(ReadFile(path), TEN_ROWS);
}

TEST_F(HighScoreFileTest, WritersRacingEachOtherLoseNoScore)
{
    // Ten low rows; two processes each store five higher scores, every one from a table read
    // before any was stored. All ten must be in the file at the end.
    std::string low;
    for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
        low += "low" + std::to_string(i) + " " + std::to_string(10 - i) + " 1\n";
    }
    WriteFile(path, low);
    // Both processes work from this one early table, which holds neither's scores. A store that
    // simply wrote back its caller's table would wipe out the rows of the other.
    const HighScoreTable opened = ParseHighScores(low);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == 0) {
            bool all = true;
            for (int k = 0; k < 5; ++k) {
                // A fresh copy each time, so that even a process's own earlier entries are known
                // only from the file.
                HighScoreTable table = opened;
                int row = 0;
                // The call stands before "&& all" so that it is made even after an earlier store
                // has failed. The scores are 100 + 10 * k + w, for example 141 for w = 1 and k =
                // 4; no two are equal, so the final order does not depend on who wrote first.
                all = StoreHighScore(path.c_str(), table, "w" + std::to_string(w) + "k" + std::to_string(k),
                                     100 + 10 * k + w, 1, row) && all;
            }
            // Ends the child at once. Returning would carry it on into the rest of the test, and a
            // plain exit could write out the parent's buffered output a second time.
            _exit(all ? 0 : 1);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        // Both writers must have ended before the file is read. A child killed by a signal counts
        // as a failure, as does one whose store returned false.
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The best low row has 10 and the weakest new score is 100, so the ten new rows fill the table
    // and push the low ones out.
    EXPECT_EQ(ReadFile(path), "w1k4 141 1\nw0k4 140 1\nw1k3 131 1\nw0k3 130 1\nw1k2 121 1\nw0k2 120 1\n"
                              "w1k1 111 1\nw0k1 110 1\nw1k0 101 1\nw0k0 100 1\n");
}
