// Layout of the level file: a 36-byte header, the cells of every layer, then 100 enemy and 100 item records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t LEVEL_HEADER_SIZE = 36;
constexpr std::size_t CELL_SIZE = 4;
constexpr std::size_t ENEMY_RECORD_SIZE = 14;
constexpr std::size_t ITEM_RECORD_SIZE = 13;
constexpr std::size_t ENTITY_RECORD_COUNT = 100;
constexpr std::size_t ENEMY_SECTION_SIZE = ENEMY_RECORD_SIZE * ENTITY_RECORD_COUNT;
constexpr std::size_t ITEM_SECTION_SIZE = ITEM_RECORD_SIZE * ENTITY_RECORD_COUNT;
constexpr std::size_t ENTITY_SECTION_SIZE = ENEMY_SECTION_SIZE + ITEM_SECTION_SIZE;

// Far beyond any real level (3 x 100 x 100 is 30000 cells), yet small enough (64 MiB) that a
// corrupt level size is refused up front instead of exhausting memory.
constexpr std::int64_t MAX_GRID_CELLS = std::int64_t{1} << 24;
// The largest level file read: a full grid and the records. Bytes past the records are not read,
// but a file far larger than any level is refused before anything is read.
constexpr std::uint64_t LEVEL_FILE_MAX_BYTES =
    LEVEL_HEADER_SIZE + CELL_SIZE * static_cast<std::uint64_t>(MAX_GRID_CELLS) + ENTITY_SECTION_SIZE;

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
