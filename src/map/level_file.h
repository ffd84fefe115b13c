// Layout of the level file: a 36-byte header, the cells of every layer, then 100 enemy and 100 item records.
#pragma once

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

// Cells a header promises: none when a count is below 1 (the map then has no grid).
// False when the count cannot be held in memory at all.
bool LevelCellCount(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& cells);

// The exact size of a level file with that header; false as for LevelCellCount.
bool LevelFileSize(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& size);
