// What each tile picture is: the tile type it is drawn for, and the terrain whose edges it joins.
#pragma once

#include <cstdint>

#include "map/auto_tiles.h"

// The type a cell showing this picture is given (assets/art/TILES.md); TILE_EMPTY for 0, for
// decorations and for codes past the tile set.
std::int32_t TypeOfPicture(std::int32_t code);
// The terrain set the picture belongs to; NONE for stand-alone pictures.
Terrain TerrainOfPicture(std::int32_t code);
// The type of a cell from both picture layers: the upper layer's picture wins when it has a type
// (spikes over the castle's back wall), else the lower one's.
std::int32_t TypeOfPictures(std::int32_t lowerCode, std::int32_t upperCode);
