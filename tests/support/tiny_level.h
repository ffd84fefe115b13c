// Tiny maps drawn as text, tiny level files built byte by byte, and scratch files for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Rebuilds `tileMap` from text rows, top row first, one character per cell of the type layer:
// '.' empty, '#' solid, '^' hurt, '*' bounce, 'E' exit, a digit that code. The map gets 3 layers
// (picture layers all 0), the camera is put back to (0, 0), and the actor pools are left alone.
void BuildTinyMap(const std::vector<std::string>& rows);

// A level file assembled here rather than by the game's writer, so reader tests do not trust the
// code under test; any header field may be set to something broken.
struct TinyLevelFile {
    struct EnemySpawnRecord {
        std::uint8_t used = 1;
        std::uint8_t facingRight = 0;
        float x = 0.0f;
        float y = 0.0f;
        std::int32_t kind = 0;
    };
    struct ItemSpawnRecord {
        std::uint8_t used = 1;
        float x = 0.0f;
        float y = 0.0f;
        std::int32_t kind = 0;
    };

    std::int32_t width;
    std::int32_t height;
    std::int32_t layerCount;
    std::int32_t tileWidth = 32;
    std::int32_t tileHeight = 32;
    float startX = 0.0f;
    float startY = 0.0f;
    float checkpointX = 0.0f;
    float checkpointY = 0.0f;
    // In file order: layer by layer, column by column, row by row. Empty when a count is below 1.
    std::vector<std::int32_t> cells;
    // Record i describes pool slot i; slots past the end of these lists are written as zeros.
    std::vector<EnemySpawnRecord> enemies;
    std::vector<ItemSpawnRecord> items;

    TinyLevelFile(std::int32_t width, std::int32_t height, std::int32_t layerCount = 3);

    // The type layer from text rows as BuildTinyMap reads them (rows and columns beyond the text stay 0).
    void SetTypes(const std::vector<std::string>& rows);
    void SetCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code);
    void AddEnemy(float x, float y, std::int32_t kind, bool facingRight);
    void AddItem(float x, float y, std::int32_t kind);

    std::vector<std::uint8_t> Bytes() const;
    // Writes Bytes(), cut to keepBytes when that is smaller.
    void WriteTo(const std::string& path, std::size_t keepBytes = static_cast<std::size_t>(-1)) const;
};

// The code a text cell stands for, as BuildTinyMap reads it.
std::int32_t TinyTileCode(char cell);

// Whole files as bytes, for tests that build or inspect level files (use ScratchDir for a place).
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
