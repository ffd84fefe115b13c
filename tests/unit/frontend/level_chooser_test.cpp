// The Levels screen painted headless: the player's own levels listed by name and read only as
// their pictures come into view, the small pictures (long thin levels too), bests, locks and the
// messages for a missing time, a locked level and an own level that went bad, keys answered
// while the pictures are still being drawn.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "frontend/level_chooser.h"
#include "map/tile_map.h"
#include "platform/run/quit_request.h"
#include "session/game_start.h"
#include "session/progress.h"
#include "support/frontend_fixture.h"
#include "support/screen_script.h"
#include "support/tiny_level.h"

namespace {

// Where the screen draws an entry: the picture's top-left corner, the title and the detail line.
constexpr int PICTURE_X = 28;
constexpr int SHIPPED_Y = 44;
constexpr int ROW_HEIGHT = 138;
constexpr int CELL_WIDTH = 150;
constexpr int OWN_Y = 338;
constexpr int FOOTER_Y = 468;

// Positions 0 to 7 are the shipped levels in rows of four, and from 8 on the own levels stand side
// by side. Position 5 is in column 1, at x 28 + 150 = 178; position 8 is back in column 0, at x
// 28.
int EntryX(int position)
{
    return PICTURE_X + (position < 8 ? position % 4 : position - 8) * CELL_WIDTH;
}

// The integer division has to come before the multiplication: 5 / 4 * 138 is 138, so position 5
// lies at y 44 + 138 = 182. Own levels share one row, whatever their position.
int EntryY(int position)
{
    return position < 8 ? SHIPPED_Y + position / 4 * ROW_HEIGHT : OWN_Y;
}

// The text drawn with the library's font at (x, y) in exactly that colour, and nothing else of
// that colour in its box.
bool ShowsText(BITMAP* bitmap, const std::string& text, int x, int y, int r, int g, int b)
{
    const int width = text_length(font, text.c_str());
    const int height = text_height(font);
    // A reference copy of the text, white on black, says which pixels the font inks. Background -1
    // leaves the pixels between the strokes untouched.
    BITMAP* ink = create_bitmap(width, height);
    clear_to_color(ink, makecol(0, 0, 0));
    textout_ex(ink, font, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    bool same = true;
    for (int dy = 0; dy < height && same; ++dy) {
        for (int dx = 0; dx < width && same; ++dx) {
            const bool inked = getpixel(ink, dx, dy) != makecol(0, 0, 0);
            // Both directions count: an inked pixel must have the colour and an uninked one must
            // not. Missing strokes fail, and so does a longer or different text in the same box,
            // while a background of any other colour is accepted.
            same = inked == HasRgb(getpixel(bitmap, x + dx, y + dy), r, g, b);
        }
    }
    destroy_bitmap(ink);
    return same;
}

bool ShowsDetail(BITMAP* bitmap, int position, const std::string& text)
{
    return ShowsText(bitmap, text, EntryX(position), EntryY(position) + 112, 160, 160, 170);
}

// Centred on x 320 with integer halving, so the text's full width decides where it starts, and a
// different text is looked for at a different place.
bool ShowsFooter(BITMAP* bitmap, const std::string& text, int r, int g, int b)
{
    return ShowsText(bitmap, text, 320 - text_length(font, text.c_str()) / 2, FOOTER_Y, r, g, b);
}

// Messages appear on the same line as the key help, so only the text and this colour tell the two
// apart.
bool ShowsMessage(BITMAP* bitmap, const std::string& text)
{
    return ShowsFooter(bitmap, text, 255, 220, 90);
}

const char* const KEYS_LINE = "Arrows choose   Enter plays   Esc back";

// Indices count from 0 and file names from 1: index 2 gives lv/level003.map. The two zeros are
// fixed, so the three-digit pattern holds for indices 0 to 8.
std::string ShippedTestLevel(int index)
{
    return "lv/level00" + std::to_string(index + 1) + ".map";
}

// Gives each test eight small shipped levels, an empty folder for own levels and a progress path
// of its own, by pointing the chooser's settings at them.
class LevelChooserTest : public FrontendTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because everything below uses relative paths, which land in
        // whatever folder is current by then.
        FrontendTest::SetUp();
        std::filesystem::create_directories("lv");
        std::filesystem::create_directories("mine");
        TinyLevelFile level(30, 20);
        // Nineteen open rows and one solid row make up the 20 the level was created with, so the
        // ground is a thin strip near the picture's bottom.
        std::vector<std::string> rows(19, std::string(30, '.'));
        rows.emplace_back(30, '#');
        level.SetTypes(rows);
        for (int index = 0; index < 8; ++index) {
            level.WriteTo(ShippedTestLevel(index));
        }
        chooserLevelFile = ShippedTestLevel;
        chooserLevelFolder = "mine/";
        SetProgressPath("data/progress.ini");
        // The result is dropped on purpose: a start left over from earlier would upset the test
        // that expects none after a failed choice.
        TakeGameStart();
    }

    // Undoes the settings in SetUp before the base tears down, so that no later test looks for
    // levels or progress in this test's folders.
    void TearDown() override
    {
        SetProgressPath("");
        chooserLevelFile = nullptr;
        chooserLevelFolder = "data/levels/";
        FrontendTest::TearDown();
    }

    // The value given to resize fills only the added rows, so the 17 open rows stay and three
    // solid ones follow. The name needs its extension, as it is used unchanged.
    static void WriteOwnLevel(const std::string& name)
    {
        TinyLevelFile level(30, 20);
        std::vector<std::string> rows(17, std::string(30, '.'));
        rows.resize(20, std::string(30, '#'));
        level.SetTypes(rows);
        level.WriteTo("mine/" + name);
    }

    // The file is written first and the loaded progress dropped after it, so that the next look at
    // the progress has to come from the new text.
    void WriteProgress(const std::string& text)
    {
        WriteScratchFile("data/progress.ini", text);
        ForgetLoadedProgress();
    }
};

// Listing goes by name alone, so a folder, a pipe and damaged files all get entries, and only
// drawing tells them from real levels. A shipped level's name, another extension and a hidden file
// are left out.
TEST_F(LevelChooserTest, OwnLevelsAreListedByNameAndFoundDamagedWhenDrawn)
{
    std::filesystem::create_directories("mine/sub.map");
    TinyLevelFile good(4, 3);
    good.SetTypes({"....", "....", "####"});
    good.WriteTo("mine/b_good.map");
    good.WriteTo("mine/a_cut.map", 40);
    good.WriteTo("mine/level003.map");  // a shipped level's name: shown with the shipped levels
    good.WriteTo("mine/notes.txt");
    good.WriteTo("mine/.hidden.map");
    std::ofstream("mine/c_text.map") << "not a level";
    // Opening a pipe that has no writer normally blocks, so this entry also shows that drawing
    // gives up on it instead of hanging.
    mkfifo("mine/d_pipe.map", 0600);
    // Tiled maps are levels too; this one carries its tileset.
    std::ofstream("mine/e_tiled.tmx")
        << "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
           "<tileset firstgid=\"1\" name=\"brellox-types\" tilecount=\"5\"/>"
           "<layer name=\"types\"><data encoding=\"csv\">2,2</data></layer>"
           "<layer name=\"pictures 1\"><data encoding=\"csv\">0,0</data></layer>"
           "<layer name=\"pictures 2\"><data encoding=\"csv\">0,0</data></layer>"
           "<objectgroup name=\"markers\"><object name=\"start\"/><object name=\"checkpoint\"/></objectgroup></map>";
    std::ofstream("mine/f_broken.tmx") << "<map";

    const std::vector<ChooserEntry> entries = OwnLevelEntries("mine/");
    struct Expected {
        const char* title;
        bool readable;
    };
    const Expected expected[] = {
        {"a_cut.map", false},     {"b_good.map", true},      {"c_text.map", false}, {"d_pipe.map", false},
        {"e_tiled.tmx", true},    {"f_broken.tmx", false},   {"sub.map", false},
    };
    // An assertion, because the loop uses the same index for both lists and a longer listing would
    // run past the end of expected.
    ASSERT_EQ(entries.size(), std::size(expected));
    BITMAP* picture = create_bitmap(LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].title, expected[i].title);
        EXPECT_FALSE(entries[i].read) << "listing reads names only";
        EXPECT_EQ(DrawLevelPicture(entries[i].path, picture), expected[i].readable) << entries[i].title;
        EXPECT_EQ(entries[i].shippedIndex, -1);
    }
    destroy_bitmap(picture);
    EXPECT_TRUE(OwnLevelEntries("no-such-folder/").empty());
}

TEST_F(LevelChooserTest, APictureShowsTheTileTypesOrACrossForADamagedFile)
{
    TinyLevelFile level(4, 3);
    level.SetTypes({"....", "....", "####"});
    level.WriteTo("level.map");
    BITMAP* picture = create_bitmap(40, 30);
    ASSERT_TRUE(DrawLevelPicture("level.map", picture));
    // Four by three tiles in 40 by 30 pixels make ten pixels a tile: y 25 falls in the solid
    // bottom row and y 5 in the open top row.
    const int ground = getpixel(picture, 20, 25);
    const int sky = getpixel(picture, 20, 5);
    EXPECT_NE(ground, sky);
    EXPECT_GT(getr(ground), getr(sky)) << "solid ground is drawn lighter than empty sky";

    level.WriteTo("cut.map", 50);
    EXPECT_FALSE(DrawLevelPicture("cut.map", picture));
    EXPECT_FALSE(DrawLevelPicture("missing.map", picture));
    EXPECT_TRUE(HasRgb(getpixel(picture, 0, 0), 200, 40, 40)) << "a cross";
    destroy_bitmap(picture);
}

// 400 000 cells times the picture's sides overflows 32 bits.
TEST_F(LevelChooserTest, LongThinLevelsArePicturedAsALine)
{
    // Each x and y names a pixel on the single line left of the level: a row near the middle for
    // the wide one, a column for the tall one.
    const struct {
        std::int32_t width;
        std::int32_t height;
        int x;
        int y;
    } cases[] = {{400000, 1, 64, 47}, {1, 400000, 63, 48}};
    BITMAP* picture = create_bitmap(LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT);
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.width) + " x " + std::to_string(test.height));
        TinyLevelFile level(test.width, test.height, 1);
        // With every cell the same type, the line has one colour whichever of the many cells a
        // pixel stands for.
        std::fill(level.cells.begin(), level.cells.end(), TILE_HURT);
        level.WriteTo("thin.map");
        ASSERT_TRUE(DrawLevelPicture("thin.map", picture));
        EXPECT_TRUE(HasRgb(getpixel(picture, test.x, test.y), 220, 50, 40)) << "the level's one line";
        EXPECT_TRUE(HasRgb(getpixel(picture, 2, 2), 0, 0, 0)) << "black beside it";
    }
    destroy_bitmap(picture);
}

TEST_F(LevelChooserTest, TheScreenShowsBestsInMinutesAndSecondsLocksAndWhyATimeIsMissing)
{
    // 1959 ticks are 65.3 seconds.
    WriteProgress("reached = 3\nlevel1_best_ticks = 1959\nlevel1_best_score = 1200\nlevel2_best_score = 800\n"
                  "level2_assisted_best_ticks = 900\nlevel2_assisted_best_score = 2500\nlevel3_assisted_best_score = 10\n");
    ScreenScript script;
    // Pictures are drawn between polls, so the script waits long enough for them before it looks
    // at the ground's colour.
    script.Wait(40)
        .Then([] {
            EXPECT_TRUE(ShowsDetail(screen, 0, "1:05.3  1200"));
            EXPECT_TRUE(ShowsDetail(screen, 1, "no time  800"));
            EXPECT_TRUE(ShowsText(screen, "assist 0:30.0 2500", EntryX(1), EntryY(1) + 124, 130, 170, 220));
            EXPECT_TRUE(ShowsText(screen, "assist no time 10", EntryX(2), EntryY(2) + 124, 130, 170, 220))
                << "an assisted best alone";
            // Progress reaches level 3, so position 3, which is level 4, is the first one locked.
            EXPECT_TRUE(ShowsDetail(screen, 3, "locked"));
            EXPECT_TRUE(ShowsText(screen, "LOCKED", EntryX(3) + 64 - 24, EntryY(3) + 44, 200, 200, 200));
            // The screen opens on the furthest level reached, so one press of Left lands on level
            // 2, whose score without a time brings up the explanation below.
            EXPECT_TRUE(ShowsText(screen, "Level 3", EntryX(2), EntryY(2) + 100, 255, 255, 120)) << "chosen";
            EXPECT_TRUE(ShowsFooter(screen, KEYS_LINE, 230, 230, 230));
            EXPECT_TRUE(HasRgb(getpixel(screen, EntryX(0) + 64, EntryY(0) + 88), 150, 140, 120)) << "the ground";
        })
        .Press(KEY_LEFT)
        .Wait(2)
        .Release(KEY_LEFT)
        .Wait(2)
        .Then([] {
            EXPECT_TRUE(ShowsMessage(screen, "No time: a level finished after a lost life keeps its score but no time"));
        })
        .Press(KEY_ESC)
        .Wait(2)
        .Release(KEY_ESC);
    EXPECT_FALSE(LevelsScreen());
    // The checks live inside the script, so a screen that returned early would skip them silently;
    // this makes that a failure.
    EXPECT_TRUE(script.Finished());
}

// Without any progress written only level 1 is open, so a single Right reaches a locked level.
TEST_F(LevelChooserTest, EnterOnALockedLevelSaysSoAndTheScreenStays)
{
    ScreenScript script;
    script.Wait(40)
        .Press(KEY_RIGHT)
        .Wait(2)
        .Release(KEY_RIGHT)
        .Press(KEY_ENTER)
        .Wait(2)
        .Release(KEY_ENTER)
        .Wait(2)
        .Then([] { EXPECT_TRUE(ShowsMessage(screen, "Level 2 is locked until level 1 is finished")); })
        .Press(KEY_ESC)
        .Wait(2)
        .Release(KEY_ESC);
    EXPECT_FALSE(LevelsScreen()) << "no game was started";
    EXPECT_TRUE(script.Finished());
}

TEST_F(LevelChooserTest, AnOwnLevelThatWentBadAfterItWasShownIsMarkedAndTheScreenStays)
{
    WriteOwnLevel("good.map");
    ScreenScript script;
    script.Wait(40)
        .Then([] {
            // The level is seen whole before its file is overwritten, so the later failure can
            // only come from reading it again. Down then goes from position 0 to 4 and on to 8.
            EXPECT_TRUE(HasRgb(getpixel(screen, EntryX(8) + 64, EntryY(8) + 85), 150, 140, 120)) << "drawn whole";
            std::ofstream("mine/good.map", std::ios::trunc) << "broken since";
        })
        .Press(KEY_DOWN)
        .Wait(2)
        .Release(KEY_DOWN)
        .Wait(2)
        .Press(KEY_DOWN)
        .Wait(2)
        .Release(KEY_DOWN)
        .Press(KEY_ENTER)
        .Wait(2)
        .Release(KEY_ENTER)
        .Wait(2)
        .Then([] {
            EXPECT_TRUE(ShowsMessage(screen, "good.map cannot be read any more"));
            EXPECT_TRUE(ShowsDetail(screen, 8, "cannot be read"));
            EXPECT_TRUE(HasRgb(getpixel(screen, EntryX(8), EntryY(8)), 200, 40, 40)) << "its picture crossed out";
        })
        .Press(KEY_ESC)
        .Wait(2)
        .Release(KEY_ESC);
    EXPECT_FALSE(LevelsScreen());
    EXPECT_TRUE(script.Finished());
    // The refused choice must not leave a start behind for a later game to pick up.
    EXPECT_TRUE(TakeGameStart().levelFile.empty());
}

TEST_F(LevelChooserTest, TheScreenIsUpAndTakesKeysBeforeItsPicturesAreDrawn)
{
    WriteOwnLevel("a.map");
    ScreenScript script;
    // Poll 1 waits for L to be let go; poll 2 comes before the first picture, poll 3 after it.
    script.Wait(2).Then([] {
        EXPECT_TRUE(ShowsFooter(screen, KEYS_LINE, 230, 230, 230)) << "the screen is up";
        // The same pixel shows the ground's colour once the picture is drawn, so black here means
        // it is still to come.
        EXPECT_TRUE(HasRgb(getpixel(screen, EntryX(0) + 64, EntryY(0) + 88), 0, 0, 0)) << "no picture yet";
    });
    script.Press(KEY_ESC).Wait(2).Release(KEY_ESC);
    EXPECT_FALSE(LevelsScreen());
    EXPECT_TRUE(script.Finished());

    ScreenScript quitting;
    quitting.Wait(2).Then([] { RequestQuitFromSignal(SIGTERM); });
    // The request leaves the screen as an exception. It has to be reset afterwards, or it would
    // still be pending in the next test.
    EXPECT_THROW(LevelsScreen(), QuitUnwind) << "a quit request is answered before the pictures are drawn";
    ResetQuitRequest();
}

TEST_F(LevelChooserTest, OwnLevelsAreReadOnlyAsTheyComeIntoViewAndLetGoFarFromIt)
{
    for (int i = 0; i < 40; ++i) {
        // Counting from 100 keeps the numbers equally long, so order by name is also order by
        // number.
        WriteOwnLevel("own" + std::to_string(100 + i) + ".map");
    }
    LevelsView view;
    OpenLevelsView(view);
    ASSERT_EQ(view.entries.size(), 48u);
    // Repeated until nothing is due, so the counts below do not depend on how much one call draws.
    while (DrawDuePictures(view, 2) > 0) {
    }
    EXPECT_EQ(view.filesRead, 8 + 4 + 1) << "the shipped ones, the four own ones in view and the next";
    for (view.selection = 8; view.selection < 48; ++view.selection) {
        while (DrawDuePictures(view, 2) > 0) {
        }
        // At most 21 pictures stay: the eight shipped, four in view, four more on either side and
        // one.
        EXPECT_LE(view.pictures.Count(), 8u + 4u + 2u * 4u + 1u);
    }
    EXPECT_EQ(view.filesRead, 48) << "each file read once on the way";
    EXPECT_TRUE(view.pictures.Has(47));
    EXPECT_FALSE(view.pictures.Has(12)) << "far behind the view";
}

}  // namespace
