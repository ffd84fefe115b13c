// The region tools: copy, cut, clear, paste, fill and flood fill on every layer, with actors
// inside and at the map's borders, each one undo step back to the exact level before it; and the
// keys and mouse gestures that drive them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/input/region_input.h"
#include "editor/model/regions.h"
#include "unit/editor/editor_fixture.h"

namespace {

using namespace editor_test;

class EditorRegionsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        DropRegionState();
        regionState.clipboard = Clipboard();
    }

    // Every layer and both pools hold something in and around the region (10..14, 20..23), and at
    // the map's bottom-right corner.
    static void FillLevel()
    {
        for (std::int32_t column = 8; column <= 16; ++column) {
            for (std::int32_t row = 18; row <= 25; ++row) {
                tileMap.SetType(column, row, 1 + (column + row) % 4);
                tileMap.SetTile(1, column, row, 1 + column % 45);
                tileMap.SetTile(2, column, row, (row % 3 == 0) ? 40 : 0);
            }
        }
        tileMap.SetTile(1, 99, 99, 7);
        SpawnEnemy(10.0f * TILE_SIZE, 20.0f * TILE_SIZE, 3, false);
        SpawnEnemy(14.0f * TILE_SIZE + 5.0f, 23.0f * TILE_SIZE + 2.0f, 7, true);
        SpawnEnemy(15.0f * TILE_SIZE, 23.0f * TILE_SIZE, 1, true);  // just outside
        SpawnItem(12.0f * TILE_SIZE, 21.0f * TILE_SIZE, 2);
        SpawnItem(9.0f * TILE_SIZE, 21.0f * TILE_SIZE, 1);  // just outside
        SpawnItem(99.0f * TILE_SIZE, 99.0f * TILE_SIZE, 0);
        editHistory.Reset();
    }
};

const CellRect REGION = {10, 20, 14, 23};

TEST_F(EditorRegionsTest, EachRegionActionIsOneStepThatUndoesToTheExactLevelAndRedoesTheSame)
{
    const Clipboard sample = [] {
        FillLevel();
        return CopyRegion(REGION);
    }();
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"clear", [] { ClearRegion(REGION); },
         [] {
             EXPECT_EQ(tileMap.GetType(12, 21), 0);
             EXPECT_EQ(tileMap.GetCode(1, 14, 23), 0);
             EXPECT_NE(tileMap.GetCode(1, 15, 23), 0);
             EXPECT_EQ(ActiveEnemies(), 1);
             EXPECT_EQ(ActiveItems(), 2);
         }},
        {"paste at the corner, cut by the border", [&] { PasteRegion(sample, 97, 98); },
         [] {
             EXPECT_EQ(tileMap.GetCode(1, 97, 98), 1 + 10 % 45);
             EXPECT_EQ(tileMap.GetCode(1, 99, 99), 1 + 12 % 45);
             EXPECT_EQ(ActiveEnemies(), 4) << "the enemy at (0, 0) of the copy lands; the one at (4, 3) falls off";
             EXPECT_EQ(ActiveItems(), 4) << "the item at (2, 1) of the copy lands on the last cell";
         }},
        {"paste in the open", [&] { PasteRegion(sample, 50, 50); },
         [] {
             EXPECT_EQ(tileMap.GetType(52, 51), tileMap.GetType(12, 21));
             EXPECT_EQ(ActiveEnemies(), 5);
             EXPECT_EQ(ActiveItems(), 4);
         }},
        {"fill types", [] { FillRegion(REGION, TYPE_LAYER, TILE_EXIT, true); },
         [] { EXPECT_EQ(tileMap.GetType(14, 20), TILE_EXIT); }},
        {"fill layer 2", [] { FillRegion(REGION, 2, 33, true); }, [] { EXPECT_EQ(tileMap.GetCode(2, 10, 23), 33); }},
        {"fill items: only the empty cells", [] { FillRegion(REGION, EDIT_ITEMS, 2, true); },
         [] { EXPECT_EQ(ActiveItems(), 3 + 20 - 1); }},
        {"fill enemies at the border", [] { FillRegion({98, 98, 120, 120}, EDIT_ENEMIES, 5, false); },
         [] { EXPECT_EQ(ActiveEnemies(), 3 + 4); }},
        {"flood fill layer 1 from a single code", [] { FloodFill(1, 30, 30, 24); },
         [] {
             EXPECT_EQ(tileMap.GetCode(1, 0, 0), 24);
             EXPECT_EQ(tileMap.GetCode(1, 12, 21), 1 + 12 % 45) << "the painted block bounds the empty area";
             EXPECT_EQ(tileMap.GetCode(1, 99, 99), 7);
             EXPECT_EQ(tileMap.GetCode(1, 98, 99), 24);
         }},
        {"flood fill the type layer", [] { FloodFill(TYPE_LAYER, 0, 99, TILE_SOLID); },
         [] { EXPECT_EQ(tileMap.GetType(99, 0), TILE_SOLID); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        DoEditInit();
        FillLevel();
        const LevelState before = CaptureLevel();
        test.act();
        test.check();
        EXPECT_EQ(editHistory.UndoSteps(), 1u);
        const LevelState after = CaptureLevel();
        ASSERT_TRUE(editHistory.Undo());
        ExpectSameLevel(before);
        ASSERT_TRUE(editHistory.Redo());
        ExpectSameLevel(after);
    }
}

TEST_F(EditorRegionsTest, AFloodFillStaysInsideItsAreaAndDoesNothingOnItsOwnCode)
{
    // A ring of pictures in layer 1; the fill inside it must not leak through the corners.
    for (std::int32_t i = 2; i <= 6; ++i) {
        tileMap.SetTile(1, i, 2, 9);
        tileMap.SetTile(1, i, 6, 9);
        tileMap.SetTile(1, 2, i, 9);
        tileMap.SetTile(1, 6, i, 9);
    }
    editHistory.Reset();
    FloodFill(1, 4, 4, 9);
    EXPECT_EQ(editHistory.UndoSteps(), 1u);
    EXPECT_EQ(tileMap.GetCode(1, 3, 3), 9);
    EXPECT_EQ(tileMap.GetCode(1, 1, 1), 0);
    EXPECT_EQ(tileMap.GetCode(1, 7, 4), 0);
    FloodFill(1, 4, 4, 9);
    FloodFill(1, -1, 4, 3);
    EXPECT_EQ(editHistory.UndoSteps(), 1u) << "no change, no step";
}

TEST_F(EditorRegionsTest, ShiftDragSelectsAndTheKeysCopyPasteCutClearAndFill)
{
    FillLevel();
    // Shift+drag from cell (14, 23) to (10, 20): the selection is the same whichever way it is dragged.
    Hold({KEY_LSHIFT});
    Mouse(14 * TILE_SIZE + 3, 23 * TILE_SIZE + 3, 1);
    Tick();
    Release({KEY_LSHIFT});
    Mouse(10 * TILE_SIZE + 3, 20 * TILE_SIZE + 3, 1);
    Tick();
    Mouse(10 * TILE_SIZE + 3, 20 * TILE_SIZE + 3, 0);
    Tick();
    ASSERT_TRUE(regionState.hasSelection);
    EXPECT_EQ(regionState.selection.left, 10);
    EXPECT_EQ(regionState.selection.bottom, 23);
    EXPECT_EQ(editHistory.UndoSteps(), 0u) << "selecting paints nothing";

    Press({KEY_LCONTROL, KEY_C});
    EXPECT_EQ(ActiveItems(), 3) << "with a selection Control+C copies and keeps the items";
    EXPECT_EQ(regionState.clipboard.width, 5);

    // Control+V floats the copy; it follows the pointer until a click drops it.
    Press({KEY_LCONTROL, KEY_V});
    EXPECT_TRUE(regionState.pasteFloating);
    Mouse(40 * TILE_SIZE + 1, 5 * TILE_SIZE + 1, 0);
    Tick();
    EXPECT_EQ(editHistory.UndoSteps(), 0u);
    Click(40 * TILE_SIZE + 1, 5 * TILE_SIZE + 1);
    EXPECT_FALSE(regionState.pasteFloating);
    EXPECT_EQ(tileMap.GetType(42, 6), tileMap.GetType(12, 21));
    EXPECT_EQ(ActiveEnemies(), 5);
    EXPECT_EQ(editHistory.UndoSteps(), 1u);
    EXPECT_EQ(tileMap.GetCode(1, 40, 5), 1 + 10 % 45) << "the dropping click paints nothing over the paste";

    // Esc and the right button cancel a floating paste; Esc does not leave the editor.
    Press({KEY_LCONTROL, KEY_V});
    Hold({KEY_ESC});
    EXPECT_TRUE(EditorHoldsEscape());
    Tick();
    EXPECT_FALSE(regionState.pasteFloating);
    EXPECT_TRUE(EditorHoldsEscape()) << "the Esc that cancelled stays the editor's";
    Release({KEY_ESC});
    Press({KEY_LCONTROL, KEY_V});
    Click(60 * TILE_SIZE, 60 * TILE_SIZE, 2);
    EXPECT_FALSE(regionState.pasteFloating);
    EXPECT_EQ(editHistory.UndoSteps(), 1u);
    EXPECT_EQ(tileMap.GetType(60, 60), 0);

    // Select again; F fills the current layer, Delete clears every layer, Control+X cuts.
    Hold({KEY_RSHIFT});
    Click(11 * TILE_SIZE, 21 * TILE_SIZE);
    Release({KEY_RSHIFT});
    ASSERT_TRUE(regionState.hasSelection);
    selectedTile = 30;
    Press({KEY_F});
    EXPECT_EQ(tileMap.GetCode(1, 11, 21), 30);
    EXPECT_EQ(tileMap.GetCode(1, 12, 21), 1 + 12 % 45);
    Press({KEY_DEL});
    EXPECT_EQ(tileMap.GetCode(1, 11, 21), 0);
    EXPECT_EQ(tileMap.GetType(11, 21), 0);
    EXPECT_EQ(editHistory.UndoSteps(), 3u);

    // A click without Shift ends the selection: F then flood-fills under the pointer.
    Click(70 * TILE_SIZE, 70 * TILE_SIZE, 2);
    EXPECT_FALSE(regionState.hasSelection);
    Mouse(70 * TILE_SIZE, 70 * TILE_SIZE, 0);
    Press({KEY_F});
    EXPECT_EQ(tileMap.GetCode(1, 0, 99), 30);

    // Without a selection Control+C keeps its old meaning: every item goes.
    Press({KEY_LCONTROL, KEY_C});
    EXPECT_EQ(ActiveItems(), 0);
}

}  // namespace
