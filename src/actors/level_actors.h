// Level files with their actors: the map read or written together with the enemy and item pools.
#pragma once

#include "map/level_file.h"

// Reads a level file into tileMap and spawns its enemies and items (the enemy pool is emptied
// first; items join the pool as it is). False, with map and pools unchanged, when it cannot be read.
bool LoadLevelFile(const char* path);
// Writes tileMap and the active enemies and items, slot by slot, to a level file.
bool SaveLevelFile(const char* path);

// The pools as level-file records, and the records spawned into the pools.
LevelSpawnRecords RecordsFromPools();
void SpawnRecords(const LevelSpawnRecords& actors);
