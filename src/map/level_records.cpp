// Reading and writing the level file's header and records by walking their one description.
#include "map/level_records.h"

#include <cstring>
#include <limits>

#include "platform/files/byte_io.h"

namespace {

// Reads fields strictly in table order from wherever the reader stands; field.offset is not
// consulted, so the table must list its fields in file order. The first failed read stops the
// walk, leaving earlier members overwritten and later ones as they were.
template <typename Record, std::size_t N>
bool ReadFields(ByteReader& reader, const LevelField<Record> (&fields)[N], Record& record)
{
    for (const LevelField<Record>& field : fields) {
        // Starts false so that a kind without a case of its own counts as a failed read instead of
        // silently skipping bytes.
        bool read = false;
        switch (field.kind) {
        case FieldKind::U8:
            // Only the member pointer matching kind is set in a table entry; the other two are
            // null and must not be applied to the record.
            read = reader.ReadU8(record.*field.u8);
            break;
        case FieldKind::I32:
            read = reader.ReadI32(record.*field.i32);
            break;
        case FieldKind::F32:
            read = reader.ReadF32(record.*field.f32);
            break;
        }
        if (!read) {
            return false;
        }
    }
    return true;
}

// Mirror of ReadFields over the same tables, so a field added to a table is both read and written.
// Nothing is returned: this walk does not report whether the writer took the bytes.
template <typename Record, std::size_t N>
void WriteFields(ByteWriter& writer, const LevelField<Record> (&fields)[N], const Record& record)
{
    for (const LevelField<Record>& field : fields) {
        switch (field.kind) {
        case FieldKind::U8:
            writer.WriteU8(record.*field.u8);
            break;
        case FieldKind::I32:
            writer.WriteI32(record.*field.i32);
            break;
        case FieldKind::F32:
            writer.WriteF32(record.*field.f32);
            break;
        }
    }
}

// Bit for bit, so that -0.0 and NaNs count as set bytes.
template <typename Record, std::size_t N>
bool FieldsAreZero(const LevelField<Record> (&fields)[N], const Record& record)
{
    for (const LevelField<Record>& field : fields) {
        std::uint32_t bits = 0;
        switch (field.kind) {
        case FieldKind::U8:
            bits = record.*field.u8;
            break;
        case FieldKind::I32:
            // Copying the bits avoids a numeric comparison: -0.0f equals 0.0f, yet its bits are
            // 0x80000000.
            std::memcpy(&bits, &(record.*field.i32), sizeof(bits));
            break;
        case FieldKind::F32:
            std::memcpy(&bits, &(record.*field.f32), sizeof(bits));
            break;
        }
        if (bits != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Stricter than testing used: a slot with used 0 but facing 1 is not blank. Only the listed
// members are compared, so padding inside the struct has no influence.
bool EnemyRecord::IsBlank() const
{
    return FieldsAreZero(ENEMY_RECORD_FIELDS, *this);
}

bool ItemRecord::IsBlank() const
{
    return FieldsAreZero(ITEM_RECORD_FIELDS, *this);
}

bool ReadRecord(ByteReader& reader, LevelHeader& header)
{
    return ReadFields(reader, LEVEL_HEADER_FIELDS, header);
}

bool ReadRecord(ByteReader& reader, EnemyRecord& enemy)
{
    return ReadFields(reader, ENEMY_RECORD_FIELDS, enemy);
}

bool ReadRecord(ByteReader& reader, ItemRecord& item)
{
    return ReadFields(reader, ITEM_RECORD_FIELDS, item);
}

void WriteRecord(ByteWriter& writer, const LevelHeader& header)
{
    WriteFields(writer, LEVEL_HEADER_FIELDS, header);
}

void WriteRecord(ByteWriter& writer, const EnemyRecord& enemy)
{
    WriteFields(writer, ENEMY_RECORD_FIELDS, enemy);
}

void WriteRecord(ByteWriter& writer, const ItemRecord& item)
{
    WriteFields(writer, ITEM_RECORD_FIELDS, item);
}

bool LevelCellCount(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& cells)
{
    // Returning here also protects the arithmetic below: a zero factor would divide by zero, and a
    // negative one would turn into a huge std::size_t.
    if (layerCount < 1 || width < 1 || height < 1) {
        cells = 0;
        return true;
    }
    // Each factor fits in 31 bits; a product beyond what a byte count can hold is refused.
    const std::size_t limit = (std::numeric_limits<std::size_t>::max() - LEVEL_HEADER_SIZE -
                               ENTITY_SECTION_SIZE) / CELL_SIZE;
    std::size_t product = static_cast<std::size_t>(layerCount);
    for (const std::int32_t factor : {width, height}) {
        // Dividing first tests product * factor > limit without computing a product that could
        // wrap. For 3 layers of 100 x 100, product goes 3, 300, 30000. On refusal, cells keeps its
        // old value.
        if (product > limit / static_cast<std::size_t>(factor)) {
            return false;
        }
        product *= static_cast<std::size_t>(factor);
    }
    cells = product;
    return true;
}

bool LevelFileSize(std::int32_t layerCount, std::int32_t width, std::int32_t height, std::size_t& size)
{
    std::size_t cells = 0;
    if (!LevelCellCount(layerCount, width, height, cells)) {
        return false;
    }
    // Cannot wrap, because LevelCellCount already left room for the header and entity section. 3
    // layers of 100 x 100 give 36 + 4 * 30000 + 2700 = 122736 bytes; a map without a grid gives
    // 2736.
    size = LEVEL_HEADER_SIZE + CELL_SIZE * cells + ENTITY_SECTION_SIZE;
    return true;
}
