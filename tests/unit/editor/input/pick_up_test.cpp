// Picking up with Control and the left button: each kind of placed thing (a walker, a flier, an
// item, the start, the checkpoint) follows the pointer past the release, the next press drops it
// as one undo step and places nothing else; Esc and the right button put it back; W turns an
// enemy and A and Z change a held actor's kind, each one step; a pick-up is put back before a save.
#include <gtest/gtest.h>

#include <functional>

#include "unit/editor/editor_fixture.h"

namespace {

using namespace editor_test;

class EditorPickUpTest : public EditorTest {
protected:
    // Control held while the left button goes down and up over (x, y).
    static void ControlClick(int x, int y)
    {
        Hold({KEY_LCONTROL});
        Click(x, y);
        Release({KEY_LCONTROL});
        Tick();
    }

    static float Cell(int cells) { return static_cast<float>(cells * TILE_SIZE); }
};

// Where each thing stands, read back for the checks.
struct Thing {
    const char* name;
    int actors;                   // in the pools: 1, or 0 for a marker
    std::function<void()> place;  // at cell (3, 4)
    std::function<std::pair<float, float>()> where;
};

TEST_F(EditorPickUpTest, EachThingIsPickedUpDroppedAsOneStepAndPutBack)
{
    const Thing things[] = {
        {"walker", 1, [] { SpawnEnemy(Cell(3), Cell(4), 0, true); },
         [] { return std::make_pair(enemies[0].x, enemies[0].y); }},
        {"flier", 1, [] { SpawnEnemy(Cell(3), Cell(4), 11, false); },
         [] { return std::make_pair(enemies[0].x, enemies[0].y); }},
        {"coin", 1, [] { SpawnItem(Cell(3), Cell(4), 2); }, [] { return std::make_pair(items[0].x, items[0].y); }},
        {"start", 0,
         [] {
             tileMap.startX = Cell(3);
             tileMap.startY = Cell(4);
         },
         [] { return std::make_pair(tileMap.startX, tileMap.startY); }},
        {"checkpoint", 0,
         [] {
             tileMap.checkpointX = Cell(3);
             tileMap.checkpointY = Cell(4);
         },
         [] { return std::make_pair(tileMap.checkpointX, tileMap.checkpointY); }},
    };
    for (const Thing& thing : things) {
        SCOPED_TRACE(thing.name);
        ASSERT_TRUE(DoEditInit());
        // The markers start away from the cell unless they are the thing.
        tileMap.startX = tileMap.checkpointX = Cell(20);
        thing.place();
        editHistory.Reset();
        // Painting layer 1: the pick-up works on any layer, and the drop paints nothing.
        editLayer = 1;
        ControlClick(3 * TILE_SIZE + 20, 4 * TILE_SIZE + 20);
        ASSERT_NE(heldActor.kind, HeldKind::NONE) << "picked up";
        Mouse(9 * TILE_SIZE + 5, 6 * TILE_SIZE + 5);
        Tick();
        EXPECT_EQ(thing.where(), std::make_pair(Cell(3), Cell(4))) << "held, it stays in the level until dropped";
        Click(9 * TILE_SIZE + 5, 6 * TILE_SIZE + 5);
        EXPECT_EQ(thing.where(), std::make_pair(Cell(9), Cell(6)));
        EXPECT_EQ(tileMap.GetCode(1, 9, 6), 0) << "the dropping click paints nothing";
        EXPECT_EQ(ActiveEnemies() + ActiveItems(), thing.actors) << "and places nothing";
        EXPECT_EQ(editHistory.UndoSteps(), 1u);
        Press({KEY_LCONTROL, KEY_Z});
        EXPECT_EQ(thing.where(), std::make_pair(Cell(3), Cell(4))) << "undone in one step";

        // Put back with Esc and with the right button: nothing changes, nothing to undo.
        for (const bool byEscape : {true, false}) {
            editHistory.Reset();
            ControlClick(3 * TILE_SIZE + 20, 4 * TILE_SIZE + 20);
            Mouse(12 * TILE_SIZE, 2 * TILE_SIZE);
            Tick();
            if (byEscape) {
                Press({KEY_ESC});
            } else {
                Click(12 * TILE_SIZE, 2 * TILE_SIZE, 2);
            }
            EXPECT_EQ(heldActor.kind, HeldKind::NONE);
            EXPECT_EQ(thing.where(), std::make_pair(Cell(3), Cell(4)));
            EXPECT_EQ(editHistory.UndoSteps(), 0u);
            EXPECT_EQ(RequestedMode(), MODE_EDIT) << "the Esc that put it back is not the menu's";
            Click(12 * TILE_SIZE, 2 * TILE_SIZE);
            EXPECT_EQ(thing.where(), std::make_pair(Cell(3), Cell(4))) << "a later click drops nothing";
        }
    }
}

TEST_F(EditorPickUpTest, ControlAndAClickOnNothingPaintsAsAClickDoes)
{
    editLayer = 1;
    selectedTile = 7;
    ControlClick(5 * TILE_SIZE, 5 * TILE_SIZE);
    EXPECT_EQ(heldActor.kind, HeldKind::NONE);
    EXPECT_EQ(tileMap.GetCode(1, 5, 5), 7);
}

TEST_F(EditorPickUpTest, WTurnsTheEnemyUnderThePointerAndAZChangeAHeldActorsKindEachOneStep)
{
    SpawnEnemy(Cell(3), Cell(4), 4, true);
    SpawnItem(Cell(6), Cell(4), 0);
    editHistory.Reset();
    Mouse(3 * TILE_SIZE + 5, 4 * TILE_SIZE + 5);
    Press({KEY_W});
    EXPECT_FALSE(enemies[0].facingRight);
    EXPECT_EQ(editHistory.UndoSteps(), 1u);

    ControlClick(3 * TILE_SIZE + 5, 4 * TILE_SIZE + 5);
    Press({KEY_A});
    Press({KEY_A});
    EXPECT_EQ(enemies[0].kind, 6);
    EXPECT_EQ(enemies[0].behaviour, AI_JUMP) << "the enemy is made anew as its kind";
    EXPECT_FALSE(enemies[0].facingRight) << "it keeps its facing";
    Press({KEY_W});
    EXPECT_TRUE(enemies[0].facingRight) << "W turns the held enemy";
    EXPECT_EQ(editHistory.UndoSteps(), 4u);
    EXPECT_EQ(selectedEnemyKind, 0) << "the selection stays";
    Press({KEY_ESC});
    for (int i = 0; i < 4; ++i) {
        Press({KEY_LCONTROL, KEY_Z});
    }
    EXPECT_EQ(enemies[0].kind, 4);
    EXPECT_TRUE(enemies[0].facingRight);

    ControlClick(6 * TILE_SIZE + 5, 4 * TILE_SIZE + 5);
    Press({KEY_Z});
    EXPECT_EQ(items[0].kind, 0) << "kinds stop at their ends";
    Press({KEY_A});
    EXPECT_EQ(items[0].kind, 1);
    EXPECT_EQ(ActiveItems(), 1);
}

TEST_F(EditorPickUpTest, APickUpIsPutBackBeforeASave)
{
    SpawnEnemy(Cell(3), Cell(4), 0, true);
    ControlClick(3 * TILE_SIZE + 5, 4 * TILE_SIZE + 5);
    Mouse(10 * TILE_SIZE, 10 * TILE_SIZE);
    Tick();
    Press({KEY_LCONTROL, KEY_S});
    EXPECT_EQ(filesChosen, 1);
    EXPECT_EQ(heldActor.kind, HeldKind::NONE);
    Click(10 * TILE_SIZE, 10 * TILE_SIZE);
    EXPECT_FLOAT_EQ(enemies[0].x, Cell(3)) << "nothing was dropped after the save";
}

}  // namespace
