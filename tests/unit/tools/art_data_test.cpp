// The generated pictures: sizes the game relies on, see-through backgrounds, distinct frames.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "actors/enemy.h"
#include "play/level_play.h"
#include "actors/player.h"
#include "platform/files/datafiles.h"
#include "frontend/menus_data.h"
#include "support/headless.h"

namespace {

constexpr int CELL = 32;
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

bool IsMask(BITMAP* b, int x, int y)
{
    int c = getpixel(b, x, y);
    return getr(c) == 255 && getg(c) == 0 && getb(c) == 255;
}

// Share of the picture's pixels that are the mask colour, 0 to 1.
double MaskShare(BITMAP* b)
{
    int masked = 0;
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            masked += IsMask(b, x, y) ? 1 : 0;
        }
    }
    return static_cast<double>(masked) / (b->w * b->h);
}

// Leftmost and rightmost columns with a drawn pixel; -1, -1 for an empty picture.
struct Span {
    int left = -1;
    int right = -1;
};

Span DrawnColumns(BITMAP* b)
{
    Span s;
    for (int x = 0; x < b->w; ++x) {
        for (int y = 0; y < b->h; ++y) {
            if (!IsMask(b, x, y)) {
                s.left = s.left < 0 ? x : s.left;
                s.right = x;
                break;
            }
        }
    }
    return s;
}

// Columns from first to last (inclusive) that have nothing drawn.
int EmptyColumns(BITMAP* b, int first, int last)
{
    int empty = 0;
    for (int x = first; x <= last; ++x) {
        bool drawn = false;
        for (int y = 0; y < b->h && !drawn; ++y) {
            drawn = !IsMask(b, x, y);
        }
        empty += drawn ? 0 : 1;
    }
    return empty;
}

bool SamePixels(BITMAP* a, BITMAP* b)
{
    if (a->w != b->w || a->h != b->h) {
        return false;
    }
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

class ArtData : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessAllegro(); }
    void TearDown() override
    {
        for (DATAFILE* d : loaded) {
            unload_datafile(d);
        }
    }
    DATAFILE* Load(const char* path)
    {
        DATAFILE* d = load_datafile(path);
        if (d) {
            loaded.push_back(d);
        }
        return d;
    }
    static BITMAP* Picture(DATAFILE* d, int index)
    {
        EXPECT_EQ(d[index].type, DAT_BITMAP) << "object " << index;
        return d[index].type == DAT_BITMAP ? static_cast<BITMAP*>(d[index].dat) : nullptr;
    }
    std::vector<DATAFILE*> loaded;
};

// Figures and items: 32x32, standing on a see-through background, never empty.
TEST_F(ArtData, FiguresAndItemsAreCellSizedOnSeeThroughBackgrounds)
{
    struct Set {
        const char* path;
        std::vector<int> indices;
    };
    const std::vector<Set> sets = {
        {PLAYER_DATA_PATH, {0, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
        {RED_ENEMY_DATA_PATH, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {GREEN_ENEMY_DATA_PATH, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {YELLOW_ENEMY_DATA_PATH, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {GREY_ENEMY_DATA_PATH, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {ITEM_DATA_PATH, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Set& set : sets) {
        SCOPED_TRACE(set.path);
        DATAFILE* d = Load(set.path);
        ASSERT_NE(d, nullptr);
        for (int i : set.indices) {
            SCOPED_TRACE(i);
            BITMAP* b = Picture(d, i);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->w, CELL);
            EXPECT_EQ(b->h, CELL);
            EXPECT_TRUE(IsMask(b, 0, 0)) << "the corner should be see-through";
            double share = MaskShare(b);
            EXPECT_GT(share, 0.3);
            EXPECT_LT(share, 0.95);
        }
    }
}

// The walk cycles animate and the coins glitter: no two frames of a set are the same picture.
TEST_F(ArtData, WalkFramesAndCoinPhasesAreAllDifferent)
{
    struct Run {
        const char* path;
        int first;
        int count;
    };
    const std::vector<Run> runs = {
        {PLAYER_DATA_PATH, 18, 8},     {RED_ENEMY_DATA_PATH, 1, 8},    {YELLOW_ENEMY_DATA_PATH, 1, 8},
        {GREY_ENEMY_DATA_PATH, 1, 4},  {ITEM_DATA_PATH, 2, 9},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.path);
        DATAFILE* d = Load(run.path);
        ASSERT_NE(d, nullptr);
        for (int a = run.first; a < run.first + run.count; ++a) {
            for (int b = a + 1; b < run.first + run.count; ++b) {
                EXPECT_FALSE(SamePixels(Picture(d, a), Picture(d, b))) << "objects " << a << " and " << b;
            }
        }
    }
}

// The invulnerability overlay lets the figure show through.
TEST_F(ArtData, OverlayIsMostlySeeThrough)
{
    DATAFILE* d = Load(PLAYER_DATA_PATH);
    ASSERT_NE(d, nullptr);
    EXPECT_GT(MaskShare(Picture(d, 28)), 0.8);
}

// The hero is drawn about 24 pixels wide, so he seems to reach walls and ledge edges, and his body
// covers the contact box in every pose, facing either way, so a touch that hurts looks like one.
TEST_F(ArtData, HeroIsWideAndCoversHisContactBox)
{
    Player hero;
    hero.PrepareForGame();
    const int boxLeft = static_cast<int>(hero.boxOffsetX);
    const int boxRight = static_cast<int>(hero.boxOffsetX + hero.width);
    DATAFILE* d = Load(PLAYER_DATA_PATH);
    ASSERT_NE(d, nullptr);
    for (int i : {0, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}) {
        SCOPED_TRACE(i);
        BITMAP* b = Picture(d, i);
        ASSERT_NE(b, nullptr);
        Span s = DrawnColumns(b);
        EXPECT_GE(s.right - s.left + 1, 22);
        EXPECT_LE(s.right - s.left + 1, 26);
        EXPECT_EQ(EmptyColumns(b, boxLeft, boxRight), 0);
        // Mirrored for facing left, the box stays where it is: covered too.
        const int last = CELL - 1;
        EXPECT_EQ(EmptyColumns(b, last - boxRight, last - boxLeft), 0);
        // Centred between the box's centre facing right and facing left, within a pixel.
        double centre = (s.left + s.right) / 2.0;
        EXPECT_NEAR(centre, last / 2.0, 1.0);
    }
}

// Enemies share the hero's box; their drawn bodies span it to within two pixels on each side, in
// either facing, so contact neither looks like a hit from afar nor lets a body pass through.
TEST_F(ArtData, EnemyBodiesSpanTheContactBox)
{
    SpawnEnemy(0, 0, 0, true);
    const int boxLeft = static_cast<int>(enemies[0].boxOffsetX);
    const int boxRight = static_cast<int>(enemies[0].boxOffsetX + enemies[0].width);
    ResetEnemyPool();
    for (const char* path : {RED_ENEMY_DATA_PATH, GREEN_ENEMY_DATA_PATH, YELLOW_ENEMY_DATA_PATH, GREY_ENEMY_DATA_PATH}) {
        SCOPED_TRACE(path);
        DATAFILE* d = Load(path);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i <= 10; ++i) {
            SCOPED_TRACE(i);
            BITMAP* b = Picture(d, i);
            ASSERT_NE(b, nullptr);
            Span s = DrawnColumns(b);
            for (Span facing : {s, Span{CELL - 1 - s.right, CELL - 1 - s.left}}) {
                EXPECT_LE(facing.left, boxLeft + 2);
                EXPECT_GE(facing.right, boxRight - 2);
            }
            EXPECT_LE(EmptyColumns(b, boxLeft + 2, boxRight - 2), 0) << "a gap in the body";
        }
    }
}

TEST_F(ArtData, EveryTilePictureIsACellWithSomethingDrawn)
{
    DATAFILE* d = Load(TILES_DATA_PATH);
    ASSERT_NE(d, nullptr);
    for (int code = 1; code <= 45; ++code) {
        SCOPED_TRACE(code);
        BITMAP* b = Picture(d, code);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->w, CELL);
        EXPECT_EQ(b->h, CELL);
        EXPECT_LT(MaskShare(b), 0.95);
    }
}

// Hazards stand in front of whatever the level puts behind them (the castle's back wall indoors):
// spikes and brambles are see-through around their shapes, lava fills its cells. Springs and
// mushrooms fill their cells below the pad, so set into the ground they never look like a hole, and
// their pad or cap reaches the cell top, where the figure lands.
TEST_F(ArtData, HazardsShowTheBackgroundAndBouncersStandSolid)
{
    DATAFILE* d = Load(TILES_DATA_PATH);
    ASSERT_NE(d, nullptr);
    for (int code : {29, 30, 33}) {
        SCOPED_TRACE(code);
        BITMAP* b = Picture(d, code);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(MaskShare(b), 0.1);
    }
    for (int code : {31, 32}) {
        SCOPED_TRACE(code);
        BITMAP* b = Picture(d, code);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(MaskShare(b), 0.0);
    }
    for (int code : {34, 35}) {
        SCOPED_TRACE(code);
        BITMAP* b = Picture(d, code);
        ASSERT_NE(b, nullptr);
        int seeThroughBelow = 0;
        for (int y = CELL / 2; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                seeThroughBelow += IsMask(b, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(seeThroughBelow, 0);
        int topWidth = 0;
        for (int x = 0; x < CELL; ++x) {
            topWidth += IsMask(b, x, 2) ? 0 : 1;
        }
        EXPECT_GE(topWidth, CELL / 2);
    }
}

// Pictures the game places by fixed numbers, and the backdrop it copies without a mask.
TEST_F(ArtData, ScreenPicturesHaveTheSizesTheScreensAssume)
{
    DATAFILE* iface = Load(INTERFACE_DATA_PATH);
    DATAFILE* menus = Load(MENUS_DATA_PATH);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(menus, nullptr);
    BITMAP* backdrop = Picture(iface, IFACE_BACKGROUND);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_GE(backdrop->w, SCREEN_WIDTH);
    EXPECT_GE(backdrop->h, SCREEN_HEIGHT);
    EXPECT_EQ(MaskShare(backdrop), 0.0) << "the backdrop is copied, so magenta would show";
    EXPECT_EQ(iface[IFACE_FONT].type, DAT_FONT);

    struct Size {
        int index;
        int w;
        int h;
    };
    const std::vector<Size> sizes = {
        {INTRO_PICTURE_2, 226, 34},
        {INTRO_PICTURE_3, SCREEN_WIDTH, SCREEN_HEIGHT},
        {0, SCREEN_WIDTH, SCREEN_HEIGHT},   // continue prompt background
        {16, SCREEN_WIDTH, SCREEN_HEIGHT},  // level-complete picture
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.index);
        BITMAP* b = Picture(menus, s.index);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->w, s.w);
        EXPECT_EQ(b->h, s.h);
    }
    // Both pictures of a menu entry share one size, so the highlight does not shift the words.
    for (int normal : {17, 19, 21, 33, 35}) {
        SCOPED_TRACE(normal);
        BITMAP* a = Picture(menus, normal);
        BITMAP* b = Picture(menus, normal + 1);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->w, b->w);
        EXPECT_EQ(a->h, b->h);
        EXPECT_FALSE(SamePixels(a, b));
    }
}

// The HUD and table fonts draw every character the game prints, in the colour asked for (the HUD's
// grey shadow and the table's row colours depend on it).
TEST_F(ArtData, FontsDrawDigitsAndNames)
{
    DATAFILE* iface = Load(INTERFACE_DATA_PATH);
    DATAFILE* menus = Load(MENUS_DATA_PATH);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(menus, nullptr);
    for (DATAFILE* obj : {&iface[IFACE_FONT], &menus[TABLE_FONT]}) {
        ASSERT_EQ(obj->type, DAT_FONT);
        FONT* f = static_cast<FONT*>(obj->dat);
        BITMAP* canvas = create_bitmap_ex(32, 400, 40);
        clear_to_color(canvas, makecol(0, 0, 0));
        textout_ex(canvas, f, "-0123456789 ______ Zed", 0, 0, makecol(255, 255, 0), -1);
        int yellow = 0;
        int other = 0;
        for (int y = 0; y < canvas->h; ++y) {
            for (int x = 0; x < canvas->w; ++x) {
                int c = getpixel(canvas, x, y);
                bool isYellow = getr(c) == 255 && getg(c) == 255 && getb(c) == 0;
                bool isBlack = getr(c) == 0 && getg(c) == 0 && getb(c) == 0;
                yellow += isYellow ? 1 : 0;
                other += !isYellow && !isBlack ? 1 : 0;
            }
        }
        EXPECT_GT(yellow, 200);
        EXPECT_EQ(other, 0) << "glyph pixels must take the text colour";
        EXPECT_GT(text_length(f, "8"), 0);
        destroy_bitmap(canvas);
    }
    // Two HUD digits fit between the lives icon and the screen's right edge.
    EXPECT_LE(text_length(static_cast<FONT*>(iface[IFACE_FONT].dat), "10"), 27);
}

}  // namespace
