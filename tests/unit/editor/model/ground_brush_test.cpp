// The ground brush against the level compiler: painted shapes get the same tile types and the
// same edge and corner pictures as the compiler's auto-tiling gives the same shapes; the picture
// table agrees with every shipped level; a stroke is one undo step and the right button clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/model/ground_brush.h"
#include "unit/editor/editor_fixture.h"
#include "level_text.h"
#include "map/picture_types.h"
#include "support/shipped_levels.h"

namespace {

using namespace editor_test;

// Each key of the shapes with the picture the brush paints for it.
const struct {
    char key;
    std::int32_t picture;
} BRUSH_KEYS[] = {{'#', 5}, {'C', 19}, {'-', 27}, {'~', 32}, {'B', 24}, {'w', 33}};

const char* const LEGEND = "legend\n. empty\n# solid auto-meadow\nC solid auto-castle\n- solid auto-bridge\n"
                           "~ hurt auto-lava\nB solid 24\nw hurt 33\nS start\nP checkpoint\nmap\n";

// The compiler wants a start and a checkpoint: they go into the first two empty cells of the top
// row, which the brush leaves empty too.
LevelData Compile(std::vector<std::string> rows)
{
    std::string text = LEGEND;
    const std::size_t start = rows[0].find('.');
    rows[0][start] = 'S';
    rows[0][rows[0].find('.', start)] = 'P';
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return ParseLevelText(text + "\n", "shape.lvl");
}

std::int32_t BrushPicture(char key)
{
    for (const auto& brush : BRUSH_KEYS) {
        if (brush.key == key) {
            return brush.picture;
        }
    }
    return 0;
}

class GroundBrushTest : public EditorTest {};

TEST_F(GroundBrushTest, PaintedShapesMatchTheCompilersTypesAndPicturesInAnyPaintingOrder)
{
    const std::vector<std::vector<std::string>> shapes = {
        {"..........", ".###......", ".###..###.", "..#.......", "####.#####", "##########"},
        {"......", "...###", "...###", "######", "######"},
        {"CCCC....", "C..C.---", "CCCC....", "..~~~...", "########"},
        {"........", "..B..w..", ".#B#.#..", "#.#.###.", "........"},
    };
    for (const auto& rows : shapes) {
        const LevelData compiled = Compile(rows);
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(rows[0] + (backwards ? " painted backwards" : ""));
            ASSERT_TRUE(tileMap.AllocateLayers(3, compiled.width, compiled.height));
            tileMap.Fill(TILE_EMPTY);
            std::vector<std::pair<int, int>> cells;
            for (int row = 0; row < compiled.height; ++row) {
                for (int column = 0; column < compiled.width; ++column) {
                    if (BrushPicture(rows[row][column]) != 0) {
                        cells.emplace_back(column, row);
                    }
                }
            }
            if (backwards) {
                std::reverse(cells.begin(), cells.end());
            }
            for (const auto& [column, row] : cells) {
                GroundBrushPaint(column, row, BrushPicture(rows[row][column]));
            }
            for (int row = 0; row < compiled.height; ++row) {
                for (int column = 0; column < compiled.width; ++column) {
                    EXPECT_EQ(tileMap.GetCode(1, column, row), compiled.Cell(1, column, row))
                        << "picture at " << column << "," << row;
                    EXPECT_EQ(tileMap.GetType(column, row), compiled.Type(column, row))
                        << "type at " << column << "," << row;
                }
            }
        }
    }
}

// The table the brush types cells by is the one the shipped levels were built with.
TEST(PictureTypesTest, EveryShippedCellHasTheTypeOfItsPictures)
{
    for (int number = 1; number <= 8; ++number) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReadBinaryFile(shipped::LevelFile(number), bytes));
        LevelData level;
        std::string error;
        ASSERT_TRUE(LevelFromBytes(bytes, level, error)) << error;
        int pictured = 0;
        for (int column = 0; column < level.width; ++column) {
            for (int row = 0; row < level.height; ++row) {
                const std::int32_t lower = level.Cell(1, column, row);
                const std::int32_t upper = level.Cell(2, column, row);
                if (lower == 0 && upper == 0) {
                    continue;
                }
                ++pictured;
                EXPECT_EQ(TypeOfPictures(lower, upper), level.Type(column, row))
                    << "level " << number << " cell " << column << "," << row << " pictures " << lower << "/" << upper;
            }
        }
        EXPECT_GT(pictured, 100);
    }
}

// Where both picture layers give a type, the upper (front) one's wins: spikes over ground hurt.
TEST(PictureTypesTest, TheUpperPicturesTypeWinsWhereBothHaveOne)
{
    const struct {
        std::int32_t lower;
        std::int32_t upper;
        std::int32_t type;
    } cases[] = {
        {5, 29, TILE_HURT},     // spikes over meadow
        {29, 5, TILE_SOLID},    // meadow over spikes
        {31, 36, TILE_EXIT},    // a door over lava
        {19, 34, TILE_BOUNCE},  // a spring over the castle
        {5, 44, TILE_SOLID},    // a decoration has no type: the ground shows through
        {0, 33, TILE_HURT},
        {0, 0, TILE_EMPTY},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(TypeOfPictures(test.lower, test.upper), test.type) << test.lower << " under " << test.upper;
    }
}

TEST_F(GroundBrushTest, GroundPaintedUnderSpikesTakesTheSpikesType)
{
    tileMap.SetTile(2, 4, 12, 29);
    Press({KEY_G});
    selectedTile = 5;
    Stroke(12, 3, 5);
    EXPECT_EQ(tileMap.GetType(4, 12), TILE_HURT);
    EXPECT_EQ(tileMap.GetType(3, 12), TILE_SOLID);
    Press({KEY_G});
}

TEST_F(GroundBrushTest, GTogglesTheBrushAStrokeIsOneStepAndTheRightButtonClearsBoth)
{
    selectedTile = 2;
    Stroke(10, 3, 6);
    EXPECT_EQ(tileMap.GetType(4, 10), TILE_EMPTY) << "off by default: pictures alone, as always";
    Press({KEY_G});
    ASSERT_TRUE(groundBrush);
    const std::size_t steps = editHistory.UndoSteps();
    Stroke(12, 3, 6);
    EXPECT_EQ(editHistory.UndoSteps(), steps + 1);
    EXPECT_EQ(tileMap.GetType(4, 12), TILE_SOLID);
    EXPECT_EQ(tileMap.GetCode(1, 3, 12), 12) << "a ledge one cell thick: its left end";
    EXPECT_EQ(tileMap.GetCode(1, 4, 12), 13);
    Stroke(12, 4, 4, 2);
    EXPECT_EQ(tileMap.GetType(4, 12), TILE_EMPTY);
    EXPECT_EQ(tileMap.GetCode(1, 4, 12), 0);
    EXPECT_EQ(tileMap.GetCode(1, 3, 12), 13) << "a ledge of one cell, as the compiler draws it";
    EXPECT_EQ(tileMap.GetCode(1, 5, 12), 12) << "the rest's new left end";
    Press({KEY_G});
    EXPECT_FALSE(groundBrush);
}

}  // namespace
