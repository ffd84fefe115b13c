// The high-score screen driven by scripted keys: name entry, saving, the table, the failures.
#include "frontend/high_score_screen.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "frontend/high_score_table.h"
#include "frontend/menus_data.h"
#include "platform/display/notice.h"
#include "platform/display/presenter.h"
#include "platform/run/frame_clock.h"
#include "platform/run/log.h"
#include "support/full_disk.h"
#include "support/fake_menus.h"
#include "support/frontend_fixture.h"
#include "support/screen_script.h"

namespace {

// Relative to the scratch folder: tests that need the real path put scratch and a slash in front
// of it.
const char* const SCORES_FILE = "data/misc/highscores.dat";
// Scores 940 875 120 100 90 80 70 60 50 40, written with CR-LF: a rewrite would change the line ends.
const char* const STORED =
    "ACE 940 6\r\nZed99 875 3\r\nx-ray 120 1\r\nd 100 1\r\ne 90 1\r\nf 80 1\r\ng 70 1\r\nh 60 1\r\ni 50 1\r\nj 40 1\r\n";

constexpr int NAME_X = 255;
constexpr int NAME_Y = 285;
constexpr int FIRST_ROW_Y = 170;
constexpr int ROW_SPACING = 30;

// Row 0 is at y = 170 and row 9 at 170 + 30 * 9 = 440. Row 10, at 470, is past the table and is
// used for the line under it.
int RowY(int row)
{
    return FIRST_ROW_Y + ROW_SPACING * row;
}

// Colour of the name, level and score texts of a row (checked to be one colour).
int RowColour(int row)
{
    int y = RowY(row);
    int name = FirstColourIn(screen, 120, y, 200, y + 7);
    int level = FirstColourIn(screen, 300, y, 340, y + 7);
    int score = FirstColourIn(screen, 440, y, 519, y + 7);
    // These are EXPECTs because GoogleTest's ASSERT macros return without a value, which a
    // function returning int does not allow. A row without a name therefore still returns -1 to
    // the caller.
    EXPECT_NE(name, -1) << "row " << row << " shows no name";
    EXPECT_EQ(level, name) << "row " << row;
    EXPECT_EQ(score, name) << "row " << row;
    return name;
}

// Tells whether the white cursor bar stands before the given character. Characters are 8 pixels
// wide, so column 3 is at x = 255 + 24 = 279. The bar must start exactly at y = 283, with the
// pixel above it not white, and must still be white at y = 295.
bool CursorAt(int column)
{
    int x = NAME_X + 8 * column;
    return HasRgb(getpixel(screen, x, 283), 255, 255, 255) && HasRgb(getpixel(screen, x, 295), 255, 255, 255) &&
           !HasRgb(getpixel(screen, x, 282), 255, 255, 255);
}

class HighScoreScreenTest : public FrontendTest {
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        // Written afresh for each test, so a table saved by an earlier one does not carry over.
        WriteScratchFile(SCORES_FILE, STORED);
    }

    // Checks the title, the three headings and the colours of the ten rows. Even rows are white,
    // odd rows grey, and the highlighted row yellow; callers pass NO_HIGHLIGHT when no row should
    // stand out.
    void ExpectTableShown(int highlightRow)
    {
        EXPECT_TRUE(ShowsPicture(screen, TABLE_TITLE, 320 - FakePictureWidth(TABLE_TITLE) / 2, 0));
        EXPECT_TRUE(ShowsPicture(screen, HEADING_NAME, 100, 120));
        EXPECT_TRUE(ShowsPicture(screen, HEADING_LEVEL, 320 - FakePictureWidth(HEADING_LEVEL) / 2, 120));
        EXPECT_TRUE(ShowsPicture(screen, HEADING_SCORE, 460, 120));
        for (int row = 0; row < 10; ++row) {
            int colour = RowColour(row);
            // The highlight is tested first because it replaces the alternating colour: with
            // highlightRow 2, row 2 must be yellow although it is even, and row 3 stays grey.
            if (row == highlightRow) {
                EXPECT_TRUE(HasRgb(colour, 255, 255, 0)) << "row " << row;
            } else if (row % 2 == 0) {
                EXPECT_TRUE(HasRgb(colour, 255, 255, 255)) << "row " << row;
            } else {
                EXPECT_TRUE(HasRgb(colour, 196, 196, 196)) << "row " << row;
            }
        }
    }
};

}  // namespace

TEST_F(HighScoreScreenTest, ShowsTheTableUntilAKeyAndWritesNothing)
{
    for (int closingKey : {KEY_ENTER, KEY_SPACE, KEY_ESC}) {
        SCOPED_TRACE(closingKey);
        ScreenScript script;
        script.Wait(1)
            .Then([&] { ExpectTableShown(NO_HIGHLIGHT); })
            .Press(closingKey)
            .Wait(1)
            .Then([] { EXPECT_TRUE(IsBlack(screen)) << "faded out while the key is still held"; })
            .Wait(3)
            .Release(closingKey);
        // With -1 for score and level the screen only shows the table; the script types no name
        // and expects the table after one poll.
        EXPECT_TRUE(HighScoreScreen(-1, -1));
        // The release is the last step, so a finished script proves that the screen waited for the
        // key to be let go, even though it had already faded to black.
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(IsBlack(screen));
        // The back buffer must be black as well, or a later copy to the screen would bring the
        // table back.
        EXPECT_TRUE(IsBlack(backBuffer));
    }
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED);
}

TEST_F(HighScoreScreenTest, AScoreThatDoesNotEnterTakesNoNameAndWritesNothing)
{
    // 40 equals the tenth score; 0 and -1 never enter.
    for (std::int32_t score : {40, 39, 0, -1}) {
        SCOPED_TRACE(score);
        ScreenScript script;
        // No name is typed here. If a score wrongly opened the name entry, the table check after
        // the first wait would fail.
        script.Wait(1).Then([&] { ExpectTableShown(NO_HIGHLIGHT); }).Press(KEY_ESC).Wait(1).Release(KEY_ESC);
        EXPECT_TRUE(HighScoreScreen(score, 3));
    }
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED);
}

// A score that would top the table asks for no name after an assisted game: the table as it is,
// and the line that says why.
TEST_F(HighScoreScreenTest, AnAssistedGamesScoreIsNotEnteredAndTheTableSaysWhy)
{
    ScreenScript script;
    script.Wait(1)
        .Then([&] {
            ExpectTableShown(NO_HIGHLIGHT);
            // RowY(10) is 170 + 300 = 470, one row spacing below the tenth row.
            const int y = RowY(10);
            EXPECT_TRUE(HasRgb(FirstColourIn(screen, 40, y, 600, y + 7), 255, 255, 0)) << "the line under the table";
        })
        .Press(KEY_ENTER)
        .Wait(1)
        .Release(KEY_ENTER);
    // 99999 beats the stored best of 940, so an ordinary game would have entered it at row 0. The
    // untouched file and the missing highlight show that this call does not.
    EXPECT_TRUE(AssistedScoresScreen(99999, 9));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED);
}

TEST_F(HighScoreScreenTest, ANewScoreTakesATypedNameAndIsSavedBeforeTheTableIsShown)
{
    // The ending leaves its last picture in the back buffer; the name entry must not show it.
    clear_to_color(backBuffer, makecol(9, 8, 7));
    ScreenScript script;
    script.Wait(1)
        .Then([] {
            // The point (5, 470) is expected to lie outside the name entry's own pictures, so the
            // fill colour would still show there if the back buffer had not been cleared.
            EXPECT_FALSE(HasRgb(getpixel(screen, 5, 470), 9, 8, 7)) << "a leftover picture is shown";
            EXPECT_TRUE(ShowsPicture(screen, NAME_ENTRY_UPPER, 320 - FakePictureWidth(NAME_ENTRY_UPPER) / 2, 90));
            EXPECT_TRUE(ShowsPicture(screen, NAME_ENTRY_LOWER, 320 - FakePictureWidth(NAME_ENTRY_LOWER) / 2, 230));
            EXPECT_TRUE(CursorAt(0));
        })
        .TypeText("Kit")
        .Wait(1)
        .Then([] {
            // Three characters of 8 pixels cover x from NAME_X to NAME_X + 23, and the first
            // colour found among them must be the white of the text.
            EXPECT_TRUE(HasRgb(FirstColourIn(screen, NAME_X, NAME_Y, NAME_X + 23, NAME_Y + 7), 255, 255, 255));
            EXPECT_TRUE(CursorAt(3));
        })
        .Press(KEY_ENTER)
        .Wait(3)
        .Then([&] { EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED) << "saved before Enter was released"; })
        .Release(KEY_ENTER)
        .Wait(1)
        .Then([&] {
            // Equal to row 1's 875: the new row goes below it, at row 2.
            EXPECT_EQ(ReadScratchFile(SCORES_FILE), "ACE 940 6\nZed99 875 3\nKit 875 4\nx-ray 120 1\nd 100 1\n"
                                                    "e 90 1\nf 80 1\ng 70 1\nh 60 1\ni 50 1\n");
            // The file is checked before the key that closes the table is pressed, so the save
            // must come before the table is left. Row 2 is the highlighted one because 875 enters
            // below the equal score.
            ExpectTableShown(2);
        })
        .Press(KEY_SPACE)
        .Wait(1)
        .Release(KEY_SPACE);
    EXPECT_TRUE(HighScoreScreen(875, 4));
    EXPECT_TRUE(script.Finished());
}

TEST_F(HighScoreScreenTest, ASaveThatFailsSaysWhyUnderTheTableAndInTheLog)
{
    // While this shared string is not empty, saves are refused with its text as the reason. The
    // score file itself is sound, so the failure reported below comes from here.
    saveRefusal = "your high-score folder is unusable (Not a directory)";
    // Notices are kept outside the fixture, so older ones are dropped before the exact list is
    // compared.
    ClearNotices();
    ScreenScript script;
    script.Wait(1)
        .TypeText("Kit")
        .Press(KEY_ENTER)
        .Wait(3)
        .Release(KEY_ENTER)
        .Wait(1)
        .Then([&] {
            EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED);
            ExpectTableShown(2);
            // The tenth row's text starts at y = 440 and is about 8 pixels high, so the band from
            // 460 to 477 holds only what is drawn under the table.
            EXPECT_NE(FirstColourIn(screen, 0, 460, 639, 477), -1) << "no notice under the table";
            EXPECT_EQ(NoticesShowing(),
                      std::vector<std::string>{"High score not saved: your high-score folder is unusable (Not a directory)"});
            // Its seconds up, the table is shown again without it.
            tickCount.fetch_add(NOTICE_TICKS);
        })
        .Wait(2)
        .Then([&] {
            // The clock was moved on by hand, so the notice runs out without a real wait. The
            // table and its highlight have to survive the redraw that removes the notice.
            ExpectTableShown(2);
            EXPECT_EQ(FirstColourIn(screen, 0, 460, 639, 477), -1) << "the notice stayed";
        })
        .Press(KEY_SPACE)
        .Wait(1)
        .Release(KEY_SPACE);
    EXPECT_TRUE(HighScoreScreen(875, 4));
    // Cleared because the string is shared: left set, it would refuse saves in later tests too.
    saveRefusal.clear();
    EXPECT_TRUE(script.Finished());
    EXPECT_NE(ReadScratchFile("data/log.txt")
                  .find("*** ERROR : High score not saved: your high-score folder is unusable (Not a directory) ***\n"),
              std::string::npos);
}

// A full disk: the new row is shown, the old table kept whole, and the player and the log told why.
TEST_F(HighScoreScreenTest, ASaveOnAFullDiskIsSaid)
{
    FullFolder full("data/misc");
    // Without the rights to set up the full folder there is nothing to test, so the test is
    // skipped and does not count as failed.
    if (!full.Ready()) {
        GTEST_SKIP() << "a full folder needs root";
    }
    // The table has to be written before Fill, while there is still room for it.
    WriteScratchFile(SCORES_FILE, STORED);
    full.Fill();
    ClearNotices();
    // The error count is shared by the whole run; starting from zero makes the count of 1 below
    // mean this one failure.
    ResetRunErrors();
    ScreenScript script;
    script.Wait(1)
        .TypeText("Kit")
        .Press(KEY_ENTER)
        .Wait(3)
        .Release(KEY_ENTER)
        .Wait(1)
        .Then([&] {
            ExpectTableShown(2);
            EXPECT_EQ(NoticesShowing(), std::vector<std::string>{"High score not saved: No space left on device"});
        })
        .Press(KEY_SPACE)
        .Wait(1)
        .Release(KEY_SPACE);
    EXPECT_TRUE(HighScoreScreen(875, 4));
    EXPECT_TRUE(script.Finished());
    // The failed save must leave the old bytes, CR-LF line ends included, not a shortened or empty
    // file.
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED);
    EXPECT_EQ(RunErrorCount(), 1);
    EXPECT_NE(ReadScratchFile("data/log.txt").find("*** ERROR : High score not saved: No space left on device ***\n"),
              std::string::npos);
    // Notices and the error count outlive the test, so they are put back for the next one.
    ClearNotices();
    ResetRunErrors();
}

TEST_F(HighScoreScreenTest, KeysTypedBeforeTheScreenOpenedAreNotPartOfTheName)
{
    ScreenScript script;
    // These letters are typed before the screen opens. The screen has to drop them, or the stored
    // name would begin with them.
    script.TypedEarlier("ie1eh")
        .Wait(1)
        .Then([] {
            EXPECT_TRUE(CursorAt(0));
            // The search starts one pixel to the right of NAME_X, because the cursor at column 0
            // stands on x = NAME_X and crosses the height of the text.
            EXPECT_EQ(FirstColourIn(screen, NAME_X + 1, NAME_Y, NAME_X + 100, NAME_Y + 7), -1) << "the box is not empty";
        })
        .TypeText("Kit")
        .Press(KEY_ENTER)
        .Wait(1)
        .Release(KEY_ENTER)
        .Wait(1)
        .Press(KEY_ESC)
        .Wait(1)
        .Release(KEY_ESC);
    EXPECT_TRUE(HighScoreScreen(5000, 2));
    // The new line is 11 characters long with its line end, so the twelfth is the first letter of
    // the old top row, now second.
    EXPECT_EQ(ReadScratchFile(SCORES_FILE).substr(0, 12), "Kit 5000 2\nA");
}

TEST_F(HighScoreScreenTest, ANameTooLongForItsColumnIsCutBeforeTheLevel)
{
    // 40 wide characters, and a name whose last character is broken.
    WriteScratchFile(SCORES_FILE, std::string(40, 'W') + " 940 6\nab\xF0 875 3\n");
    ScreenScript script;
    script.Wait(1)
        .Then([] {
            EXPECT_NE(FirstColourIn(screen, 120, RowY(0), 279, RowY(0) + 7), -1) << "the name is drawn";
            // At 8 pixels a character, forty letters from x = 120 would reach x = 440, across the
            // level column. The gap between 281 and 305 must stay empty for the name to count as
            // cut.
            EXPECT_EQ(FirstColourIn(screen, 281, RowY(0), 305, RowY(0) + 7), -1) << "the name runs into the level";
            // The byte 0xF0 opens a four-byte UTF-8 character whose other bytes are missing. The
            // two sound letters before it must still be drawn.
            EXPECT_NE(FirstColourIn(screen, 120, RowY(1), 130, RowY(1) + 7), -1) << "the sound start is drawn";
        })
        .Press(KEY_ESC)
        .Wait(1)
        .Release(KEY_ESC);
    EXPECT_TRUE(HighScoreScreen(-1, -1));
}

TEST_F(HighScoreScreenTest, EnterHeldAtTheStartStoresTheEmptyNameAfterItIsReleased)
{
    ScreenScript script;
    // Enter is down before the first poll, as when a player still holds it from the screen before.
    script.Press(KEY_ENTER)
        .Wait(1)
        .Then([&] {
            EXPECT_TRUE(CursorAt(0)) << "one frame of the name entry is drawn";
            EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED);
        })
        .Wait(2)
        .Release(KEY_ENTER)
        .Wait(1)
        .Then([&] { ExpectTableShown(0); })
        .Press(KEY_ESC)
        .Wait(1)
        .Release(KEY_ESC);
    EXPECT_TRUE(HighScoreScreen(5000, 9));
    // An empty name is stored as six underscores, since the file separates its fields by
    // whitespace. The first line takes 14 characters, and six more show the old top row behind it.
    EXPECT_EQ(ReadScratchFile(SCORES_FILE).substr(0, 20), "______ 5000 9\nACE 94");
}

TEST_F(HighScoreScreenTest, LongNamesAndExtraEntriesSurviveASave)
{
    const std::string longName = "TheLongestNameInTheWholeTable";
    // Eleven rows, one more than the table holds, with a first name of 29 characters that must
    // come back uncut.
    WriteScratchFile(SCORES_FILE, longName + " 940 6\nb 875 3\nc 120 1\nd 100 1\ne 90 1\nf 80 1\ng 70 1\n"
                                             "h 60 1\ni 50 1\nj 40 1\nk 30 1\n");
    ScreenScript script;
    script.TypeText("Zoe").Press(KEY_ENTER).Wait(1).Release(KEY_ENTER).Wait(1).Press(KEY_ESC).Wait(1).Release(KEY_ESC);
    EXPECT_TRUE(HighScoreScreen(45, 2));
    // 45 lies between i with 50 and j with 40, so it takes the last row. Row j is pushed out, and
    // the eleventh row, k, is not written back.
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), longName + " 940 6\nb 875 3\nc 120 1\nd 100 1\ne 90 1\nf 80 1\ng 70 1\n"
                                                       "h 60 1\ni 50 1\nZoe 45 2\n");
}

TEST_F(HighScoreScreenTest, ADamagedFileIsSavedAsTenWholeEntries)
{
    // Reading stops at "oops", where a number is due: B keeps its name with zeros, and C is not
    // reached although its own line is whole.
    WriteScratchFile(SCORES_FILE, "A 500 2\nB oops 1\nC 300 1\n");
    ScreenScript script;
    script.TypeText("N").Press(KEY_ENTER).Wait(1).Release(KEY_ENTER).Wait(1).Press(KEY_ESC).Wait(1).Release(KEY_ESC);
    // The table in memory is A 500, B 0 and then empty rows, so 10 enters at row 1 and B moves to
    // row 2.
    EXPECT_TRUE(HighScoreScreen(10, 1));
    // The damaged row keeps its name, with 0 for the numbers it lacks.
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), "A 500 2\nN 10 1\nB 0 0\n______ 0 0\n______ 0 0\n______ 0 0\n"
                                            "______ 0 0\n______ 0 0\n______ 0 0\n______ 0 0\n");
}

TEST_F(HighScoreScreenTest, NameEntryRedrawsOnlyWhenTheNameChanges)
{
    // The marker is put straight on the screen and not in the back buffer, so the next copy to the
    // screen wipes it. It must last through twenty idle polls and be gone after one typed letter.
    const int markerColour = makecol(1, 2, 3);
    ScreenScript script;
    script.Wait(1)
        .Then([&] { putpixel(screen, 600, 10, markerColour); })
        .Wait(20)
        .Then([&] { EXPECT_TRUE(HasRgb(getpixel(screen, 600, 10), 1, 2, 3)) << "copied though nothing changed"; })
        .TypeText("a")
        .Wait(1)
        .Then([&] { EXPECT_FALSE(HasRgb(getpixel(screen, 600, 10), 1, 2, 3)) << "a change was not shown"; })
        .Press(KEY_ENTER)
        .Wait(1)
        .Release(KEY_ENTER)
        .Wait(1)
        .Press(KEY_ESC)
        .Wait(1)
        .Release(KEY_ESC);
    EXPECT_TRUE(HighScoreScreen(1000, 1));
}

TEST_F(HighScoreScreenTest, AMissingFileIsLoggedOnEveryCallAndShowsNothing)
{
    std::remove((scratch + "/" + SCORES_FILE).c_str());
    // A white pixel makes the later black check meaningful: the screen must be cleared even when
    // the table cannot be shown.
    putpixel(screen, 5, 5, makecol(255, 255, 255));
    ScreenScript script;  // any poll would mean the screen went on
    script.Then([] { ADD_FAILURE() << "the screen polled for keys"; });
    // A score good enough for the top row must not open the name entry when there is no file to
    // store it in.
    EXPECT_FALSE(HighScoreScreen(5000, 3));
    EXPECT_FALSE(HighScoreScreen(-1, -1));
    EXPECT_EQ(ReadScratchFile("data/log.txt"),
              "*** ERROR: Couldn't open 'misc/highscores.dat'! ***\n*** ERROR: Couldn't open 'misc/highscores.dat'! ***\n");
    EXPECT_TRUE(IsBlack(screen));
    // ReadScratchFile answers "<missing>" for a file that does not exist.
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), "<missing>") << "never created from nothing";
}

TEST_F(HighScoreScreenTest, AFolderInPlaceOfTheFileIsLoggedAsAFileThatCannotBeOpened)
{
    const std::string path = scratch + "/" + SCORES_FILE;
    std::remove(path.c_str());
    // On Linux a folder can be opened for reading and fails only when it is read, so a successful
    // open alone does not prove there is a table.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ScreenScript script;
    script.Then([] { ADD_FAILURE() << "the screen polled for keys"; });
    EXPECT_FALSE(HighScoreScreen(5000, 3));
    EXPECT_EQ(ReadScratchFile("data/log.txt"), "*** ERROR: Couldn't open 'misc/highscores.dat'! ***\n");
    rmdir(path.c_str());
}

TEST_F(HighScoreScreenTest, AMissingMenusDatafileStopsTheScreenWithoutALogLine)
{
    unload_datafile(menusData);
    menusData = nullptr;
    ScreenScript script;
    script.Then([] { ADD_FAILURE() << "the screen polled for keys"; });
    EXPECT_FALSE(HighScoreScreen(5000, 3));
    // The log file does not even exist, so nothing was logged; a missing score file, by contrast,
    // writes a line on each call.
    EXPECT_EQ(ReadScratchFile("data/log.txt"), "<missing>");
    EXPECT_EQ(ReadScratchFile(SCORES_FILE), STORED);
}
