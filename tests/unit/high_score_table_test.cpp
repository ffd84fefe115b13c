// The high-score file reader and writer, the slot rule and the insertion of a new row.
#include "frontend/high_score_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Checks the high-score table from text to file and back: ParseHighScores and FormatHighScores on
// strings, ReadHighScoreFile and WriteHighScoreFile in a folder made for each test, then
// FindHighScoreSlot and InsertHighScore, which together place a new score. Many tests start from
// this text of ten full rows in falling order, 940 down to 40, and change one thing about it. The
// save tests rely on the writer filling a file named with ".tmp" beside the real one and renaming
// it over that one, so they block or break that name to make a save fail.
const char* const TEN_ROWS =
    "ACE 940 6\nZed99 875 3\nx-ray 120 1\nd 100 1\ne 90 1\nf 80 1\ng 70 1\nh 60 1\ni 50 1\nj 40 1\n";

// One row to look at after parsing, counted from 0; a case lists just the rows that matter to it.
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

// The letters run from a to z and begin again, so LongName(30) ends in "d" and a name cut short
// does not compare equal. It holds no blanks, so it is read as a single token.
std::string LongName(std::size_t length)
{
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
        name += static_cast<char>('a' + i % 26);
    }
    return name;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line ends as they are in the file, so a comparison with the formatted text
    // is exact.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the test goes on.
    std::ofstream(path, std::ios::binary) << text;
}

class HighScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the X's, so this must be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/brellox-scores-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/highscores.dat";
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        // The ".tmp" name may be a file, an empty folder or a link by now, and remove takes away
        // each of them, the link without touching its target. Both names must go first, since
        // rmdir takes only an empty folder.
        std::remove((path + ".tmp").c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
    std::string path;
};

}  // namespace

TEST(HighScoreParse, ReadsTheTokensOfEveryKindOfFile)
{
    // The case below keeps only a pointer to these characters, so the string has to live as long
    // as the list.
    const std::string longName = LongName(40);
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
        {"row cut after its name", "A 5 1\nB", {{0, "A", 5, 1}, {1, "", 0, 0}}},
        {"row cut after its score", "A 5 1\nB 4", {{0, "A", 5, 1}, {1, "", 0, 0}}},
        {"no number where one is due ends the reading", "A 5 1\nB x 2\nC 3 3",
         {{0, "A", 5, 1}, {1, "", 0, 0}, {2, "", 0, 0}}},
        {"digits followed by letters are no number", "A 5 1 B 4x 2 C 3 3", {{1, "", 0, 0}, {2, "", 0, 0}}},
        {"a lone sign is no number", "A - 1", {{0, "", 0, 0}}},
        {"a number too big for 32 bits ends the reading", "A 5 1 B 2147483648 2", {{0, "A", 5, 1}, {1, "", 0, 0}}},
    };
    // A row counts only when its name, score and level are all good, and the first bad number ends
    // the reading: in "A 5 1\nB x 2\nC 3 3" row 0 is kept, and C is not moved up or read as row 2.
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

// A name left empty would write no token, and the reader would then take the score "0" as the
// name. The underscores keep three tokens on each line.
TEST(HighScoreFormat, WritesTenLinesAndEmptyNamesAsUnderscores)
{
    HighScoreTable table = ParseHighScores("ACE 940 6\nneg -5 -1\n");
    std::string text = FormatHighScores(table);
    EXPECT_EQ(text, "ACE 940 6\nneg -5 -1\n______ 0 0\n______ 0 0\n______ 0 0\n"
                    "______ 0 0\n______ 0 0\n______ 0 0\n______ 0 0\n______ 0 0\n");
    // So a damaged table, once saved, reads back as ten whole entries.
    HighScoreTable again = ParseHighScores(text);
    EXPECT_EQ(again.names[9], "______");
    EXPECT_EQ(FormatHighScores(again), text);
}

TEST_F(HighScoreFileTest, SavesAndReadsBackTheSameTable)
{
    HighScoreTable table = ParseHighScores(std::string(TEN_ROWS) + "eleven 1 1\n");
    // A name of 30 letters and a score of -17 between higher ones must come back as they are:
    // saving neither cuts names nor sorts rows.
    table.names[3] = LongName(30);
    table.scores[4] = -17;
    ASSERT_TRUE(WriteHighScoreFile(path.c_str(), table));
    HighScoreTable read;
    ASSERT_TRUE(ReadHighScoreFile(path.c_str(), read));
    EXPECT_EQ(read.names, table.names);
    EXPECT_EQ(read.scores, table.scores);
    EXPECT_EQ(read.levels, table.levels);
    EXPECT_EQ(ReadFile(path), FormatHighScores(table));
    EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1) << "no temporary file is left behind";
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

TEST_F(HighScoreFileTest, AFailedSaveLeavesTheOldFileWhole)
{
    WriteFile(path, TEN_ROWS);
    // A folder in the way of the temporary file: it cannot be created, whatever our rights.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0700), 0);
    HighScoreTable table = ParseHighScores("NEW 1 1");
    EXPECT_FALSE(WriteHighScoreFile(path.c_str(), table));
    EXPECT_EQ(ReadFile(path), TEN_ROWS);
}

TEST_F(HighScoreFileTest, AFullDiskLeavesTheOldFileWhole)
{
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    WriteFile(path, TEN_ROWS);
    // The temporary file lands on a device that refuses every write; the rename never happens.
    ASSERT_EQ(symlink("/dev/full", (path + ".tmp").c_str()), 0);
    // The text is short enough to sit in a buffer, so the error may first show when the file is
    // flushed or closed; a writer that checked only its writes could miss it and rename.
    EXPECT_FALSE(WriteHighScoreFile(path.c_str(), ParseHighScores("NEW 1 1")));
    EXPECT_EQ(ReadFile(path), TEN_ROWS);
}

// The slot is the first row whose score is lower than the new one: 876 enters at 1 above 875,
// while 875 itself goes below its equal at 2. HIGH_SCORE_COUNT, one past the last row, means no
// entry.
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
    for (const SlotCase& c : cases) {
        EXPECT_EQ(FindHighScoreSlot(table, c.score), c.slot) << "score " << c.score;
    }
}

// Row 0 holds -50 and the rest hold 0, so comparison alone would let a score of 0 in at the top.
// Scores below 1 are turned away first.
TEST(HighScoreSlot, ZeroAndNegativeScoresNeverEnterEvenAnEmptyTable)
{
    HighScoreTable table = ParseHighScores("neg -50 1");
    EXPECT_EQ(FindHighScoreSlot(table, 0), HIGH_SCORE_COUNT);
    EXPECT_EQ(FindHighScoreSlot(table, -1), HIGH_SCORE_COUNT);
    EXPECT_EQ(FindHighScoreSlot(table, 1), 0) << "a stored negative score is beaten by any entering score";
}

// Inserting at 0 moves each row down by one, so ACE goes to 1, "i" from 8 to 9, and "j" falls off.
TEST(HighScoreInsert, MovesTheRowsBelowDownAndDropsTheLast)
{
    HighScoreTable table = ParseHighScores(TEN_ROWS);
    InsertHighScore(table, 0, "TOP", 1000, 9);
    EXPECT_EQ(table.names[0], "TOP");
    EXPECT_EQ(table.scores[0], 1000);
    EXPECT_EQ(table.levels[0], 9);
    EXPECT_EQ(table.names[1], "ACE");
    EXPECT_EQ(table.names[9], "i") << "the old tenth row is dropped";

    // At the last row nothing moves and the new entry just replaces "i". Its 45 is less than the
    // 50 it replaces: the insertion takes the slot it is given and leaves the choice to
    // FindHighScoreSlot.
    InsertHighScore(table, 9, "LAST", 45, 2);
    EXPECT_EQ(table.names[8], "h");
    EXPECT_EQ(table.names[9], "LAST");
    EXPECT_EQ(table.scores[9], 45);
}
