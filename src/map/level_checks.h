// What a finishable level needs of its map: an exit tile, and ground under the start.
#pragma once

#include <cstdint>

#include "map/tile_map.h"

// How far below a start ground is looked for: one screen of play.
constexpr std::int32_t GROUND_SEARCH_ROWS = 480 / TILE_SIZE;

bool LevelHasExit(const TileMap& map);

// Any typed cell under the figure's square at (x, y), down to a screen below it, stops its fall.
bool GroundBelow(const TileMap& map, float x, float y);
