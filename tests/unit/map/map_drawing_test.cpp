// Map drawing into a memory bitmap: the visible window of cells, pictures and their layering,
// the editor's crosses, frames and scroll texts, and the checkpoint box of the play view.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "map/tile_map.h"
#include "support/headless.h"

namespace {

using Rgb = std::tuple<int, int, int>;

// Larger than the 640x480 screen, so that cells drawn past the visible window would show.
constexpr int CANVAS_W = 768;
// With the camera at 0 the cells reach x 671 and y 511, which leaves 96 columns and 64 rows of
// pixels to catch overdraw.
constexpr int CANVAS_H = 576;

// Not black, so that a pixel wrongly painted black can be told from an untouched one.
const Rgb BACKGROUND{1, 2, 3};
const Rgb ORANGE{200, 100, 0};
const Rgb GREEN{50, 200, 50};

// Picture codes of the hand-made tile set.
constexpr std::int32_t PIC_ORANGE = 1;
constexpr std::int32_t PIC_HALF_GREEN = 2;  // top half masked, bottom half green
constexpr std::int32_t PIC_NOT_A_BITMAP = 3;
constexpr std::int32_t PIC_END_MARKER = 4;

// makecol packs for the current colour depth, so colours are kept as triples and turned into
// pixels only once Allegro is running.
int Colour(const Rgb& rgb)
{
    return makecol(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb));
}

// Allegro is started once for the suite, while the bitmaps, the tile set and the map are made anew
// for each test, so a test may change the map freely.
class MapDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartHeadlessAllegro(); }

    void SetUp() override
    {
        canvas = create_bitmap(CANVAS_W, CANVAS_H);
        clear_to_color(canvas, Colour(BACKGROUND));
        // Grey picture at code 0, the code the whole map is filled with. If Draw took 0 for a
        // picture, the background checks would meet grey.
        unused = create_bitmap(32, 32);
        clear_to_color(unused, makecol(90, 90, 90));
        orange = create_bitmap(32, 32);
        clear_to_color(orange, Colour(ORANGE));
        halfGreen = create_bitmap(32, 32);
        clear_to_color(halfGreen, Colour(GREEN));
        // Rows 0 to 15 get the mask colour, which Allegro's masked drawing leaves out; rows 16 to
        // 31 stay green.
        rectfill(halfGreen, 0, 0, 31, 15, bitmap_mask_color(halfGreen));
        // The position in this array is the picture code, so the order must match the PIC_
        // constants. A DAT_END entry closes it, as in any Allegro datafile.
        objects = {
            DATAFILE{unused, DAT_BITMAP, 0, nullptr},
            DATAFILE{orange, DAT_BITMAP, 0, nullptr},
            DATAFILE{halfGreen, DAT_BITMAP, 0, nullptr},
            DATAFILE{&payload, DAT_DATA, 0, nullptr},
            DATAFILE{nullptr, DAT_END, 0, nullptr},
        };
        ASSERT_TRUE(map.AllocateLayers(3, 100, 100));
        ASSERT_TRUE(map.Fill(0));
        map.tileSet.datafile = objects.data();
        // Deliberately above the five objects, so codes from 5 to 99 pass a check against capacity
        // alone and must be stopped by the end marker.
        map.tileSet.capacity = 100;
        // Out of sight unless a test places them.
        map.startX = -1000.0f;
        map.startY = -1000.0f;
        map.checkpointX = -1000.0f;
        map.checkpointY = -1000.0f;
    }

    void TearDown() override
    {
        // Members are destroyed in reverse order after TearDown, objects before map, so the map
        // must let go of the array here.
        map.tileSet.datafile = nullptr;  // hand-made: not for unload_datafile
        destroy_bitmap(canvas);
        destroy_bitmap(unused);
        destroy_bitmap(orange);
        destroy_bitmap(halfGreen);
    }

    // Comparing triples gives readable failures. Values such as 1, 2, 3 come back exactly only at
    // a depth that keeps 8 bits for each channel.
    Rgb At(int x, int y) const
    {
        const int c = getpixel(canvas, x, y);
        return {getr(c), getg(c), getb(c)};
    }

    // A failed ASSERT_TRUE returns from this helper alone; the calling test is marked failed but
    // carries on.
    void PaintLayer(std::int32_t layer, std::int32_t code)
    {
        for (std::int32_t column = 0; column < map.width; ++column) {
            for (std::int32_t row = 0; row < map.height; ++row) {
                ASSERT_TRUE(map.SetTile(layer, column, row, code));
            }
        }
    }

    TileMap map;
    BITMAP* canvas = nullptr;
    BITMAP* unused = nullptr;
    BITMAP* orange = nullptr;
    BITMAP* halfGreen = nullptr;
    // Gives the DAT_DATA entry a non-null address, so it has to be skipped for its type and not
    // for an empty pointer.
    int payload = 0;
    std::vector<DATAFILE> objects;
};

// One canvas pixel and whether a cell should have covered it. Probes come in pairs on either side
// of an edge.
struct Probe {
    int x;
    int y;
    bool drawn;
};

struct WindowCase {
    const char* name;
    std::int32_t cameraX;
    std::int32_t cameraY;
    std::vector<Probe> probes;
};

TEST_F(MapDrawingTest, DrawsOnlyTheVisibleWindowOfCells)
{
    // For the inside case, 1000 is 31 cells and 8 pixels, so drawing starts at -8. Column 51 ends
    // at 51 * 32 - 1000 + 31 = 663 and row 46 at 503.
    const WindowCase cases[] = {
        // Columns 0..20 and rows 0..15: column 20 at 640..671, row 15 at 480..511.
        {"origin", 0, 0, {{0, 0, true}, {671, 10, true}, {672, 10, false}, {10, 511, true}, {10, 512, false}}},
        // Columns 80..99 and rows 85..99 fill the screen exactly; the map ends there.
        {"limits", 2560, 2720, {{639, 10, true}, {640, 10, false}, {10, 479, true}, {10, 480, false}}},
        // Column 0 from x -16; column 20 ends at 655 and column 21 is not visited.
        {"half a cell", 16, 0, {{0, 10, true}, {655, 10, true}, {656, 10, false}, {10, 511, true}, {10, 512, false}}},
        {"inside", 1000, 1000, {{0, 0, true}, {663, 10, true}, {664, 10, false}, {10, 503, true}, {10, 504, false}}},
    };
    PaintLayer(1, PIC_ORANGE);
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Draw leaves pixels without a picture alone, so cells from the case before would
        // otherwise remain.
        clear_to_color(canvas, Colour(BACKGROUND));
        map.camera.x = c.cameraX;
        map.camera.y = c.cameraY;
        ASSERT_TRUE(map.Draw(canvas));
        for (const Probe& p : c.probes) {
            EXPECT_EQ(At(p.x, p.y), p.drawn ? ORANGE : BACKGROUND) << "at " << p.x << "," << p.y;
        }
    }
}

TEST_F(MapDrawingTest, CellsLandAtTheirScreenPositions)
{
    ASSERT_TRUE(map.SetTile(1, 12, 9, PIC_ORANGE));
    map.camera.x = 40;
    map.camera.y = 5;
    ASSERT_TRUE(map.Draw(canvas));
    // The corner is at (344, 283). The probes take two opposite corners of the 32-pixel cell and
    // the pixels just outside its left, right and bottom edges.
    const int x = 12 * 32 - 40;
    const int y = 9 * 32 - 5;
    EXPECT_EQ(At(x, y), ORANGE);
    EXPECT_EQ(At(x + 31, y + 31), ORANGE);
    EXPECT_EQ(At(x - 1, y), BACKGROUND);
    EXPECT_EQ(At(x + 32, y + 31), BACKGROUND);
    EXPECT_EQ(At(x, y + 32), BACKGROUND);
}

TEST_F(MapDrawingTest, UpperPictureLayerCoversTheLowerOneExceptWhereMasked)
{
    ASSERT_TRUE(map.SetTile(1, 1, 1, PIC_ORANGE));
    ASSERT_TRUE(map.SetTile(2, 1, 1, PIC_HALF_GREEN));
    ASSERT_TRUE(map.SetTile(2, 3, 1, PIC_HALF_GREEN));  // nothing under it in layer 1
    ASSERT_TRUE(map.Draw(canvas));
    // Offset 5 falls in the masked half of the upper picture and offset 25 in the green half.
    EXPECT_EQ(At(32 + 10, 32 + 5), ORANGE);
    EXPECT_EQ(At(32 + 10, 32 + 25), GREEN);
    EXPECT_EQ(At(96 + 10, 32 + 5), BACKGROUND);
    EXPECT_EQ(At(96 + 10, 32 + 25), GREEN);
}

TEST_F(MapDrawingTest, PictureCodesWithoutABitmapAreSkipped)
{
    // 50 and 99 are below capacity but past the end marker, where objects has no entry; 100 is the
    // first code at capacity.
    const std::int32_t codes[] = {PIC_NOT_A_BITMAP, PIC_END_MARKER, 50, 99, 100, 5000};
    for (std::int32_t code : codes) {
        SCOPED_TRACE(code);
        clear_to_color(canvas, Colour(BACKGROUND));
        ASSERT_TRUE(map.SetTile(1, 2, 2, code));
        ASSERT_TRUE(map.SetTile(2, 3, 2, PIC_ORANGE));
        EXPECT_TRUE(map.Draw(canvas));
        EXPECT_EQ(At(64 + 10, 64 + 10), BACKGROUND);
        EXPECT_EQ(At(96 + 10, 64 + 10), ORANGE);  // the rest of the map still drawn
    }
    // Without a tile set Draw still succeeds, and the orange cell left from the loop stays blank.
    map.tileSet.datafile = nullptr;
    clear_to_color(canvas, Colour(BACKGROUND));
    EXPECT_TRUE(map.Draw(canvas));
    EXPECT_EQ(At(96 + 10, 64 + 10), BACKGROUND);
}

TEST_F(MapDrawingTest, EditorViewCrossesEachTypeInItsColour)
{
    // 5 and 1000 stand for types without a colour of their own, which share magenta.
    const std::pair<std::int32_t, Rgb> cases[] = {
        {TILE_SOLID, {255, 255, 255}}, {TILE_HURT, {255, 0, 0}},   {TILE_BOUNCE, {255, 255, 0}},
        {TILE_EXIT, {0, 255, 255}},    {5, {255, 0, 255}},         {1000, {255, 0, 255}},
    };
    map.editorView = true;
    for (const auto& [type, colour] : cases) {
        SCOPED_TRACE(type);
        clear_to_color(canvas, Colour(BACKGROUND));
        ASSERT_TRUE(map.SetType(2, 2, type));
        ASSERT_TRUE(map.Draw(canvas));
        const int x = 64;
        const int y = 64;
        EXPECT_EQ(At(x, y), colour);
        EXPECT_EQ(At(x + 31, y + 31), colour);
        EXPECT_EQ(At(x + 31, y), colour);
        EXPECT_EQ(At(x, y + 31), colour);
        // The second diagonal has offsets that add up to 31, as 10 + 21 do. The next probe, (5,
        // 10), is on neither diagonal and must stay clear.
        EXPECT_EQ(At(x + 10, y + 21), colour);
        EXPECT_EQ(At(x + 5, y + 10), BACKGROUND);
        EXPECT_EQ(At(x + 32, y + 32), BACKGROUND);
    }
}

TEST_F(MapDrawingTest, CrossSitsOverThePicturesAndOnlyInTheEditor)
{
    ASSERT_TRUE(map.SetType(3, 3, TILE_SOLID));
    ASSERT_TRUE(map.SetTile(1, 3, 3, PIC_HALF_GREEN));
    ASSERT_TRUE(map.SetTile(2, 3, 3, PIC_ORANGE));
    ASSERT_TRUE(map.SetType(5, 3, TILE_HURT));  // a type without pictures
    map.editorView = true;
    ASSERT_TRUE(map.Draw(canvas));
    // Offset (20, 20) is on the cross and (5, 20) beside it, which shows that the cross covers
    // just its lines and leaves the picture visible.
    EXPECT_EQ(At(96 + 20, 96 + 20), Rgb(255, 255, 255));
    EXPECT_EQ(At(96 + 5, 96 + 20), ORANGE);
    EXPECT_EQ(At(160 + 20, 96 + 20), Rgb(255, 0, 0));

    clear_to_color(canvas, Colour(BACKGROUND));
    map.editorView = false;
    ASSERT_TRUE(map.Draw(canvas));
    EXPECT_EQ(At(96 + 20, 96 + 20), ORANGE);
    EXPECT_EQ(At(160 + 20, 96 + 20), BACKGROUND);
}

// Colours from the rim inwards: three rings one pixel wide, then the fill. The inner ring matches
// the outer one before the checkpoint is reached and the middle one afterwards.
struct BoxCase {
    bool reached;
    Rgb fill;
    Rgb outer;
    Rgb middle;
    Rgb inner;
};

TEST_F(MapDrawingTest, PlayViewShowsTheCheckpointBoxBlueThenGreen)
{
    const BoxCase cases[] = {
        {false, {0, 0, 96}, {0, 0, 128}, {0, 0, 255}, {0, 0, 128}},
        {true, {0, 96, 0}, {0, 128, 0}, {0, 255, 0}, {0, 255, 0}},
    };
    map.camera.x = 32;
    map.camera.y = 8;
    // Fractions are dropped after the camera is taken off: the box's corner lands at (200, 100).
    map.checkpointX = 232.7f;
    map.checkpointY = 108.2f;
    // Taking off the camera puts the start at (268, 292). A frame there would have its left edge
    // at x 268 from y 292 to 324, which the last probe of the loop would hit.
    map.startX = 300.0f;
    map.startY = 300.0f;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.reached);
        clear_to_color(canvas, Colour(BACKGROUND));
        map.checkpointReached = c.reached;
        ASSERT_TRUE(map.Draw(canvas));
        EXPECT_EQ(At(216, 116), c.fill);
        EXPECT_EQ(At(200, 116), c.outer);
        EXPECT_EQ(At(232, 116), c.outer);
        EXPECT_EQ(At(216, 132), c.outer);
        EXPECT_EQ(At(201, 116), c.middle);
        EXPECT_EQ(At(231, 116), c.middle);
        EXPECT_EQ(At(202, 116), c.inner);
        EXPECT_EQ(At(230, 116), c.inner);
        // The box spans x 200 to 232, 33 pixels, so 199 and 233 are the first ones outside.
        EXPECT_EQ(At(199, 116), BACKGROUND);
        EXPECT_EQ(At(233, 116), BACKGROUND);
        // The start is never marked in play.
        EXPECT_EQ(At(300 - 32, 310), BACKGROUND);
    }
}

// worldX and worldY hold canvas positions with the camera already taken off: the start at 332 less
// 32 gives 300, the checkpoint at 432 gives 400.
struct FrameCase {
    const char* name;
    float worldX;
    float worldY;
    Rgb outer;
    Rgb middle;
};

TEST_F(MapDrawingTest, EditorViewFramesTheStartAndTheCheckpoint)
{
    map.editorView = true;
    map.camera.x = 32;
    map.camera.y = 0;
    map.startX = 332.0f;
    map.startY = 200.0f;
    map.checkpointX = 432.0f;
    map.checkpointY = 200.0f;
    map.checkpointReached = true;  // the editor shows the frame whatever the flag says
    ASSERT_TRUE(map.Draw(canvas));
    const FrameCase cases[] = {
        {"start", 300.0f, 200.0f, {0, 128, 0}, {0, 255, 0}},
        {"checkpoint", 400.0f, 200.0f, {128, 0, 0}, {255, 0, 0}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int x = static_cast<int>(c.worldX);
        const int y = static_cast<int>(c.worldY);
        EXPECT_EQ(At(x, y + 16), c.outer);
        EXPECT_EQ(At(x + 1, y + 16), c.middle);
        EXPECT_EQ(At(x + 2, y + 16), c.outer);
        EXPECT_EQ(At(x + 32, y + 16), c.outer);
        EXPECT_EQ(At(x + 31, y + 16), c.middle);
        EXPECT_EQ(At(x + 30, y + 16), c.outer);
        EXPECT_EQ(At(x + 16, y + 16), BACKGROUND);  // a frame, not a box
        EXPECT_EQ(At(x + 16, y), c.outer);
        EXPECT_EQ(At(x + 16, y + 32), c.outer);
    }
}

TEST_F(MapDrawingTest, EditorViewPrintsTheScrollFigures)
{
    // Unequal sides, so that swapped width and height would show in the text. The comparison also
    // relies on a newly allocated grid drawing no pictures.
    ASSERT_TRUE(map.AllocateLayers(3, 120, 90));
    map.editorView = true;
    map.camera.x = 330;
    map.camera.y = 70;
    ASSERT_TRUE(map.Draw(canvas));

    // Made after the last ASSERT, which would return early and leak the bitmap.
    BITMAP* expected = create_bitmap(CANVAS_W, CANVAS_H);
    clear_to_color(expected, Colour(BACKGROUND));
    const int white = makecol(255, 255, 255);
    // Scroll figures are whole cells: 330 / 32 = 10 and 70 / 32 = 2. The third line is the screen
    // in cells, 640 / 32 by 480 / 32. Background -1 keeps the text transparent.
    textout_ex(expected, font, "ScrollX - 10 / 120", 0, 15, white, -1);
    textout_ex(expected, font, "ScrollY - 2 / 90", 0, 30, white, -1);
    textout_ex(expected, font, "NumTiles# - 20 / 15", 0, 45, white, -1);
    int differing = 0;
    // This corner holds all three lines, the last starting at y 45. Differences are counted so
    // that a mismatch gives one failure and not thousands.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 320; ++x) {
            differing += getpixel(expected, x, y) != getpixel(canvas, x, y) ? 1 : 0;
        }
    }
    destroy_bitmap(expected);
    EXPECT_EQ(differing, 0);
}

TEST_F(MapDrawingTest, NoGridDrawsNothing)
{
    map.editorView = true;
    // Puts the checkpoint in view with the editor on, so a frame or text drawn despite the missing
    // grid would change the canvas.
    map.checkpointX = 100.0f;
    map.checkpointY = 100.0f;
    ASSERT_TRUE(map.FreeLayers());
    BITMAP* before = create_bitmap(CANVAS_W, CANVAS_H);
    blit(canvas, before, 0, 0, 0, 0, CANVAS_W, CANVAS_H);
    // EXPECT and not ASSERT, so that the copy is still destroyed when a check fails.
    EXPECT_FALSE(map.Draw(canvas));
    map.editorView = false;
    EXPECT_FALSE(map.Draw(canvas));
    int differing = 0;
    for (int y = 0; y < CANVAS_H; ++y) {
        for (int x = 0; x < CANVAS_W; ++x) {
            differing += getpixel(before, x, y) != getpixel(canvas, x, y) ? 1 : 0;
        }
    }
    destroy_bitmap(before);
    EXPECT_EQ(differing, 0);
}

TEST_F(MapDrawingTest, AbsurdPositionsFromALevelFileStayOffTheBitmap)
{
    // Finite floats, but far outside the range of int, where a plain conversion is undefined in
    // C++. NaN and infinity below have the same problem, so positions need checking before they
    // become pixels.
    map.checkpointX = 3.0e38f;
    map.checkpointY = -3.0e38f;
    EXPECT_TRUE(map.Draw(canvas));
    // The checkpoint keeps its huge values, so this second pass meets both bad positions at once.
    map.editorView = true;
    map.startX = std::numeric_limits<float>::quiet_NaN();
    map.startY = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(map.Draw(canvas));
    EXPECT_EQ(At(CANVAS_W / 2, CANVAS_H / 2), BACKGROUND);
}

}  // namespace
