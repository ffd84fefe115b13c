// Layout of the level file: a 36-byte header, the cells of every layer, then 100 enemy and 100 item records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "map/level_records.h"

constexpr std::size_t CELL_SIZE = 4;
constexpr std::size_t ENTITY_RECORD_COUNT = 100;
constexpr std::size_t ENEMY_SECTION_SIZE = ENEMY_RECORD_SIZE * ENTITY_RECORD_COUNT;
constexpr std::size_t ITEM_SECTION_SIZE = ITEM_RECORD_SIZE * ENTITY_RECORD_COUNT;
constexpr std::size_t ENTITY_SECTION_SIZE = ENEMY_SECTION_SIZE + ITEM_SECTION_SIZE;

// Cells a header promises: none when a count is below 1 (the map then has no grid).
// False when the count cannot be held in memory at all.
bool LevelCellCount(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& cells);

// The exact size of a level file with that header; false as for LevelCellCount.
bool LevelFileSize(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& size);

// The enemy and item records of a level file, slot by slot as the file holds them.
struct EnemySpawnRecord {
    bool used = false;
    bool facingRight = false;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;
};

struct ItemSpawnRecord {
    bool used = false;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;
};

struct LevelSpawnRecords {
    std::array<EnemySpawnRecord, ENTITY_RECORD_COUNT> enemies{};
    std::array<ItemSpawnRecord, ENTITY_RECORD_COUNT> items{};
};
