// What a finishable level needs of its map: an exit tile, and ground under the start.
#include "map/level_checks.h"

// Scans cell types and stops at the first match: the exit search covers the whole map, the ground
// search only the columns under a figure one tile wide.
bool LevelHasExit(const TileMap& map)
{
    for (std::int32_t column = 0; column < map.width; ++column) {
        for (std::int32_t row = 0; row < map.height; ++row) {
            if (map.GetType(column, row) == TILE_EXIT) {
                return true;
            }
        }
    }
    return false;
}

bool GroundBelow(const TileMap& map, float x, float y)
{
    const std::int32_t left = static_cast<std::int32_t>(x) / TILE_SIZE;
    // The last pixel covered, not the one after: a figure aligned to the grid tests one column,
    // one a pixel further right tests two.
    const std::int32_t right = (static_cast<std::int32_t>(x) + TILE_SIZE - 1) / TILE_SIZE;
    const std::int32_t top = static_cast<std::int32_t>(y) / TILE_SIZE;
    // The figure's own top row counts too, so up to GROUND_SEARCH_ROWS + 1 rows are tested.
    for (std::int32_t row = top; row <= top + GROUND_SEARCH_ROWS; ++row) {
        for (std::int32_t column = left; column <= right; ++column) {
            if (map.GetType(column, row) != TILE_EMPTY) {
                return true;
            }
        }
    }
    return false;
}
