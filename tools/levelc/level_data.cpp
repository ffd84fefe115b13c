// Level files to and from plain values, through the game's own little-endian helpers.
#include "level_data.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/files/byte_io.h"

bool EnemyRecord::IsBlank() const
{
    const EnemyRecord blank;
    return used == 0 && facing == 0 && kind == 0 && std::memcmp(&x, &blank.x, sizeof(x)) == 0 &&
           std::memcmp(&y, &blank.y, sizeof(y)) == 0;
}

bool ItemRecord::IsBlank() const
{
    const ItemRecord blank;
    return used == 0 && kind == 0 && std::memcmp(&x, &blank.x, sizeof(x)) == 0 &&
           std::memcmp(&y, &blank.y, sizeof(y)) == 0;
}

std::int32_t LevelData::Cell(std::int32_t layer, std::int32_t column, std::int32_t row) const
{
    if (!HasGrid() || layer < 0 || layer >= layerCount || column < 0 || column >= width || row < 0 ||
        row >= height) {
        return 0;
    }
    return cells[(static_cast<std::size_t>(layer) * width + column) * height + row];
}

void LevelData::SetCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (!HasGrid() || layer < 0 || layer >= layerCount || column < 0 || column >= width || row < 0 ||
        row >= height) {
        return;
    }
    cells[(static_cast<std::size_t>(layer) * width + column) * height + row] = code;
}

bool LevelFromBytes(const std::vector<std::uint8_t>& bytes, LevelData& level, std::string& error)
{
    ByteReader reader(bytes.data(), bytes.size());
    LevelData result;
    if (!(reader.ReadI32(result.width) && reader.ReadI32(result.height) && reader.ReadI32(result.layerCount) &&
          reader.ReadI32(result.tileWidth) && reader.ReadI32(result.tileHeight) &&
          reader.ReadF32(result.startX) && reader.ReadF32(result.startY) &&
          reader.ReadF32(result.checkpointX) && reader.ReadF32(result.checkpointY))) {
        error = "shorter than the 36-byte header";
        return false;
    }
    std::size_t size = 0;
    if (!LevelFileSize(result.layerCount, result.width, result.height, size)) {
        error = "the header promises more cells than can be held";
        return false;
    }
    if (bytes.size() != size) {
        error = "the header promises " + std::to_string(size) + " bytes, the file has " +
                std::to_string(bytes.size());
        return false;
    }
    std::size_t cellCount = 0;
    LevelCellCount(result.layerCount, result.width, result.height, cellCount);
    result.cells.resize(cellCount);
    for (std::int32_t& cell : result.cells) {
        reader.ReadI32(cell);
    }
    for (EnemyRecord& enemy : result.enemies) {
        reader.ReadU8(enemy.used);
        reader.ReadU8(enemy.facing);
        reader.ReadF32(enemy.x);
        reader.ReadF32(enemy.y);
        reader.ReadI32(enemy.kind);
    }
    for (ItemRecord& item : result.items) {
        reader.ReadU8(item.used);
        reader.ReadF32(item.x);
        reader.ReadF32(item.y);
        reader.ReadI32(item.kind);
    }
    level = std::move(result);
    return true;
}

std::vector<std::uint8_t> LevelToBytes(const LevelData& level)
{
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    writer.WriteI32(level.width);
    writer.WriteI32(level.height);
    writer.WriteI32(level.layerCount);
    writer.WriteI32(level.tileWidth);
    writer.WriteI32(level.tileHeight);
    writer.WriteF32(level.startX);
    writer.WriteF32(level.startY);
    writer.WriteF32(level.checkpointX);
    writer.WriteF32(level.checkpointY);
    for (const std::int32_t cell : level.cells) {
        writer.WriteI32(cell);
    }
    for (const EnemyRecord& enemy : level.enemies) {
        writer.WriteU8(enemy.used);
        writer.WriteU8(enemy.facing);
        writer.WriteF32(enemy.x);
        writer.WriteF32(enemy.y);
        writer.WriteI32(enemy.kind);
    }
    for (const ItemRecord& item : level.items) {
        writer.WriteU8(item.used);
        writer.WriteF32(item.x);
        writer.WriteF32(item.y);
        writer.WriteI32(item.kind);
    }
    return bytes;
}

bool ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
