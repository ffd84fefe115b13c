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
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t layerCount = 0;
    std::int32_t screenTilesX = 0;
    std::int32_t screenTilesY = 0;
    std::int32_t tileWidth = TILE_SIZE;
    std::int32_t tileHeight = TILE_SIZE;
    float startX = 0.0f;
    float startY = 0.0f;
    float checkpointX = 0.0f;
    float checkpointY = 0.0f;
    bool checkpointReached = false;
    bool editorView = false;
    std::vector<std::int32_t> cells;
    Camera camera;
    // Whole slots, inactive ones included: a slot comes back with its place, kind, facing and picture.
    std::vector<Enemy> enemySlots;
    std::vector<Item> itemSlots;

    // Bytes the copy holds, for the undo history's memory bound.
    std::size_t Bytes() const;
};

LevelSnapshot TakeLevelSnapshot();
void RestoreLevelSnapshot(const LevelSnapshot& snapshot);
