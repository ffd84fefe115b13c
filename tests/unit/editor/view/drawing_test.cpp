// An editor frame in a memory bitmap: background, map overlay, actors with kind numbers and
// facing marks, and the status lines of each layer.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "platform/files/datafiles.h"
#include "editor/editor.h"
#include "editor/model/state.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/tiny_sprites.h"

namespace {

// Compares channel by channel, so two pixel values that differ only in bits outside red, green and
// blue count as the same colour. The tests use it instead of comparing raw getpixel results.
bool SameColour(int a, int b)
{
    return getr(a) == getr(b) && getg(a) == getg(b) && getb(a) == getb(b);
}

// Each test places actors or cells in the shared tileMap and actor pools, calls Draw to render one
// editor frame into memory, and then probes single pixels through At. The tests rely on a camera
// at (0, 0) unless they move it, so world and screen positions agree until then.
class EditorDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartHeadlessAllegro(); }

    void SetUp() override
    {
        ClearInput();
        // The editor is initialised first, so the camera, markers and selections assigned below
        // are the ones in force when a frame is drawn.
        ASSERT_TRUE(DoEditInit());
        tileMap.UnloadTiles();  // the frame should not depend on the shipped pictures
        tileMap.camera.x = 0;
        tileMap.camera.y = 0;
        // At world x -1000 the start and the checkpoint lie far left of any view used here (the
        // camera stays at 0 or 32), so their marks cannot land on a probed pixel.
        tileMap.startX = -1000.0f;
        tileMap.checkpointX = -1000.0f;
        editLayer = 1;
        selectedTile = 1;
        frame = create_bitmap(640, 480);
        reference = create_bitmap(640, 480);
    }

    void TearDown() override
    {
        destroy_bitmap(frame);
        destroy_bitmap(reference);
        // These pointers come from a TinySprites object local to the test body, which is already
        // destroyed when TearDown runs. They are therefore cleared and not unloaded, and must not
        // be left pointing at it for the next test.
        redEnemyData = nullptr;
        itemData = nullptr;
        // The pools are global, so actors spawned by one test would otherwise show up in the next
        // one's frame.
        ResetEnemyPool();
        ResetItemPool();
    }

    // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on to its own
    // checks and any clean-up after the call.
    void Draw() { ASSERT_TRUE(DoEditGraphics(frame)); }

    int At(int x, int y) const { return getpixel(frame, x, y); }

    // Every pixel of the text as textout draws it at (x, y) is red in the frame.
    void ExpectRedText(const char* text, int x, int y)
    {
        // The text is drawn alone on black with the same font, and background -1 leaves the gaps
        // between strokes unpainted. Only pixels inked here are then looked up in the frame, since
        // sprites may show through the gaps there. The previous content of reference is lost.
        clear_to_color(reference, makecol(0, 0, 0));
        textout_ex(reference, font, text, x, y, makecol(255, 0, 0), -1);
        int inked = 0;
        for (int py = y; py < y + text_height(font); ++py) {
            for (int px = x; px < x + text_length(font, text); ++px) {
                if (getr(getpixel(reference, px, py)) == 255) {
                    ++inked;
                    ASSERT_TRUE(SameColour(At(px, py), makecol(255, 0, 0))) << text << " at " << px << "," << py;
                }
            }
        }
        // Without this, a text that inked no pixel at all would pass with nothing compared.
        EXPECT_GT(inked, 0);
    }

    BITMAP* frame = nullptr;
    BITMAP* reference = nullptr;
};

TEST_F(EditorDrawingTest, TheMapShowsInItsEditorViewOverTheBackground)
{
    // Cell (2, 1) starts at world (64, 32). With the camera at x 32 it covers screen x 32 to 63
    // from y 32 down, so the two red probes below are its top left and top right corners.
    tileMap.SetType(2, 1, TILE_HURT);
    tileMap.camera.x = 32;
    Draw();
    EXPECT_TRUE(SameColour(At(300, 300), makecol(0, 32, 196)));
    EXPECT_TRUE(SameColour(At(32, 32), makecol(255, 0, 0))) << "the hurt cross of cell (2, 1)";
    EXPECT_TRUE(SameColour(At(63, 32), makecol(255, 0, 0)));
}

TEST_F(EditorDrawingTest, StatusLinesNameTheLayerAndTheSelection)
{
    const struct {
        std::int32_t layer;
        std::int32_t selection;
        bool facingRight;
        std::vector<std::string> lines;
    } cases[] = {
        {TYPE_LAYER, 3, true, {"Layer: Tile Type", "Type: 3"}},
        {1, 45, true, {"Layer: 1", "Tile: 45"}},
        {2, 7, true, {"Layer: 2", "Tile: 7"}},
        {EDIT_ENEMIES, 13, false, {"Layer: Enemys", "Enemy: 13 smartrun slow", "Facing: Left"}},
        {EDIT_ENEMIES, 0, true, {"Layer: Enemys", "Enemy: 0 run slow", "Facing: Right"}},
        {EDIT_ITEMS, 1, true, {"Layer: Items", "Item: 1 extra life"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[1]);
        editLayer = c.layer;
        // All four selections get the same number, so the text can only be right if the line is
        // built for the layer being edited.
        selectedType = selectedTile = selectedEnemyKind = selectedItemKind = c.selection;
        placeFacingRight = c.facingRight;
        Draw();
        // The reference starts in the frame's background colour, so the comparison also fails on a
        // line too many, such as a facing line outside the enemy layer, or on text left from the
        // case before, as the frame is reused.
        clear_to_color(reference, makecol(0, 32, 196));
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Lines end at x 635 and start at rows 0, 10 and 20, so three of them fill exactly the
            // 30 rows compared.
            textout_right_ex(reference, font, c.lines[i].c_str(), 640 - 5, static_cast<int>(i) * 10,
                             makecol(255, 255, 255), -1);
        }
        // The right half of the top 30 rows holds the status lines and nothing else.
        int differences = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 320; x < 640; ++x) {
                differences += SameColour(At(x, y), getpixel(reference, x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(EditorDrawingTest, EnemiesShowTheirKindAndAFacingMark)
{
    TinySprites sprites(12);
    redEnemyData = sprites.Datafile();
    // Scrolling both axes shows that number, mark and sprite all follow the camera: world (96, 64)
    // becomes screen (64, 32).
    tileMap.camera.x = 32;
    tileMap.camera.y = 32;
    SpawnEnemy(96.0f, 64.0f, 12, true);    // screen (64, 32); box 15 by 30, so the mark is at y 47
    SpawnEnemy(296.0f, 64.0f, 10, false);  // screen (264, 32)
    Draw();

    ExpectRedText("12", 64, 32);
    ExpectRedText("10", 264, 32);
    const int red = makecol(255, 0, 0);
    // Facing right: from the centre (71.5) to the right edge (79).
    EXPECT_TRUE(SameColour(At(72, 47), red));
    EXPECT_TRUE(SameColour(At(79, 47), red));
    // The centre 71.5 falls between two pixels, so pixel 71 is left unchecked; 70 is clearly
    // before the mark and 80 is one past the box.
    EXPECT_FALSE(SameColour(At(70, 47), red));
    EXPECT_FALSE(SameColour(At(80, 47), red));
    // Facing left: from the left edge (264) to the centre (271.5).
    EXPECT_TRUE(SameColour(At(264, 47), red));
    EXPECT_TRUE(SameColour(At(271, 47), red));
    // Pixel 272 is left open for the same reason: the centre is 271.5.
    EXPECT_FALSE(SameColour(At(273, 47), red));
    // The sprite itself, mirrored for the one facing left.
    EXPECT_TRUE(SameColour(At(66, 60), TinySpriteColour(0)));
    EXPECT_TRUE(SameColour(At(294, 60), TinySpriteColour(0)));
    // Offset 2 from the left is coloured in the unmirrored picture (66 - 64) but shows background
    // here (266 - 264), while offset 30 is coloured. A picture drawn unmirrored would fail at this
    // pixel.
    EXPECT_TRUE(SameColour(At(266, 60), makecol(0, 32, 196)));
}

TEST_F(EditorDrawingTest, ItemsShowTheirKindAndRemovedActorsNothing)
{
    TinySprites sprites(12);
    itemData = sprites.Datafile();
    SpawnItem(128.0f, 96.0f, 1);
    SpawnItem(320.0f, 96.0f, 2);
    SpawnEnemy(400.0f, 96.0f, 5, true);
    // Removal goes by pool index: the item of kind 1 took slot 0 and the one of kind 2 slot 1, so
    // the item at x 320 goes and the one at x 128 stays.
    RemoveItem(1);
    RemoveEnemy(0);
    Draw();
    ExpectRedText("1", 128, 96);
    EXPECT_TRUE(SameColour(At(150, 120), TinySpriteColour(1))) << "items never face right: mirrored";
    // Row 15 is where an enemy's facing mark would run, halfway down a box 30 high.
    EXPECT_FALSE(SameColour(At(128, 96 + 15), makecol(255, 0, 0))) << "items have no facing mark";
    // The block from x 320 to 431 spans both removed actors, the item at 320 and the enemy at 400,
    // and must be bare background: no sprite, number or mark.
    for (int y = 96; y < 128; ++y) {
        for (int x = 320; x < 432; ++x) {
            ASSERT_TRUE(SameColour(At(x, y), makecol(0, 32, 196))) << x << "," << y;
        }
    }
}

TEST_F(EditorDrawingTest, ThePointerIsDrawnIntoTheFrameAtTheMouseLessItsFocus)
{
    BITMAP* pointer = create_bitmap(4, 4);
    clear_to_color(pointer, makecol(250, 250, 10));
    // One corner takes the mask colour, so the test can tell a masked draw from a plain copy.
    putpixel(pointer, 3, 3, bitmap_mask_color(pointer));
    BITMAP* savedSprite = mouse_sprite;
    const int savedFocus[2] = {mouse_x_focus, mouse_y_focus};
    mouse_sprite = pointer;
    mouse_x_focus = 1;
    mouse_y_focus = 2;
    mouse_x = 300;
    mouse_y = 200;
    Draw();
    // Allegro's pointer globals are restored before the bitmap is destroyed, so mouse_sprite never
    // refers to freed memory, and before the checks, so a failure cannot skip it.
    mouse_sprite = savedSprite;
    mouse_x_focus = savedFocus[0];
    mouse_y_focus = savedFocus[1];
    destroy_bitmap(pointer);

    // The top left corner is the mouse less the focus: (300 - 1, 200 - 2) = (299, 198). The 4 by 4
    // picture then ends at (302, 201), its masked corner, and x 298 and 303 lie just outside.
    EXPECT_TRUE(SameColour(At(299, 198), makecol(250, 250, 10)));
    EXPECT_TRUE(SameColour(At(301, 200), makecol(250, 250, 10)));
    EXPECT_TRUE(SameColour(At(302, 201), makecol(0, 32, 196))) << "masked";
    EXPECT_TRUE(SameColour(At(298, 198), makecol(0, 32, 196)));
    EXPECT_TRUE(SameColour(At(303, 198), makecol(0, 32, 196)));
}

}  // namespace
