// Builders for tiny maps and tiny level files used by the unit tests.
#include "support/tiny_level.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "map/tile_map.h"

namespace {

// Turns rows of characters into test levels, either straight in the global tileMap or as the bytes
// of a level file. TinyTileCode gives both ways the same meaning for a character. A TinyLevelFile
// collects cells and spawn records, Bytes lays them out as header, cells, enemies and items, and
// WriteTo stores the result, cut short if asked. The two record tables have a fixed length,
// whatever number of records was added.
constexpr std::size_t ENEMY_RECORDS = 100;
constexpr std::size_t ITEM_RECORDS = 100;
// Two flag bytes, two floats and a 32-bit kind: 1 + 1 + 4 + 4 + 4. An item has one flag byte less.
constexpr std::size_t ENEMY_RECORD_BYTES = 14;
constexpr std::size_t ITEM_RECORD_BYTES = 13;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Writes the low byte first whatever the machine's own byte order: 0x01020304 goes out as 04
    // 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutI32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    PutU32(out, static_cast<std::uint32_t>(value));
}

void PutF32(std::vector<std::uint8_t>& out, float value)
{
    std::uint32_t bits = 0;
    // Copies the bit pattern instead of converting the value, so 1.0f becomes 0x3F800000 and not
    // 1.
    std::memcpy(&bits, &value, sizeof(bits));
    PutU32(out, bits);
}

}  // namespace

std::int32_t TinyTileCode(char cell)
{
    switch (cell) {
    case '#':
        return TILE_SOLID;
    case '^':
        return TILE_HURT;
    case '*':
        return TILE_BOUNCE;
    case 'E':
        return TILE_EXIT;
    default:
        break;
    }
    // A digit stands for its own value as a raw tile code, so '7' gives 7; other characters
    // without a meaning become empty tiles.
    if (cell >= '0' && cell <= '9') {
        return cell - '0';
    }
    return TILE_EMPTY;
}

void BuildTinyMap(const std::vector<std::string>& rows)
{
    std::int32_t columns = 0;
    for (const std::string& row : rows) {
        // The longest row sets the width. Cells past the end of a shorter row keep the 0 from
        // Fill: with rows "##" and "#", the cell at column 1, row 1 stays 0.
        columns = std::max(columns, static_cast<std::int32_t>(row.size()));
    }
    if (!tileMap.AllocateLayers(3, columns, static_cast<std::int32_t>(rows.size())) || !tileMap.Fill(0)) {
        throw std::runtime_error("BuildTinyMap: no grid");
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            tileMap.SetType(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), TinyTileCode(rows[r][c]));
        }
    }
    // tileMap is shared by the whole program, so a camera position left by an earlier test must
    // not carry over.
    tileMap.camera.x = 0;
    tileMap.camera.y = 0;
}

TinyLevelFile::TinyLevelFile(std::int32_t newWidth, std::int32_t newHeight, std::int32_t newLayerCount)
    : width(newWidth), height(newHeight), layerCount(newLayerCount)
{
    // A size or layer count below 1 leaves cells empty, yet Bytes still writes the given numbers,
    // which allows files with such headers. The casts come before the multiplication so that it is
    // not done in 32 bits.
    if (width > 0 && height > 0 && layerCount > 0) {
        cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                         static_cast<std::size_t>(layerCount), 0);
    }
}

void TinyLevelFile::SetTypes(const std::vector<std::string>& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Only layer 0 is written; characters beyond the width or height are dropped by
            // SetCell.
            SetCell(0, static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), TinyTileCode(rows[r][c]));
        }
    }
}

void TinyLevelFile::SetCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (layer < 0 || layer >= layerCount || column < 0 || column >= width || row < 0 || row >= height) {
        return;
    }
    // Cells run down a column, then across the columns, then through the layers. With width 4 and
    // height 3, layer 1, column 2, row 1 is at (1 * 4 + 2) * 3 + 1 = 19.
    cells[(static_cast<std::size_t>(layer) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)) *
              static_cast<std::size_t>(height) + static_cast<std::size_t>(row)] = code;
}

void TinyLevelFile::AddEnemy(float x, float y, std::int32_t kind, bool facingRight)
{
    EnemySpawnRecord record;
    record.facingRight = facingRight ? 1 : 0;
    record.x = x;
    record.y = y;
    record.kind = kind;
    enemies.push_back(record);
}

void TinyLevelFile::AddItem(float x, float y, std::int32_t kind)
{
    ItemSpawnRecord record;
    record.x = x;
    record.y = y;
    record.kind = kind;
    items.push_back(record);
}

std::vector<std::uint8_t> TinyLevelFile::Bytes() const
{
    // Fields are written one at a time, so no struct padding gets into the file. The header takes
    // 9 * 4 = 36 bytes and the two tables 1400 + 1300, so a 2 by 2 level with one layer has 36 +
    // 16 + 2700 = 2752 bytes.
    std::vector<std::uint8_t> out;
    PutI32(out, width);
    PutI32(out, height);
    PutI32(out, layerCount);
    PutI32(out, tileWidth);
    PutI32(out, tileHeight);
    PutF32(out, startX);
    PutF32(out, startY);
    PutF32(out, checkpointX);
    PutF32(out, checkpointY);
    for (std::int32_t code : cells) {
        PutI32(out, code);
    }
    for (std::size_t i = 0; i < ENEMY_RECORDS; ++i) {
        // Unused places are filled with zero bytes to keep the table's length; enemies after the
        // first 100 are not written. The item table works the same way.
        if (i >= enemies.size()) {
            out.insert(out.end(), ENEMY_RECORD_BYTES, 0);
            continue;
        }
        out.push_back(enemies[i].used);
        out.push_back(enemies[i].facingRight);
        PutF32(out, enemies[i].x);
        PutF32(out, enemies[i].y);
        PutI32(out, enemies[i].kind);
    }
    for (std::size_t i = 0; i < ITEM_RECORDS; ++i) {
        if (i >= items.size()) {
            out.insert(out.end(), ITEM_RECORD_BYTES, 0);
            continue;
        }
        out.push_back(items[i].used);
        PutF32(out, items[i].x);
        PutF32(out, items[i].y);
        PutI32(out, items[i].kind);
    }
    return out;
}

void TinyLevelFile::WriteTo(const std::string& path, std::size_t keepBytes) const
{
    std::vector<std::uint8_t> bytes = Bytes();
    // Cuts the file for tests of incomplete input: 40 keeps the header and one cell. A value at or
    // above the full size changes nothing.
    if (keepBytes < bytes.size()) {
        bytes.resize(keepBytes);
    }
    WriteFileBytes(path, bytes);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, the same as an empty file.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!out) {
        throw std::runtime_error("WriteFileBytes: cannot write " + path);
    }
}
