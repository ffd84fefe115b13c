// Undo and redo in the editor: a stroke is one step, every kind of edit comes back exactly, a new
// edit clears the redo steps, and the history keeps its bounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "unit/editor/editor_fixture.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

// Edits the level through simulated keys and mouse strokes, then checks the undo history by its
// step counts and by reading the level back. Most tests use the editor's own editHistory, while
// the two bound tests build an EditHistory with small limits and record cells into it directly.
// The level, the history and the current selection are shared globals, so a test that runs several
// cases has to start the editor afresh for each one.
class EditorHistoryTest : public EditorTest {
protected:
    // A level made without the history: pictures, types, two enemies, a coin and a health, markers.
    static void PrepareLevel()
    {
        // The removal cases below aim at this content: the picture at column 3, row 4, the enemy
        // at (320, 96) and the coin at (128, 160). Moving any of them leaves the matching case
        // with nothing to remove.
        tileMap.SetTile(1, 3, 4, 9);
        tileMap.SetType(3, 5, TILE_SOLID);
        tileMap.SetType(4, 5, TILE_HURT);
        SpawnEnemy(64.0f, 96.0f, 4, true);
        SpawnEnemy(320.0f, 96.0f, 12, false);
        SpawnItem(128.0f, 160.0f, ITEM_COIN);
        SpawnItem(192.0f, 160.0f, ITEM_HEALTH);
        tileMap.startX = 32.0f;
        tileMap.startY = 64.0f;
        tileMap.checkpointX = 256.0f;
        tileMap.checkpointY = 64.0f;
    }

    // Goes through the key handling and not straight to editHistory.Undo(), so the shortcut is
    // tested along with the history.
    static void Undo() { Press({KEY_LCONTROL, KEY_Z}); }
    static void Redo() { Press({KEY_LCONTROL, KEY_Y}); }
};

TEST_F(EditorHistoryTest, AStrokeIsOneStepAndComesBackWithEitherRedoKey)
{
    selectedTile = 7;
    // Stroke takes the row first and then the first and last column, while GetCode takes layer,
    // column, row: this paints columns 2 to 8 of row 5.
    Stroke(5, 2, 8);
    EXPECT_EQ(editHistory.UndoSteps(), 1u);
    Undo();
    for (int column = 2; column <= 8; ++column) {
        EXPECT_EQ(tileMap.GetCode(1, column, 5), 0) << column;
    }
    Redo();
    EXPECT_EQ(tileMap.GetCode(1, 2, 5), 7);
    EXPECT_EQ(tileMap.GetCode(1, 8, 5), 7);
    // Puts the step back on the redo side, so that the second key combination has something to
    // redo.
    Undo();
    Press({KEY_RCONTROL, KEY_LSHIFT, KEY_Z});
    EXPECT_EQ(tileMap.GetCode(1, 5, 5), 7) << "Ctrl+Shift+Z redoes too";
    EXPECT_EQ(editHistory.RedoSteps(), 0u);
}

TEST_F(EditorHistoryTest, EveryKindOfEditIsUndoneToTheExactLevelBeforeIt)
{
    ScratchDir dir;
    TinyLevelFile file(40, 30);
    file.SetCell(1, 2, 2, 11);
    file.AddEnemy(96.0f, 32.0f, 7, true);
    file.AddItem(64.0f, 64.0f, ITEM_EXTRA_LIFE);
    file.startX = 96.0f;
    file.WriteTo(dir.Path() + "/other.map");

    // std::function and not a plain function pointer, because the load case captures dir.
    const struct {
        const char* name;
        std::function<void()> edit;
    } cases[] = {
        {"types stroke",
         [] {
             editLayer = TYPE_LAYER;
             selectedType = TILE_BOUNCE;
             Stroke(5, 2, 6);
         }},
        {"pictures stroke in layer 2",
         [] {
             editLayer = 2;
             selectedTile = 30;
             Stroke(4, 1, 4);
         }},
        {"right-button clear",
         [] {
             editLayer = 1;
             Stroke(4, 3, 3, 2);
         }},
        {"enemy placed",
         [] {
             editLayer = EDIT_ENEMIES;
             selectedEnemyKind = 9;
             Click(400, 200);
         }},
        {"enemy removed",
         [] {
             editLayer = EDIT_ENEMIES;
             // Pixel (330, 110) lies inside the enemy placed at (320, 96); button 2 is the right
             // one, which removes.
             Click(330, 110, 2);
         }},
        {"coin placed",
         [] {
             editLayer = EDIT_ITEMS;
             selectedItemKind = ITEM_COIN;
             Click(500, 300);
         }},
        {"coin removed",
         [] {
             editLayer = EDIT_ITEMS;
             Click(130, 170, 2);
         }},
        {"Ctrl+C", [] { Press({KEY_LCONTROL, KEY_C}); }},
        {"start",
         [] {
             // The pointer has to be in place before the key is pressed, since the start goes
             // where the pointer is.
             Mouse(200, 300);
             Press({KEY_P});
         }},
        {"checkpoint",
         [] {
             Mouse(250, 350);
             Press({KEY_R});
         }},
        {"load",
         [&dir] {
             // Set before the shortcut, which takes this path as the chosen file.
             fileToChoose = dir.Path() + "/other.map";
             Press({KEY_LCONTROL, KEY_L});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the cells and steps of the case before; without it the step count below would be 1
        // for the first case only.
        ASSERT_TRUE(DoEditInit());
        PrepareLevel();
        const LevelState before = CaptureLevel();
        c.edit();
        const LevelState after = CaptureLevel();
        ASSERT_EQ(editHistory.UndoSteps(), 1u);
        // An edit that recorded a step but altered nothing would pass both comparisons below, so
        // the change itself is checked first.
        EXPECT_TRUE(after.rest != before.rest || after.cells != before.cells) << "the edit changed nothing";
        Undo();
        ExpectSameLevel(before);
        Redo();
        ExpectSameLevel(after);
    }
}

TEST_F(EditorHistoryTest, ANewEditAfterUndoingClearsTheRedoSteps)
{
    Stroke(2, 1, 3);
    Stroke(3, 1, 3);
    Undo();
    EXPECT_EQ(editHistory.RedoSteps(), 1u);
    Stroke(6, 1, 1);
    EXPECT_EQ(editHistory.RedoSteps(), 0u);
    // With no redo steps left this must do nothing; row 3 would be painted again if the old step
    // had survived.
    Redo();
    EXPECT_EQ(tileMap.GetCode(1, 2, 3), 0) << "the undone stroke stays undone";
    // Painting a cell with what it holds is no edit: it keeps the redo steps.
    Undo();
    // The undo above took back the row 6 stroke, so one redo step waits. Cell (1, 2) already holds
    // the selected picture from the first stroke.
    Stroke(2, 1, 1);
    EXPECT_EQ(editHistory.RedoSteps(), 1u);
}

TEST_F(EditorHistoryTest, ControlZUndoesWithoutLoweringTheSelection)
{
    selectedTile = 5;
    Stroke(2, 1, 1);
    Undo();
    EXPECT_EQ(selectedTile, 5);
    EXPECT_EQ(tileMap.GetCode(1, 1, 2), 0);
    Press({KEY_Z});
    EXPECT_EQ(selectedTile, 4) << "Z alone still lowers it";
}

TEST_F(EditorHistoryTest, AFlipIsAStepOfItsOwn)
{
    Stroke(2, 1, 1);
    Press({KEY_SPACE});
    // The facing is editor state and not part of the map, yet the history has to restore it too.
    EXPECT_FALSE(placeFacingRight);
    Undo();
    EXPECT_TRUE(placeFacingRight);
    EXPECT_EQ(tileMap.GetCode(1, 1, 2), 1) << "the stroke before it stays";
}

TEST_F(EditorHistoryTest, TheOldestStepsGoPastTheStepBound)
{
    EditHistory history(200, EditHistory::DEFAULT_MAX_BYTES);
    for (std::int32_t i = 0; i < 250; ++i) {
        // The history only notes the old and new value, so the map is written separately. The
        // steps run along the rows: step 0 is cell (0, 0), step 100 is (0, 1) and step 249 is (49,
        // 2).
        tileMap.SetTile(1, i % 100, i / 100, 5);
        history.RecordCell(1, i % 100, i / 100, 0, 5);
        history.Commit();
    }
    EXPECT_EQ(history.UndoSteps(), 200u);
    // Undo returns false once no step is left, which ends the loop after the 200 kept steps. Steps
    // 0 to 49 were dropped, so columns 0 to 49 of row 0 keep picture 5.
    while (history.Undo()) {
    }
    EXPECT_EQ(tileMap.GetCode(1, 49, 0), 5) << "dropped: no longer undone";
    EXPECT_EQ(tileMap.GetCode(1, 50, 0), 0);
    EXPECT_EQ(tileMap.GetCode(1, 49, 2), 0);
    EXPECT_TRUE(history.IsDirty()) << "the saved state can no longer be reached";
}

TEST_F(EditorHistoryTest, TheOldestStepsGoPastTheMemoryBoundButTheNewestStays)
{
    EditHistory measure;
    measure.RecordCell(1, 0, 0, 0, 1);
    measure.Commit();
    // Measured and not written as a number, so the test holds when the size of a step changes.
    const std::size_t oneStep = measure.Bytes();
    // The step bound of 1000 is far above the 20 steps recorded, so only the memory bound can drop
    // any.
    EditHistory history(1000, oneStep * 5);
    for (std::int32_t i = 0; i < 20; ++i) {
        history.RecordCell(1, i, 0, 0, 1);
        history.Commit();
    }
    EXPECT_EQ(history.UndoSteps(), 5u);
    EXPECT_LE(history.Bytes(), oneStep * 5);
    // A load larger than the whole bound is kept all the same, alone.
    history.RecordLevel(TakeLevelSnapshot(), TakeLevelSnapshot());
    EXPECT_EQ(history.UndoSteps(), 1u);
}

TEST_F(EditorHistoryTest, AStrokeKeepsWhatChangedNotTheMap)
{
    Stroke(2, 0, 19);
    Stroke(3, 0, 19);
    // Two rows of 20 cells; the map itself holds 30000 cells.
    EXPECT_LT(editHistory.Bytes(), 4000u);
}

}  // namespace

namespace {

TEST_F(EditorHistoryTest, ANewEditAfterSeveralUndosClearsEveryRedoStep)
{
    Stroke(2, 1, 3);
    Stroke(3, 1, 3);
    Stroke(4, 1, 3);
    Undo();
    Undo();
    Undo();
    // Makes sure several redo steps are waiting, so the stroke has to clear the whole list and not
    // just its newest entry.
    ASSERT_EQ(editHistory.RedoSteps(), 3u);
    Stroke(6, 1, 1);
    EXPECT_EQ(editHistory.RedoSteps(), 0u);
}

TEST_F(EditorHistoryTest, ARightButtonStrokeIsOneStep)
{
    selectedTile = 7;
    Stroke(5, 2, 8);
    // Clears columns 3 to 7 inside the painted 2 to 8, so the undo has to refill the middle and
    // leave both ends as they were.
    Stroke(5, 3, 7, 2);
    EXPECT_EQ(editHistory.UndoSteps(), 2u);
    EXPECT_EQ(tileMap.GetCode(1, 5, 5), 0);
    Undo();
    for (int column = 2; column <= 8; ++column) {
        EXPECT_EQ(tileMap.GetCode(1, column, 5), 7) << column;
    }
}

TEST_F(EditorHistoryTest, RedoOfAFlipFlipsAgain)
{
    ASSERT_TRUE(placeFacingRight);
    Press({KEY_SPACE});
    ASSERT_FALSE(placeFacingRight);
    Undo();
    ASSERT_TRUE(placeFacingRight);
    // The same step runs both ways: the facing goes from true to false, back to true on undo and
    // to false again on redo.
    Redo();
    EXPECT_FALSE(placeFacingRight);
}

}  // namespace
