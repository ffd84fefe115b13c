// A level file held as plain values, every byte of it kept: header, cells in file order, all record slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "map/level_records.h"

struct LevelData : LevelHeader {
    // File order: layer by layer, column by column, row by row; empty when a count is below 1.
    std::vector<std::int32_t> cells;
    std::array<EnemyRecord, ENTITY_RECORD_COUNT> enemies{};
    std::array<ItemRecord, ENTITY_RECORD_COUNT> items{};

    bool HasGrid() const { return width > 0 && height > 0 && layerCount > 0; }
    // Code of a cell; 0 outside the grid.
    std::int32_t Cell(std::int32_t layer, std::int32_t column, std::int32_t row) const;
    void SetCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code);
    std::int32_t Type(std::int32_t column, std::int32_t row) const { return Cell(0, column, row); }
};

// Parses the bytes of a level file; false with a reason when they are not exactly one level.
bool LevelFromBytes(const std::vector<std::uint8_t>& bytes, LevelData& level, std::string& error);
std::vector<std::uint8_t> LevelToBytes(const LevelData& level);
