// The map size (Control+M): grown and shrunk from each edge with the cells, actors, start and
// checkpoint where they belong, one undo step back to the exact level; sizes outside the limits
// refused with a line that states them.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/map_resize.h"
#include "unit/editor/editor_fixture.h"

namespace {

using namespace editor_test;

// Resizes a small map whose corners are all marked and checks where the cells, actors, start and
// checkpoint end up. One test calls ResizeMap directly with a table of sizes and edges, and undoes
// each resize. The other goes through the Control+M question, first cancelled, then answered with
// sizes just outside the limits and at last with the largest one. Both begin from PrepareMap,
// which leaves the history empty so that a resize counts as the first step.
class EditorMapSizeTest : public EditorTest {
protected:
    // A 40 x 30 map with a marked cell and an actor in each corner, the start and checkpoint near
    // opposite corners.
    static void PrepareMap()
    {
        ASSERT_TRUE(tileMap.AllocateLayers(3, 40, 30));
        tileMap.Fill(TILE_EMPTY);
        tileMap.SetTile(1, 0, 0, 11);
        tileMap.SetTile(2, 39, 0, 12);
        tileMap.SetType(0, 29, TILE_HURT);
        tileMap.SetTile(1, 39, 29, 14);
        // Enemies take the top-left and bottom-right corners and items the other two, so the
        // actors left after a shrink show which edges were cut.
        SpawnEnemy(0.0f, 0.0f, 3, true);
        SpawnEnemy(39.0f * TILE_SIZE, 29.0f * TILE_SIZE, 4, false);
        SpawnItem(39.0f * TILE_SIZE, 0.0f, 2);
        SpawnItem(0.0f, 29.0f * TILE_SIZE, 1);
        tileMap.startX = 32.0f;
        tileMap.startY = 64.0f;
        tileMap.checkpointX = 38.0f * TILE_SIZE;
        tileMap.checkpointY = 28.0f * TILE_SIZE;
        editHistory.Reset();
    }

    // Lists the active enemies and then the active items by cell, such as "e0,0 i39,0 ", with a
    // space after each. The order is that of the arrays, so the expected strings depend on the
    // order in which PrepareMap spawns.
    static std::string ActorsAt()
    {
        std::string places;
        for (const Enemy& enemy : enemies) {
            if (enemy.active) {
                places += "e" + std::to_string(static_cast<int>(enemy.x) / TILE_SIZE) + "," +
                          std::to_string(static_cast<int>(enemy.y) / TILE_SIZE) + " ";
            }
        }
        for (const Item& item : items) {
            if (item.active) {
                places += "i" + std::to_string(static_cast<int>(item.x) / TILE_SIZE) + "," +
                          std::to_string(static_cast<int>(item.y) / TILE_SIZE) + " ";
            }
        }
        return places;
    }
};

TEST_F(EditorMapSizeTest, GrowAndShrinkFromEachEdgeKeepWhatFitsAndUndoExactly)
{
    const struct {
        const char* what;
        // Width, height, then whether the change is made at the left and at the top. Growing 40 x
        // 30 to 60 x 50 with both set moves everything by 20 cells, or 640 pixels: the start goes
        // from (32, 64) to (672, 704).
        MapSizeRequest request;
        const char* actors;
        // -1 marks a case where the corner is cut off and there is no picture to look for.
        std::int32_t pictureAt[3];  // layer, column, row of the top-left corner's picture 11, or -1
        // Pixels, held inside the new map. Cutting 10 columns from the left would put the start at
        // 32 - 320, so it becomes 0; at 30 columns the checkpoint's 1216 comes down to the last
        // column, 29 * 32 = 928.
        float start[2];
        float checkpoint[2];
    } cases[] = {
        {"grow right and down", {60, 50, false, false}, "e0,0 e39,29 i39,0 i0,29 ", {1, 0, 0}, {32, 64}, {1216, 896}},
        {"grow left and up", {60, 50, true, true}, "e20,20 e59,49 i59,20 i20,49 ", {1, 20, 20}, {672, 704},
         {1856, 1536}},
        {"shrink from the right and bottom", {30, 20, false, false}, "e0,0 ", {1, 0, 0}, {32, 64}, {928, 608}},
        {"shrink from the left and top", {30, 20, true, true}, "e29,19 ", {-1, 0, 0}, {0, 0}, {896, 576}},
        {"shrink across, keep the bottom", {21, 30, false, true}, "e0,0 i0,29 ", {1, 0, 0}, {32, 64}, {640, 896}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        DoEditInit();
        PrepareMap();
        const LevelState before = CaptureLevel();
        ASSERT_TRUE(ResizeMap(test.request));
        EXPECT_EQ(tileMap.width, test.request.width);
        EXPECT_EQ(tileMap.height, test.request.height);
        EXPECT_EQ(ActorsAt(), test.actors);
        if (test.pictureAt[0] >= 0) {
            EXPECT_EQ(tileMap.GetCode(test.pictureAt[0], test.pictureAt[1], test.pictureAt[2]), 11);
        }
        EXPECT_EQ(tileMap.startX, test.start[0]);
        EXPECT_EQ(tileMap.startY, test.start[1]);
        EXPECT_EQ(tileMap.checkpointX, test.checkpoint[0]);
        EXPECT_EQ(tileMap.checkpointY, test.checkpoint[1]);
        // Has to hold even for the 21 columns of the last case, the narrowest map allowed.
        EXPECT_GT(tileMap.camera.maxX, 0);
        EXPECT_EQ(editHistory.UndoSteps(), 1u);
        EXPECT_TRUE(editHistory.IsDirty());
        // Cells, dropped actors, start and checkpoint must all come back from this single step.
        ASSERT_TRUE(editHistory.Undo());
        ExpectSameLevel(before);
    }
}

TEST_F(EditorMapSizeTest, ControlMAsksAndSizesOutsideTheLimitsAreRefused)
{
    PrepareMap();
    Press({KEY_LCONTROL, KEY_M});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "map size 40x30");
    EXPECT_EQ(tileMap.width, 40) << "cancelled";

    // From here the question is answered with mapSizeAnswer and no longer cancelled.
    confirmMapSize = true;
    // Each size breaks one limit by one cell: 20 and 101 columns, 15 and 101 rows.
    for (const MapSizeRequest& refused : {MapSizeRequest{20, 30}, MapSizeRequest{101, 30}, MapSizeRequest{40, 15},
                                          MapSizeRequest{40, 101}}) {
        mapSizeAnswer = refused;
        Press({KEY_LCONTROL, KEY_M});
        EXPECT_EQ(tileMap.width, 40);
        EXPECT_EQ(tileMap.height, 30);
        EXPECT_EQ(editorMessage, "The map can be 21 to 100 cells wide and 16 to 100 high");
    }
    mapSizeAnswer = {100, 100, false, false};
    Press({KEY_LCONTROL, KEY_M});
    EXPECT_EQ(tileMap.width, 100);
    // The cancelled question and the four refusals must leave no step behind, so only this resize
    // counts.
    EXPECT_EQ(editHistory.UndoSteps(), 1u);
    // Grown at the right and bottom, so the old bottom-right corner keeps its column and row.
    EXPECT_EQ(tileMap.GetCode(1, 39, 29), 14);
    EXPECT_TRUE(tileMap.showTypeCrosses) << "Control+M is not V or M: the view is unchanged";
}

}  // namespace
