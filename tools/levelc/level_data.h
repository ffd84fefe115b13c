// A level file held as plain values: header, cells in file order, and every enemy and item record slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "map/level_file.h"

struct EnemyRecord {
    std::uint8_t used = 0;
    std::uint8_t facing = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;

    // A slot is written to text when any of its bytes is set, so odd files survive a round trip.
    bool IsBlank() const;
};

struct ItemRecord {
    std::uint8_t used = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;

    bool IsBlank() const;
};

struct LevelData {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t layerCount = 3;
    std::int32_t tileWidth = 32;
    std::int32_t tileHeight = 32;
    float startX = 0.0f;
    float startY = 0.0f;
    float checkpointX = 0.0f;
    float checkpointY = 0.0f;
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

bool ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes);
