// Level files to and from plain values, through the one description of the header and records.
#include "map/level_bytes.h"

#include <utility>

#include "platform/files/byte_io.h"

// Turns a level file's bytes into a LevelData and back in one front-to-back pass each way: header,
// cells, enemy slots, item slots. Cells stay in file order in memory, so neither direction
// rearranges them. Cell and SetCell share one bounds test and one index formula; outside the grid
// a read gives 0 and a write is dropped.
std::int32_t LevelData::Cell(std::int32_t layer, std::int32_t column, std::int32_t row) const
{
    if (!HasGrid() || layer < 0 || layer >= layerCount || column < 0 || column >= width || row < 0 ||
        row >= height) {
        return 0;
    }
    // Rows of a column lie side by side: with width 4 and height 3, layer 1, column 2, row 1 is (1
    // * 4 + 2) * 3 + 1 = 19.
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
    if (!ReadRecord(reader, static_cast<LevelHeader&>(result))) {
        error = "shorter than the 36-byte header";
        return false;
    }
    std::size_t size = 0;
    if (!LevelFileSize(result.layerCount, result.width, result.height, size)) {
        error = "the header promises more cells than can be held";
        return false;
    }
    // The match must be exact, so trailing bytes are refused too, and the reads below need no
    // checks of their own.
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
        ReadRecord(reader, enemy);
    }
    for (ItemRecord& item : result.items) {
        ReadRecord(reader, item);
    }
    // Handed over only here, so refused bytes leave the caller's level as it was.
    level = std::move(result);
    return true;
}

std::vector<std::uint8_t> LevelToBytes(const LevelData& level)
{
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, static_cast<const LevelHeader&>(level));
    // Writes as many cells as are held; the header's counts must agree with them for the bytes to
    // read back.
    for (const std::int32_t cell : level.cells) {
        writer.WriteI32(cell);
    }
    for (const EnemyRecord& enemy : level.enemies) {
        WriteRecord(writer, enemy);
    }
    for (const ItemRecord& item : level.items) {
        WriteRecord(writer, item);
    }
    return bytes;
}
