// Stub until the tile map lands.
#include "map/tile_map.h"

TileMap tileMap;

bool TileMap::FreeLayers() { return false; }
bool TileMap::UnloadTiles() { return false; }
