// The level file reader and writer: header, cells, then the enemy and item records, all little-endian.
#include "map/level_file.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/level_records.h"
#include "map/level_source.h"
#include "map/tile_map.h"
#include "platform/files/byte_io.h"
#include "map/world_units.h"
#include "platform/files/file_replace.h"
#include "platform/files/sha256.h"
#include "platform/files/untrusted_file.h"
#include "platform/run/log.h"

namespace {

// The camera starts with the level's start 100 pixels below the middle of the screen.
constexpr std::int32_t START_VIEW_RAISE = 100;

// A Tiled map's warnings and refusal go to the run log, each naming the file; a level file's
// refusal is the caller's to report, as it always was.
bool ReadLevelBytes(const char* path, std::vector<std::uint8_t>& bytes)
{
    TmxReport report;
    const bool read = ReadAnyLevelBytes(path, bytes, report);
    if (IsTmxPath(path)) {
        for (const std::string& warning : report.warnings) {
            WriteLog("%s: warning: %s", path, warning.c_str());
        }
        if (!read) {
            WriteLog("%s: %s", path, report.error.c_str());
        }
    }
    return read;
}

std::int32_t ClampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

bool TileMap::Load(const char* path, LevelSpawnRecords& actors)
{
    if (path == nullptr || !HasLayers()) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadLevelBytes(path, bytes) || !LoadBytes(bytes, actors)) {
        return false;
    }
    Sha256 digest;
    digest.Add(bytes.data(), bytes.size());
    loadedDigest = digest.HexDigest();
    return true;
}

bool TileMap::LoadBytes(const std::vector<std::uint8_t>& bytes, LevelSpawnRecords& actors)
{
    if (!HasLayers() || bytes.size() < LEVEL_HEADER_SIZE) {
        return false;
    }
    ByteReader reader(bytes.data(), bytes.size());
    LevelHeader header;
    ReadRecord(reader, header);
    std::size_t size = 0;
    std::size_t cellCount = 0;
    // The file reader has checked its bytes against the header already; bytes from memory are
    // held to the same length.
    if (!LevelFileSize(header.layerCount, header.width, header.height, size) || bytes.size() < size ||
        !LevelCellCount(header.layerCount, header.width, header.height, cellCount)) {
        return false;
    }
    // The old grid is set aside rather than released, so that a grid the map cannot build is
    // refused with the map as it was.
    std::vector<std::int32_t> previous;
    previous.swap(layers);
    const bool built = AllocateLayers(header.layerCount, header.width, header.height);
    if (cellCount > 0 && !built) {
        layers.swap(previous);
        return false;
    }
    // A count below 1 leaves the map without a grid; the records then follow the header at once.
    std::vector<std::int32_t>().swap(previous);
    for (std::size_t i = 0; i < std::min(cellCount, layers.size()); ++i) {
        reader.ReadI32(layers[i]);
    }
    width = header.width;
    height = header.height;
    layerCount = header.layerCount;
    tileWidth = header.tileWidth;
    tileHeight = header.tileHeight;
    startX = header.startX;
    startY = header.startY;
    checkpointX = header.checkpointX;
    checkpointY = header.checkpointY;

    LoadEntities(&reader, actors);

    camera.SetLimits(ClampToInt32(static_cast<std::int64_t>(tileWidth) * width - SCREEN_W),
                     ClampToInt32(static_cast<std::int64_t>(tileHeight) * height - SCREEN_H));
    camera.SetPosition(ClampToInt32(static_cast<std::int64_t>(TruncateToInt(startX)) - SCREEN_W / 2),
                       ClampToInt32(static_cast<std::int64_t>(TruncateToInt(startY)) - SCREEN_H / 2 -
                                    START_VIEW_RAISE));
    return true;
}

bool TileMap::LoadEntities(ByteReader* reader, LevelSpawnRecords& actors)
{
    actors = LevelSpawnRecords{};
    // Checked whole before anything is read, so a short section places nothing.
    if (reader == nullptr || reader->Remaining() < ENTITY_SECTION_SIZE) {
        return false;
    }
    for (EnemySpawnRecord& enemy : actors.enemies) {
        EnemyRecord record;
        ReadRecord(*reader, record);
        enemy = {record.used != 0, record.facing != 0, record.x, record.y, record.kind};
    }
    for (ItemSpawnRecord& item : actors.items) {
        ItemRecord record;
        ReadRecord(*reader, record);
        item = {record.used != 0, record.x, record.y, record.kind};
    }
    return true;
}

bool TileMap::Save(const char* path, const LevelSpawnRecords& actors) const
{
    std::vector<std::uint8_t> bytes;
    if (path == nullptr || !Encode(actors, bytes)) {
        return false;
    }
    if (IsTmxPath(path)) {
        LevelData level;
        std::string reason;
        if (!LevelFromBytes(bytes, level, reason) || !SaveAnyLevel(path, level, false, reason)) {
            WriteLog("%s: %s", path, reason.c_str());
            return false;
        }
        return true;
    }
    // Written whole beside the target and swapped in, so a failure keeps the old level.
    return ReplaceFileContents(path, bytes.data(), bytes.size());
}

bool TileMap::Encode(const LevelSpawnRecords& actors, std::vector<std::uint8_t>& bytes) const
{
    bytes.clear();
    if (!HasLayers()) {
        return false;
    }
    std::size_t size = 0;
    std::size_t cellCount = 0;
    if (!LevelFileSize(layerCount, width, height, size) ||
        !LevelCellCount(layerCount, width, height, cellCount) || layers.size() < cellCount) {
        return false;
    }
    try {
        bytes.reserve(size);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    ByteWriter writer(bytes);
    LevelHeader header;
    header.width = width;
    header.height = height;
    header.layerCount = layerCount;
    header.tileWidth = tileWidth;
    header.tileHeight = tileHeight;
    header.startX = startX;
    header.startY = startY;
    header.checkpointX = checkpointX;
    header.checkpointY = checkpointY;
    WriteRecord(writer, header);
    // The grid is held in file order: layer by layer, column by column, row by row.
    for (std::size_t i = 0; i < cellCount; ++i) {
        writer.WriteI32(layers[i]);
    }
    SaveEntities(&writer, actors);
    return true;
}

bool TileMap::SaveEntities(ByteWriter* writer, const LevelSpawnRecords& actors) const
{
    if (writer == nullptr) {
        return false;
    }
    // An empty slot is written all zero, a used one with 1 and its facing as 0 or 1.
    for (const EnemySpawnRecord& enemy : actors.enemies) {
        EnemyRecord record;
        if (enemy.used) {
            record = {1, static_cast<std::uint8_t>(enemy.facingRight ? 1 : 0), enemy.x, enemy.y, enemy.kind};
        }
        WriteRecord(*writer, record);
    }
    for (const ItemSpawnRecord& item : actors.items) {
        ItemRecord record;
        if (item.used) {
            record = {1, item.x, item.y, item.kind};
        }
        WriteRecord(*writer, record);
    }
    return true;
}
