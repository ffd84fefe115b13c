// The level file's layout described once: a 36-byte header, the cells of every layer, then 100 enemy
// and 100 item records, each field with its offset, width and kind, for every reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "map/tile_map.h"

class ByteReader;
class ByteWriter;

// The header as the file holds it.
struct LevelHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t layerCount = 3;
    std::int32_t tileWidth = 32;
    std::int32_t tileHeight = 32;
    float startX = 0.0f;
    float startY = 0.0f;
    float checkpointX = 0.0f;
    float checkpointY = 0.0f;
};

// An enemy and an item slot as the file holds them, odd bytes and all.
struct EnemyRecord {
    std::uint8_t used = 0;
    std::uint8_t facing = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;

    // Every byte zero: how the file stores an empty slot.
    bool IsBlank() const;
};

struct ItemRecord {
    std::uint8_t used = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;

    bool IsBlank() const;
};

enum class FieldKind : std::uint8_t { U8, I32, F32 };

constexpr std::size_t FieldWidth(FieldKind kind)
{
    return kind == FieldKind::U8 ? 1 : 4;
}

// One field of a record: where it lies in the file, what it is, and which member holds it.
template <typename Record>
struct LevelField {
    const char* name;
    std::size_t offset;
    FieldKind kind;
    std::uint8_t Record::*u8;
    std::int32_t Record::*i32;
    float Record::*f32;
};

template <typename Record>
constexpr LevelField<Record> U8Field(const char* name, std::size_t offset, std::uint8_t Record::*member)
{
    return {name, offset, FieldKind::U8, member, nullptr, nullptr};
}

template <typename Record>
constexpr LevelField<Record> I32Field(const char* name, std::size_t offset, std::int32_t Record::*member)
{
    return {name, offset, FieldKind::I32, nullptr, member, nullptr};
}

template <typename Record>
constexpr LevelField<Record> F32Field(const char* name, std::size_t offset, float Record::*member)
{
    return {name, offset, FieldKind::F32, nullptr, nullptr, member};
}

inline constexpr LevelField<LevelHeader> LEVEL_HEADER_FIELDS[] = {
    I32Field("width", 0, &LevelHeader::width),
    I32Field("height", 4, &LevelHeader::height),
    I32Field("layerCount", 8, &LevelHeader::layerCount),
    I32Field("tileWidth", 12, &LevelHeader::tileWidth),
    I32Field("tileHeight", 16, &LevelHeader::tileHeight),
    F32Field("startX", 20, &LevelHeader::startX),
    F32Field("startY", 24, &LevelHeader::startY),
    F32Field("checkpointX", 28, &LevelHeader::checkpointX),
    F32Field("checkpointY", 32, &LevelHeader::checkpointY),
};

inline constexpr LevelField<EnemyRecord> ENEMY_RECORD_FIELDS[] = {
    U8Field("used", 0, &EnemyRecord::used),
    U8Field("facing", 1, &EnemyRecord::facing),
    F32Field("x", 2, &EnemyRecord::x),
    F32Field("y", 6, &EnemyRecord::y),
    I32Field("kind", 10, &EnemyRecord::kind),
};

inline constexpr LevelField<ItemRecord> ITEM_RECORD_FIELDS[] = {
    U8Field("used", 0, &ItemRecord::used),
    F32Field("x", 1, &ItemRecord::x),
    F32Field("y", 5, &ItemRecord::y),
    I32Field("kind", 9, &ItemRecord::kind),
};

// The size a description adds up to, or 0 when a field does not follow the one before it:
// reading and writing walk the fields in order, so there must be no gap and no overlap.
template <typename Record, std::size_t N>
constexpr std::size_t PackedSize(const LevelField<Record> (&fields)[N])
{
    std::size_t next = 0;
    for (const LevelField<Record>& field : fields) {
        if (field.offset != next) {
            return 0;
        }
        next += FieldWidth(field.kind);
    }
    return next;
}

// Each false when the reader runs out of bytes; the record is then only partly read.
bool ReadRecord(ByteReader& reader, LevelHeader& header);
bool ReadRecord(ByteReader& reader, EnemyRecord& enemy);
bool ReadRecord(ByteReader& reader, ItemRecord& item);
void WriteRecord(ByteWriter& writer, const LevelHeader& header);
void WriteRecord(ByteWriter& writer, const EnemyRecord& enemy);
void WriteRecord(ByteWriter& writer, const ItemRecord& item);

constexpr std::size_t LEVEL_HEADER_SIZE = PackedSize(LEVEL_HEADER_FIELDS);
constexpr std::size_t ENEMY_RECORD_SIZE = PackedSize(ENEMY_RECORD_FIELDS);
constexpr std::size_t ITEM_RECORD_SIZE = PackedSize(ITEM_RECORD_FIELDS);
static_assert(LEVEL_HEADER_SIZE == 36 && ENEMY_RECORD_SIZE == 14 && ITEM_RECORD_SIZE == 13,
              "level files written by every earlier version keep their layout");

constexpr std::size_t CELL_SIZE = 4;
constexpr std::size_t ENTITY_RECORD_COUNT = 100;
constexpr std::size_t ENEMY_SECTION_SIZE = ENEMY_RECORD_SIZE * ENTITY_RECORD_COUNT;
constexpr std::size_t ITEM_SECTION_SIZE = ITEM_RECORD_SIZE * ENTITY_RECORD_COUNT;
constexpr std::size_t ENTITY_SECTION_SIZE = ENEMY_SECTION_SIZE + ITEM_SECTION_SIZE;

// The largest level file read, a Tiled map included: a full grid and the records. Bytes past the
// records are not read, but a file far larger than any level is refused before anything is read.
constexpr std::uint64_t LEVEL_FILE_MAX_BYTES =
    LEVEL_HEADER_SIZE + CELL_SIZE * static_cast<std::uint64_t>(MAX_GRID_CELLS) + ENTITY_SECTION_SIZE;

// Cells a header promises: none when a count is below 1 (the map then has no grid).
// False when the count cannot be held in memory at all.
bool LevelCellCount(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& cells);

// The exact size of a level file with that header; false as for LevelCellCount.
bool LevelFileSize(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& size);
