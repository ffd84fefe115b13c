// The editor's view: the cell under the pointer and what a click paints, selects and pastes at
// each zoom, zooming about the pointer, the wheel and the middle button's drag at the map's edges,
// hiding and dimming layers (what is drawn changes, what is saved does not), the map drawn at 1x
// as the map's own editor view draws it, and the brush and dimming kept in the settings file.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "actors/level_actors.h"
#include "editor/input/region_input.h"
#include "editor/view/layer_view.h"
#include "editor/view/map_view.h"
#include "editor/view/view_zoom.h"
#include "unit/editor/editor_fixture.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

// Tests drive the editor through simulated keys, mouse and wheel, with a Tick for each input state
// it must notice, and then read the shared tileMap, viewZoom and layer flags. Drawing tests render
// two 640 by 480 frames and compare them pixel by pixel. The expected numbers rest on a map of 100
// by 100 cells of 32 pixels, so 3200 pixels each way, and on a zoom of n showing n world pixels
// per screen pixel.
class EditorViewTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the bitmaps exist only within
        // its lifetime.
        EditorTest::SetUp();
        frame = create_bitmap(640, 480);
        reference = create_bitmap(640, 480);
    }

    void TearDown() override
    {
        destroy_bitmap(frame);
        destroy_bitmap(reference);
        EditorTest::TearDown();
    }

    // Counts over the whole map, so a test notices a cell painted in the wrong place as well as a
    // missing one.
    static int TypedCells()
    {
        int count = 0;
        for (std::int32_t column = 0; column < tileMap.width; ++column) {
            for (std::int32_t row = 0; row < tileMap.height; ++row) {
                count += tileMap.GetType(column, row) != TILE_EMPTY ? 1 : 0;
            }
        }
        return count;
    }

    // Positive turns are wheel up. The held keys go down before the Tick that sees mouse_z change
    // and come up after it, since the editor reads the modifier and the wheel together. mouse_z is
    // a running position, so turns are added to it.
    static void Wheel(int turns, std::initializer_list<int> held = {})
    {
        Hold(held);
        mouse_z += turns;
        Tick();
        Release(held);
    }

    BITMAP* frame = nullptr;
    BITMAP* reference = nullptr;
};

TEST_F(EditorViewTest, AClickPaintsTheCellUnderThePointerAtEachZoom)
{
    // The cell is (camera + pointer * zoom) / 32, rounded down. At zoom 2, x 100 gives (64 + 200)
    // / 32 = 8 and y 50 gives (32 + 100) / 32 = 4. At zoom 8, x 399 gives 3192 / 32 = 99, the last
    // column, while x 400 gives exactly 100, the first one outside.
    const struct {
        int zoom;
        std::int32_t cameraX;
        std::int32_t cameraY;
        int x;
        int y;
        std::int32_t column;  // -1: outside the map, nothing painted
        std::int32_t row;
    } cases[] = {
        {1, 64, 0, 100, 50, 5, 1},
        {2, 64, 32, 100, 50, 8, 4},
        {4, 0, 0, 639, 479, 79, 59},
        {8, 0, 0, 399, 399, 99, 99},
        {8, 0, 0, 400, 100, -1, -1},
        {8, 0, 0, 100, 400, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "1/" << c.zoom << " at " << c.x << "," << c.y);
        // Each case needs a map without the cell painted by the case before, or the count of 1
        // below would fail. Zoom and camera are set afterwards so that the case's own values
        // apply.
        ASSERT_TRUE(DoEditInit());
        editLayer = TYPE_LAYER;
        viewZoom = c.zoom;
        tileMap.camera.x = c.cameraX;
        tileMap.camera.y = c.cameraY;
        Click(c.x, c.y);
        if (c.column < 0) {
            EXPECT_EQ(TypedCells(), 0) << "a cell outside the map takes no edit";
            continue;
        }
        EXPECT_EQ(TypedCells(), 1);
        EXPECT_EQ(tileMap.GetType(c.column, c.row), selectedType);
        EXPECT_EQ(tileMap.camera.x, c.cameraX) << "the view stays";
    }
}

TEST_F(EditorViewTest, ASelectionAndItsPasteFollowTheCellsThroughTheZoom)
{
    for (const int zoom : {1, 2, 4, 8}) {
        SCOPED_TRACE(zoom);
        ASSERT_TRUE(DoEditInit());
        // Drops the selection made at the previous zoom, which has the same corners and could
        // otherwise satisfy the checks below.
        DropRegionState();
        viewZoom = zoom;
        // The marked cell is one right and one down of the selection's corner (2, 1), so a paste
        // at (10, 8) must put it at (11, 9). A paste anchored to another cell would miss it.
        tileMap.SetTile(1, 3, 2, 9);
        // A cell's size on screen: 32, 16, 8 or 4 pixels. The pointer positions below are
        // multiples of it, which holds only with the camera at the map's origin.
        const int cell = TILE_SIZE / zoom;
        // Shift and a drag from cell (2, 1) to cell (4, 3), then a copy pasted at cell (10, 8).
        Hold({KEY_LSHIFT});
        // The drag runs from just inside the first cell to the last pixel of the last one; at zoom
        // 2 that is (33, 17) to (79, 63). Rounding errors at a cell's far edge would therefore
        // change the selection.
        Mouse(2 * cell + 1, 1 * cell + 1, 1);
        Tick();
        // Shift is needed only to start the selection; the drag must carry on without it.
        Release({KEY_LSHIFT});
        Mouse(4 * cell + cell - 1, 3 * cell + cell - 1, 1);
        Tick();
        Mouse(4 * cell + cell - 1, 3 * cell + cell - 1, 0);
        Tick();
        ASSERT_TRUE(regionState.hasSelection);
        EXPECT_EQ(regionState.selection.left, 2);
        EXPECT_EQ(regionState.selection.top, 1);
        EXPECT_EQ(regionState.selection.right, 4);
        EXPECT_EQ(regionState.selection.bottom, 3);
        Press({KEY_LCONTROL, KEY_C});
        Press({KEY_LCONTROL, KEY_V});
        Click(10 * cell + 1, 8 * cell + 1);
        EXPECT_EQ(tileMap.GetCode(1, 11, 9), 9) << "the copied picture one cell right and down of the corner";
    }
}

TEST_F(EditorViewTest, ZoomingKeepsTheWorldPointUnderThePointerAsFarAsTheLimitsAllow)
{
    tileMap.camera.x = 1000;
    tileMap.camera.y = 1000;
    Mouse(320, 240);
    Wheel(-1, {KEY_LCONTROL});
    EXPECT_EQ(viewZoom, 2);
    // The world point under the pointer stays put when the new camera is camera + pointer * old
    // zoom - pointer * new zoom: 1000 + 320 - 640 = 680, and 760 for y.
    EXPECT_EQ(tileMap.camera.x, 1000 + 320 - 640);
    EXPECT_EQ(tileMap.camera.y, 1000 + 240 - 480);
    Wheel(-1, {KEY_LCONTROL});
    EXPECT_EQ(viewZoom, 4);
    // The same rule from 680 and 760 gives 40 and 280, both still within the limits at this zoom.
    EXPECT_EQ(tileMap.camera.x, 680 + 320 * 2 - 320 * 4);
    EXPECT_EQ(tileMap.camera.y, 760 + 240 * 2 - 240 * 4);
    Wheel(-1, {KEY_LCONTROL});
    // Unclamped, x would be 40 + 320 * 4 - 320 * 8 = -1240. At zoom 8 the view spans 5120 by 3840
    // world pixels, more than the map's 3200, so both axes are held at 0.
    EXPECT_EQ(tileMap.camera.x, 0) << "clamped: the map is narrower than the view";
    EXPECT_EQ(tileMap.camera.y, 0);
    Wheel(-1, {KEY_LCONTROL});
    EXPECT_EQ(viewZoom, 8) << "1/8 is the last step";
    Press({KEY_EQUALS});
    EXPECT_EQ(viewZoom, 4);
    Press({KEY_MINUS_PAD});
    EXPECT_EQ(viewZoom, 8);
    // Three turns arriving in one Tick count as three steps: 8 to 4 to 2 to 1.
    Wheel(3, {KEY_RCONTROL});
    EXPECT_EQ(viewZoom, 1);
    Wheel(1, {KEY_RCONTROL});
    EXPECT_EQ(viewZoom, 1) << "1x is the first step";
}

TEST_F(EditorViewTest, TheWheelAndTheMiddleDragMoveTheViewEachAxisClampedToItsLimits)
{
    // One wheel turn moves the view by 96 screen pixels, times the zoom in world pixels: 384 at
    // 1/4. The far limit is 3200 less the visible span. At 1/2, 2200 + 192 = 2392 is cut to 3200 -
    // 960 = 2240; at 1x the limits are 2560 and 2720.
    const struct {
        const char* what;
        int zoom;
        std::int32_t fromX;
        std::int32_t fromY;
        std::function<void()> act;
        std::int32_t toX;
        std::int32_t toY;
    } cases[] = {
        {"wheel up near the top", 1, 500, 50, [] { Wheel(1); }, 500, 0},
        {"wheel down", 1, 500, 50, [] { Wheel(-1); }, 500, 50 + 96},
        {"wheel down at 1/2, past the bottom", 2, 0, 2200, [] { Wheel(-1); }, 0, 3200 - 960},
        {"Shift and the wheel down near the right", 1, 2500, 100, [] { Wheel(-1, {KEY_LSHIFT}); }, 2560, 100},
        {"Shift and the wheel up at 1/4", 4, 600, 0, [] { Wheel(1, {KEY_RSHIFT}); }, 600 - 384, 0},
        {"middle drag up-left past both limits", 1, 2500, 2700,
         [] {
             // Value 4 is the middle button's bit in mouse_b. The first Tick sets where the drag
             // starts, the second moves the view, and the third sees the release, so that the drag
             // does not run on into the next case.
             Mouse(300, 300, 4);
             Tick();
             Mouse(100, 100, 4);
             Tick();
             Mouse(100, 100, 0);
             Tick();
         },
         2560, 2720},
        {"middle drag right at 1/2, one axis at its limit", 2, 100, 0,
         [] {
             // The map follows the pointer, so the camera moves the other way, doubled at 1/2: 40
             // right gives 100 - 80 = 20, and 20 up gives 0 + 40 = 40.
             Mouse(300, 300, 4);
             Tick();
             Mouse(340, 280, 4);
             Tick();
             Mouse(340, 280, 0);
             Tick();
         },
         20, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewZoom = c.zoom;
        tileMap.camera.x = c.fromX;
        tileMap.camera.y = c.fromY;
        c.act();
        EXPECT_EQ(tileMap.camera.x, c.toX);
        EXPECT_EQ(tileMap.camera.y, c.toY);
    }
}

TEST_F(EditorViewTest, AtOneXWithEveryLayerShownTheMapIsDrawnAsTheMapDrawsItsEditorView)
{
    // 30 by 20 cells are more than the view reaches: from camera (37, 13) it shows columns 1 to 21
    // and rows 0 to 15. The formulas mix all five types, give layer 1 a picture in each cell, and
    // fill one layer 2 cell in three, so layer 1 also shows uncovered.
    for (std::int32_t column = 0; column < 30; ++column) {
        for (std::int32_t row = 0; row < 20; ++row) {
            tileMap.SetType(column, row, (column + row) % 5);
            tileMap.SetTile(1, column, row, 1 + (column * 3 + row) % LAST_TILE_PICTURE);
            tileMap.SetTile(2, column, row, (column + row) % 3 == 0 ? 1 + row % LAST_TILE_PICTURE : 0);
        }
    }
    // The start lands at screen (27, 83) and the checkpoint at (263, 187), so both marks are part
    // of the comparison.
    tileMap.startX = 64.0f;
    tileMap.startY = 96.0f;
    tileMap.checkpointX = 300.0f;
    tileMap.checkpointY = 200.0f;
    // Neither offset is a multiple of 32, so cells cut by the frame's edges are compared too.
    tileMap.camera.x = 37;
    tileMap.camera.y = 13;
    // Both bitmaps start from the same colour, so pixels that neither drawing touches agree.
    clear_to_color(frame, makecol(0, 32, 196));
    DrawEditorMap(frame);
    clear_to_color(reference, makecol(0, 32, 196));
    tileMap.Draw(reference);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(getpixel(frame, x, y), getpixel(reference, x, y)) << x << "," << y;
        }
    }
}

TEST_F(EditorViewTest, HidingALayerChangesWhatIsDrawnAndNothingThatIsSaved)
{
    // One cell of each layer, apart on row 5, clear of the readouts: a cross at column 2, pictures
    // at 4 and 6, an enemy's kind number at 8 and an item's at 10.
    tileMap.SetType(2, 5, TILE_SOLID);
    tileMap.SetTile(1, 4, 5, 5);
    tileMap.SetTile(2, 6, 5, 9);
    SpawnEnemy(8.0f * TILE_SIZE, 5.0f * TILE_SIZE, 3, true);
    SpawnItem(10.0f * TILE_SIZE, 5.0f * TILE_SIZE, 1);
    // Keeps the pointer, and anything drawn about it, away from row 5, which covers y 160 to 191.
    Mouse(600, 440);
    const TempFolder folder("hidden-layers");
    ASSERT_TRUE(SaveLevelFile((folder.Path() + "/shown.map").c_str()));
    ASSERT_TRUE(DoEditGraphics(frame));
    // The frame with all layers shown is kept as the reference, because frame is drawn over on
    // each pass.
    blit(frame, reference, 0, 0, 0, 0, 640, 480);
    // keys and cellX are both indexed by shown layer, in the same order as layerHidden: types,
    // layer 1, layer 2, enemies, items. A new layer needs an entry in each and a cell of its own
    // on the row.
    const int keys[] = {KEY_3, KEY_4, KEY_5, KEY_6, KEY_7};
    const int cellX[] = {2, 4, 6, 8, 10};
    const auto cellDiffers = [&](int cell) {
        int differing = 0;
        for (int y = 5 * TILE_SIZE; y < 6 * TILE_SIZE; ++y) {
            for (int x = cell * TILE_SIZE; x < (cell + 1) * TILE_SIZE; ++x) {
                differing += getpixel(frame, x, y) != getpixel(reference, x, y) ? 1 : 0;
            }
        }
        return differing;
    };
    for (int layer = 0; layer < SHOWN_LAYER_COUNT; ++layer) {
        SCOPED_TRACE(layer);
        Press({keys[layer]});
        ASSERT_TRUE(layerHidden[layer]);
        ASSERT_TRUE(DoEditGraphics(frame));
        for (int other = 0; other < SHOWN_LAYER_COUNT; ++other) {
            if (other == layer) {
                EXPECT_GT(cellDiffers(cellX[other]), 0) << "the hidden layer is not drawn";
            } else {
                EXPECT_EQ(cellDiffers(cellX[other]), 0) << "layer " << other << " is drawn as before";
            }
        }
        ASSERT_TRUE(SaveLevelFile((folder.Path() + "/hidden.map").c_str()));
        EXPECT_EQ(ReadFileBytes(folder.Path() + "/hidden.map"), ReadFileBytes(folder.Path() + "/shown.map"));
        // The second press shows the layer again; otherwise the next pass would have two hidden
        // and find a cell changed that should match.
        Press({keys[layer]});
        EXPECT_FALSE(layerHidden[layer]);
    }
    EXPECT_FALSE(editHistory.IsDirty()) << "showing and hiding is no edit";
}

TEST_F(EditorViewTest, DimmingDrawsTheOtherLayersFainterAndTheEditedOneAsItIs)
{
    tileMap.SetTile(1, 4, 2, 5);
    tileMap.SetTile(2, 6, 2, 9);
    Mouse(600, 440);
    // Layer 2 is edited in both frames, so pressing D is the only difference between them.
    editLayer = 2;
    ASSERT_TRUE(DoEditGraphics(reference));
    Press({KEY_D});
    ASSERT_TRUE(dimOtherLayers);
    ASSERT_TRUE(DoEditGraphics(frame));
    // Both samples are cell centres, (144, 80) and (208, 80). The check on layer 1 needs a pixel
    // that its picture paints, since dimming cannot show on an empty one.
    const int x1 = 4 * TILE_SIZE + 16;
    const int x2 = 6 * TILE_SIZE + 16;
    const int y = 2 * TILE_SIZE + 16;
    EXPECT_NE(getpixel(frame, x1, y), getpixel(reference, x1, y)) << "layer 1 is dimmed";
    EXPECT_EQ(getpixel(frame, x2, y), getpixel(reference, x2, y)) << "layer 2, being edited, is not";
}

TEST_F(EditorViewTest, TheBrushAndTheDimmingAreReadFromTheSettingsFileAndSavedAsTheyChange)
{
    const std::string text = "editor_ground_brush = on\neditor_dim_layers = on\n";
    WriteFileBytes(settingsFolder.Path() + "/settings.ini", std::vector<std::uint8_t>(text.begin(), text.end()));
    // LoadSettings reads the file, and DoEditInit then takes the two flags from the loaded
    // settings, so the order matters.
    LoadSettings();
    ASSERT_TRUE(DoEditInit());
    EXPECT_TRUE(groundBrush);
    EXPECT_TRUE(dimOtherLayers);
    Press({KEY_G});
    EXPECT_FALSE(groundBrush);
    EXPECT_NE(settingsFolder.Read("settings.ini").find("editor_ground_brush = off\n"), std::string::npos);
    // Saving the brush must write the dimming back as it was, not drop it or reset it.
    EXPECT_NE(settingsFolder.Read("settings.ini").find("editor_dim_layers = on\n"), std::string::npos);
    Press({KEY_D});
    EXPECT_NE(settingsFolder.Read("settings.ini").find("editor_dim_layers = off\n"), std::string::npos);
    // Another visit reads them back.
    groundBrush = true;
    // The flag was just set against the saved value, so finding it false afterwards shows that
    // DoEditInit took it from the settings.
    ASSERT_TRUE(DoEditInit());
    EXPECT_FALSE(groundBrush);
    EXPECT_FALSE(dimOtherLayers);
}

}  // namespace
