// Editor ticks driven by key[], mouse_x, mouse_y and mouse_b: painting, placing and removing
// actors, selections, layer keys, start and checkpoint, scrolling, Ctrl+C.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "unit/editor/editor_fixture.h"

namespace {

using namespace editor_test;

class EditorLogicTest : public EditorTest {
protected:
    // GoogleTest calls just this override, so it has to run the fixture's own teardown itself. The
    // check applies to each test of this class: a file chosen or a question asked makes the sum
    // non-zero.
    void TearDown() override
    {
        EXPECT_EQ(filesChosen + static_cast<int>(questions.size()), 0) << "no key of these tests opens a dialog";
        EditorTest::TearDown();
    }
};

TEST_F(EditorLogicTest, EntryEmptiesMapAndPoolsButKeepsTheSelections)
{
    tileMap.SetTile(2, 3, 3, 9);
    SpawnEnemy(0.0f, 0.0f, 1, true);
    SpawnItem(0.0f, 0.0f, 2);
    tileMap.editorView = false;
    editLayer = EDIT_ITEMS;
    selectedTile = 17;
    tileMap.camera.x = 300;

    ASSERT_TRUE(DoEditInit());

    EXPECT_EQ(tileMap.layerCount, 3);
    EXPECT_EQ(tileMap.width, 100);
    EXPECT_EQ(tileMap.height, 100);
    EXPECT_EQ(tileMap.GetCode(2, 3, 3), 0);
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_EQ(ActiveItems(), 0);
    EXPECT_TRUE(tileMap.editorView);
    // The limit is the map less one picture: 100 cells of 32 pixels are 3200, less 640 across and
    // 480 down.
    EXPECT_EQ(tileMap.camera.maxX, 2560);
    EXPECT_EQ(tileMap.camera.maxY, 2720);
    EXPECT_EQ(tileMap.camera.x, 300) << "the camera keeps its position";
    EXPECT_EQ(editLayer, EDIT_ITEMS);
    EXPECT_EQ(selectedTile, 17);
}

TEST_F(EditorLogicTest, HeldLeftButtonPaintsTheSelectionIntoTheEditedLayerOnly)
{
    // The layer decides which selection is painted: the type layer takes selectedType (3), layers
    // 1 and 2 take selectedTile (7), and the two actor layers leave all three codes at 0.
    const struct {
        std::int32_t layer;
        std::int32_t expected[3];  // codes of layers 0, 1, 2 in the painted cell
    } cases[] = {
        {TYPE_LAYER, {3, 0, 0}},
        {1, {0, 7, 0}},
        {2, {0, 0, 7}},
        {EDIT_ENEMIES, {0, 0, 0}},
        {EDIT_ITEMS, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        // Entering again empties the map, so that a code painted by the row before cannot pass for
        // this row's.
        ASSERT_TRUE(DoEditInit());
        editLayer = c.layer;
        selectedType = 3;
        selectedTile = 7;
        // Scrolled by two cells, so that the screen position (column 3) and the world position
        // (column 5) differ.
        tileMap.camera.x = 64;
        Mouse(100, 50, 1);  // world (164, 50): cell (5, 1)
        Tick();
        for (std::int32_t layer = 0; layer < 3; ++layer) {
            EXPECT_EQ(tileMap.GetCode(layer, 5, 1), c.expected[layer]) << "layer " << layer;
            EXPECT_EQ(tileMap.GetCode(layer, 4, 1), 0) << "layer " << layer;
        }
        Mouse(100, 50, 0);
        Tick();
    }
}

TEST_F(EditorLogicTest, AStrokePaintsTheCellUnderThePointerAtEveryTickAndRightButtonClears)
{
    editLayer = 2;
    selectedTile = 12;
    // The button stays down while the pointer moves 32 pixels a tick, one column each time: 0, 1,
    // 2 and 3, all in row 2 (70 / 32).
    for (int x : {10, 42, 74, 106}) {
        Mouse(x, 70, 1);
        Tick();
    }
    for (std::int32_t column = 0; column < 4; ++column) {
        EXPECT_EQ(tileMap.GetCode(2, column, 2), 12) << column;
    }
    Mouse(42, 70, 2);
    Tick();
    EXPECT_EQ(tileMap.GetCode(2, 1, 2), 0);
    EXPECT_EQ(tileMap.GetCode(2, 0, 2), 12);

    editLayer = TYPE_LAYER;
    tileMap.SetType(3, 2, TILE_HURT);
    Mouse(106, 70, 2);
    Tick();
    EXPECT_EQ(tileMap.GetType(3, 2), TILE_EMPTY);
    EXPECT_EQ(tileMap.GetCode(2, 3, 2), 12) << "clearing a type leaves the pictures";
}

TEST_F(EditorLogicTest, PaintingOutsideTheMapIsRefusedSilently)
{
    editLayer = 1;
    tileMap.camera.x = 2560;
    tileMap.camera.y = 2720;
    Mouse(639, 479, 1);  // world (3199, 3199): cell (99, 99), the last one
    Tick();
    EXPECT_EQ(tileMap.GetCode(1, 99, 99), 1);
    tileMap.camera.x = 2600;  // past the limit, as after a load of a smaller map
    // World x is now 2600 + 639 = 3239, column 101 of a map that ends at 99, while the row is
    // still 99. The last cell must keep its code from before.
    Mouse(639, 479, 1);
    Tick();
    EXPECT_EQ(tileMap.GetCode(1, 99, 99), 1);
}

TEST_F(EditorLogicTest, OnePressPlacesOneActorAtTheCellCornerHoweverLongItIsHeld)
{
    editLayer = EDIT_ENEMIES;
    selectedEnemyKind = 9;
    placeFacingRight = false;
    tileMap.camera.x = 64;
    Mouse(100, 50, 1);
    // The first of the four ticks sees a new press and places the enemy; the others see the button
    // still held. World (164, 50) is cell (5, 1), whose corner is (160, 32).
    for (int i = 0; i < 4; ++i) {
        Tick();
    }
    ASSERT_EQ(ActiveEnemies(), 1);
    EXPECT_FLOAT_EQ(enemies[0].x, 160.0f);
    EXPECT_FLOAT_EQ(enemies[0].y, 32.0f);
    EXPECT_EQ(enemies[0].kind, 9);
    EXPECT_FALSE(enemies[0].facingRight);
    EXPECT_EQ(tileMap.GetCode(1, 5, 1), 0) << "no painting while placing";

    Mouse(110, 60, 0);
    // A tick with the button up is needed, or the next press would count as the old one still
    // held. World (174, 60) is another point of the same cell, so the enemy lands on the same
    // corner.
    Tick();
    Mouse(110, 60, 1);
    Tick();
    EXPECT_EQ(ActiveEnemies(), 2) << "a second click on the same cell places a second enemy";
    EXPECT_FLOAT_EQ(enemies[1].x, 160.0f);

    editLayer = EDIT_ITEMS;
    selectedItemKind = 2;
    Mouse(10, 10, 0);
    Tick();
    Mouse(10, 10, 1);
    Tick();
    Tick();
    ASSERT_EQ(ActiveItems(), 1);
    EXPECT_FLOAT_EQ(items[0].x, 64.0f);
    EXPECT_FLOAT_EQ(items[0].y, 0.0f);
    EXPECT_EQ(items[0].kind, 2);
}

TEST_F(EditorLogicTest, AButtonHeldSinceBeforeTheLayerChangePlacesNothing)
{
    editLayer = 1;
    Mouse(40, 40, 1);
    Tick();
    Hold({KEY_E});
    Tick();
    // The second tick starts with the enemy layer already chosen, so a held button that counted as
    // new there would place an enemy.
    Tick();
    EXPECT_EQ(editLayer, EDIT_ENEMIES);
    EXPECT_EQ(ActiveEnemies(), 0) << "the press belonged to the painting";
    Mouse(40, 40, 0);
    Tick();
    Mouse(40, 40, 1);
    Tick();
    EXPECT_EQ(ActiveEnemies(), 1);
}

TEST_F(EditorLogicTest, NothingIsPlacedWhenThePoolIsFull)
{
    for (std::int32_t i = 0; i < MAX_ITEMS; ++i) {
        SpawnItem(0.0f, 0.0f, 0);
    }
    editLayer = EDIT_ITEMS;
    Mouse(300, 300, 1);
    Tick();
    EXPECT_EQ(ActiveItems(), MAX_ITEMS);
    // The count alone would not show a slot being overwritten. With the camera at 0, an item
    // placed by this click would stand at x 288, the corner of column 9.
    for (const Item& item : items) {
        EXPECT_FLOAT_EQ(item.x, 0.0f);
    }
}

TEST_F(EditorLogicTest, RightButtonRemovesEveryOverlappingActorInOneTickUpToSlot99)
{
    for (const std::int32_t layer : {EDIT_ENEMIES, EDIT_ITEMS}) {
        SCOPED_TRACE(layer == EDIT_ENEMIES ? "enemies" : "items");
        ResetEnemyPool();
        ResetItemPool();
        // Slot 0, then 98 far away, then slot 99 overlapping slot 0.
        SpawnEnemy(160.0f, 32.0f, 0, true);
        SpawnItem(160.0f, 32.0f, 0);
        // The loop fills slots 1 to 98 in both pools, which needs MAX_ITEMS to equal MAX_ENEMIES.
        // The pair after it takes slot 99, so a removal that stopped at the first hit or one slot
        // early would leave an actor behind.
        for (int i = 1; i < MAX_ENEMIES - 1; ++i) {
            SpawnEnemy(640.0f, 640.0f, 1, true);
            SpawnItem(640.0f, 640.0f, 1);
        }
        SpawnEnemy(150.0f, 40.0f, 2, false);
        SpawnItem(150.0f, 40.0f, 2);
        ASSERT_TRUE(enemies[99].active);
        ASSERT_TRUE(items[99].active);
        editLayer = layer;
        tileMap.camera.x = 64;
        Mouse(100, 50, 2);  // world (164, 50), inside both
        Tick();
        const bool enemyLayer = layer == EDIT_ENEMIES;
        EXPECT_EQ(ActiveEnemies(), enemyLayer ? MAX_ENEMIES - 2 : MAX_ENEMIES);
        EXPECT_EQ(ActiveItems(), enemyLayer ? MAX_ITEMS : MAX_ITEMS - 2);
        if (enemyLayer) {
            EXPECT_FALSE(enemies[0].active);
            EXPECT_FALSE(enemies[99].active);
        } else {
            EXPECT_FALSE(items[0].active);
            EXPECT_FALSE(items[99].active);
        }
        Mouse(0, 0, 0);
        Tick();
    }
}

TEST_F(EditorLogicTest, RemovalHitsTheBoxWithItsEdgesAndNothingOutside)
{
    // An enemy's box is 15 by 30 from its corner; an item's 31 by 31.
    const struct {
        // From the corner (160, 32) the enemy's box reaches 175 and 62, and the item's 191 and 63.
        // The rows click on such edges and one pixel beyond some of them.
        std::int32_t layer;
        int mouseX, mouseY;
        bool removed;
    } cases[] = {
        {EDIT_ENEMIES, 175, 62, true},  {EDIT_ENEMIES, 176, 62, false}, {EDIT_ENEMIES, 160, 32, true},
        {EDIT_ENEMIES, 170, 63, false}, {EDIT_ITEMS, 191, 63, true},    {EDIT_ITEMS, 192, 40, false},
        {EDIT_ITEMS, 159, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layer << " at " << c.mouseX << "," << c.mouseY);
        ResetEnemyPool();
        ResetItemPool();
        SpawnEnemy(160.0f, 32.0f, 0, true);
        // Both actors share a corner but not a size. A click at (170, 63) is below the enemy's box
        // yet on the edge of the item's, so on the enemy layer neither may go.
        SpawnItem(160.0f, 32.0f, 1);
        editLayer = c.layer;
        Mouse(c.mouseX, c.mouseY, 2);
        Tick();
        const bool enemyGone = !enemies[0].active;
        const bool itemGone = !items[0].active;
        EXPECT_EQ(c.layer == EDIT_ENEMIES ? enemyGone : itemGone, c.removed);
        EXPECT_FALSE(c.layer == EDIT_ENEMIES ? itemGone : enemyGone) << "the other pool is left alone";
    }
}

TEST_F(EditorLogicTest, ASelectionStepsOncePerPressAndStopsAtItsEnds)
{
    const struct {
        std::int32_t layer;
        std::int32_t* selection;
        std::int32_t start;
        int scancode;
        std::int32_t expected;
    } cases[] = {
        {1, &selectedTile, 44, KEY_A, 45},   {2, &selectedTile, 45, KEY_A, 45},
        {1, &selectedTile, 1, KEY_Z, 1},     {2, &selectedTile, 2, KEY_Z, 1},
        {TYPE_LAYER, &selectedType, 4, KEY_A, 4}, {TYPE_LAYER, &selectedType, 1, KEY_Z, 1},
        {TYPE_LAYER, &selectedType, 2, KEY_A, 3}, {EDIT_ENEMIES, &selectedEnemyKind, 0, KEY_Z, 0},
        {EDIT_ENEMIES, &selectedEnemyKind, 15, KEY_A, 15}, {EDIT_ENEMIES, &selectedEnemyKind, 7, KEY_Z, 6},
        {EDIT_ITEMS, &selectedItemKind, 2, KEY_A, 2}, {EDIT_ITEMS, &selectedItemKind, 0, KEY_A, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " from " << c.start);
        editLayer = c.layer;
        *c.selection = c.start;
        Hold({c.scancode});
        // Holding the key for three ticks must give one step. The rows that start away from an end
        // show it: type 2 goes to 3, although 4 is still free, and enemy kind 7 goes to 6.
        for (int i = 0; i < 3; ++i) {
            Tick();
        }
        Release({c.scancode});
        Tick();
        EXPECT_EQ(*c.selection, c.expected);
    }
    EXPECT_EQ(editLayer, EDIT_ITEMS) << "A and Z never change the layer";
}

TEST_F(EditorLogicTest, AWinsOverZInTheSameTick)
{
    selectedTile = 10;
    Hold({KEY_A, KEY_Z});
    Tick();
    EXPECT_EQ(selectedTile, 11);
    Release({KEY_A});
    Tick();
    EXPECT_EQ(selectedTile, 10) << "Z was not polled while A fired, so its press is still new";
}

TEST_F(EditorLogicTest, TheFirstLayerKeyHeldInTableOrderWins)
{
    // The order in which a row lists its keys does not matter: with 2 and the tilde key held the
    // type layer wins, so tilde comes before 2 in the table. The last row depends on the one
    // before it, which left the item layer chosen.
    const struct {
        std::initializer_list<int> held;
        std::int32_t expected;
    } cases[] = {
        {{KEY_1, KEY_E}, 1},
        {{KEY_TILDE, KEY_I}, TYPE_LAYER},
        {{KEY_2, KEY_TILDE}, TYPE_LAYER},
        {{KEY_2, KEY_E, KEY_I}, 2},
        {{KEY_E, KEY_I}, EDIT_ENEMIES},
        {{KEY_I}, EDIT_ITEMS},
        {{}, EDIT_ITEMS},  // no key: the layer stays
    };
    for (const auto& c : cases) {
        Hold(c.held);
        Tick();
        Release(c.held);
        EXPECT_EQ(editLayer, c.expected);
    }
}

TEST_F(EditorLogicTest, PAndRTakeTheMouseCellWithTheScrolledCamera)
{
    tileMap.camera.x = 64;
    tileMap.camera.y = 0;
    Mouse(100, 50, 0);
    Hold({KEY_P});
    Tick();
    Release({KEY_P});
    EXPECT_FLOAT_EQ(tileMap.startX, 160.0f);
    EXPECT_FLOAT_EQ(tileMap.startY, 32.0f);

    tileMap.camera.y = 40;
    // Without the camera the pointer would be in cell (0, 0), so both offsets have to be added.
    Mouse(31, 23, 0);  // world (95, 63): cell (2, 1)
    Hold({KEY_R});
    Tick();
    EXPECT_FLOAT_EQ(tileMap.checkpointX, 64.0f);
    EXPECT_FLOAT_EQ(tileMap.checkpointY, 32.0f);
    EXPECT_FLOAT_EQ(tileMap.startX, 160.0f);
}

TEST_F(EditorLogicTest, TheMouseCellUsesTheCameraFromBeforeThisTicksScroll)
{
    Hold({KEY_RIGHT, KEY_P});
    Mouse(30, 0, 0);
    tileMap.camera.x = 0;
    Tick();
    EXPECT_EQ(tileMap.camera.x, 6);
    // Taken after the scroll, the position would be 30 + 6 = 36, in column 1, and the start would
    // be at 32.
    EXPECT_FLOAT_EQ(tileMap.startX, 0.0f) << "30 + 0 is still in column 0";
}

TEST_F(EditorLogicTest, HeldArrowsScrollSixPixelsATickWithinTheLimits)
{
    tileMap.camera.x = 2556;
    tileMap.camera.y = 4;
    Hold({KEY_RIGHT, KEY_UP});
    // Both axes are clipped: 2556 + 6 would be 2562 and 4 - 6 would be -2.
    Tick();
    EXPECT_EQ(tileMap.camera.x, 2560);
    EXPECT_EQ(tileMap.camera.y, 0);
    Release({KEY_RIGHT, KEY_UP});
    Hold({KEY_LEFT, KEY_DOWN});
    Tick();
    Tick();
    EXPECT_EQ(tileMap.camera.x, 2548);
    EXPECT_EQ(tileMap.camera.y, 12);
}

TEST_F(EditorLogicTest, SpaceFlipsTheFacingOncePerPress)
{
    Hold({KEY_SPACE});
    Tick();
    Tick();
    EXPECT_FALSE(placeFacingRight);
    Release({KEY_SPACE});
    Tick();
    Hold({KEY_SPACE});
    Tick();
    EXPECT_TRUE(placeFacingRight);
}

TEST_F(EditorLogicTest, ControlCEmptiesTheItemsAndKeepsEnemiesAndMap)
{
    for (int controlKey : {KEY_LCONTROL, KEY_RCONTROL}) {
        SpawnItem(32.0f, 32.0f, 0);
        SpawnItem(64.0f, 32.0f, 2);
        SpawnEnemy(96.0f, 32.0f, 3, true);
        tileMap.SetTile(1, 4, 4, 5);
        tileMap.SetType(4, 4, TILE_SOLID);

        Hold({KEY_C});
        Tick();
        EXPECT_EQ(ActiveItems(), 2) << "C alone does nothing";
        // C has to come up for a tick, because a press used up before Control came down does not
        // count as Control and C.
        Release({KEY_C});
        Tick();

        Hold({controlKey, KEY_C});
        Tick();
        Release({controlKey, KEY_C});
        EXPECT_EQ(ActiveItems(), 0);
        // The passes share one level: the enemy of the first is still there in the second, so an
        // exact count of 1 would fail.
        EXPECT_GE(ActiveEnemies(), 1);
        EXPECT_EQ(tileMap.GetCode(1, 4, 4), 5);
        EXPECT_EQ(tileMap.GetType(4, 4), TILE_SOLID);
    }
}

}  // namespace
