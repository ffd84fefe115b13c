// A copy of everything the editor's level is: every cell of every layer, the map's size, start,
// checkpoint, view, and every enemy and item slot. Test play and undoing a load put it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "map/tile_map.h"

struct LevelSnapshot {
    // The map's level data whole: cells, size, start, checkpoint, view.
    LevelContents level;
    // Whole slots, inactive ones included: a slot comes back with its place, kind, facing and picture.
    std::vector<Enemy> enemySlots;
    std::vector<Item> itemSlots;

    // Bytes the copy holds, for the undo history's memory bound.
    std::size_t Bytes() const;
};

LevelSnapshot TakeLevelSnapshot();
void RestoreLevelSnapshot(const LevelSnapshot& snapshot);
