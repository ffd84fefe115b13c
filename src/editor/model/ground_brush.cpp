// The ground brush: types from the pictures' table, edges from the shared auto-tiling.
#include "editor/model/ground_brush.h"

#include "editor/model/edits.h"
#include "map/picture_types.h"
#include "map/tile_map.h"

namespace {

constexpr std::int32_t GROUND_LAYER = 1;
constexpr std::int32_t UPPER_LAYER = 2;

bool InsideMap(std::int32_t column, std::int32_t row)
{
    return column >= 0 && row >= 0 && column < tileMap.width && row < tileMap.height;
}

// As the compiler counts it: ground runs on past the map's edges, lava and bridges do not.
bool IsMass(Terrain terrain, std::int32_t column, std::int32_t row)
{
    if (!InsideMap(column, row)) {
        return terrain == Terrain::MEADOW || terrain == Terrain::CASTLE;
    }
    return TerrainOfPicture(tileMap.GetCode(GROUND_LAYER, column, row)) == terrain;
}

void RepickTerrain(std::int32_t column, std::int32_t row)
{
    if (!InsideMap(column, row)) {
        return;
    }
    const Terrain terrain = TerrainOfPicture(tileMap.GetCode(GROUND_LAYER, column, row));
    if (terrain == Terrain::NONE) {
        return;
    }
    Neighbours around;
    around.up = IsMass(terrain, column, row - 1);
    around.down = IsMass(terrain, column, row + 1);
    around.left = IsMass(terrain, column - 1, row);
    around.right = IsMass(terrain, column + 1, row);
    around.upLeft = IsMass(terrain, column - 1, row - 1);
    around.upRight = IsMass(terrain, column + 1, row - 1);
    EditCell(GROUND_LAYER, column, row, AutoPicture(terrain, around));
}

}  // namespace

void GroundBrushPaint(std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (!InsideMap(column, row)) {
        return;
    }
    EditCell(GROUND_LAYER, column, row, code);
    EditCell(TYPE_LAYER, column, row, TypeOfPictures(code, tileMap.GetCode(UPPER_LAYER, column, row)));
    // A cell's picture depends on its sides and upper corners, so these nine are all that can change.
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            RepickTerrain(column + dx, row + dy);
        }
    }
}
