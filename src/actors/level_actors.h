// Level files with their actors: the map read or written together with the enemy and item pools.
#pragma once

#include <cstdint>
#include <vector>

#include "map/level_file.h"

// Reads a level file into tileMap and spawns its enemies and items (the enemy pool is emptied
// first; items join the pool as it is). False, with map and pools unchanged, when it cannot be read.
bool LoadLevelFile(const char* path);
// Writes tileMap and the active enemies and items, slot by slot, to a level file.
bool SaveLevelFile(const char* path);
// The bytes SaveLevelFile writes into a .map, made in memory; false for a map without a grid.
bool LevelFileBytes(std::vector<std::uint8_t>& bytes);
// Reads such bytes as LoadLevelFile reads a file (LoadedDigest is left as it was).
bool LoadLevelBytes(const std::vector<std::uint8_t>& bytes);

// The pools as level-file records, and the records spawned into the pools.
LevelSpawnRecords RecordsFromPools();
void SpawnRecords(const LevelSpawnRecords& actors);
