// Either kind of level file read and written by the one set of rules the game plays by.
#include "map/level_source.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "map/tile_map.h"
#include "map/tmx_tilesets.h"
#include "platform/files/byte_io.h"
#include "platform/files/file_replace.h"
#include "platform/files/untrusted_file.h"

namespace {

// Everything but 32-pixel cells is refused: the actors, the editor and the drawing all assume it.
bool HeaderIsUsable(const LevelHeader& header, std::size_t& fileSize, std::string& reason)
{
    std::size_t cells = 0;
    // Tested first, so fileSize is not set when the cell size is refused.
    if (header.tileWidth != TILE_SIZE || header.tileHeight != TILE_SIZE) {
        reason = "its cells are not 32 x 32 pixels";
        return false;
    }
    // LevelFileSize only refuses what std::size_t cannot hold, so the cell count is also compared
    // with the map's own limit of 16777216: one layer of 4096 x 4096 just passes, two are refused.
    // A count below 1 passes as an empty grid.
    if (!LevelFileSize(header.layerCount, header.width, header.height, fileSize) ||
        !LevelCellCount(header.layerCount, header.width, header.height, cells) ||
        cells > static_cast<std::uint64_t>(MAX_GRID_CELLS)) {
        reason = "its grid is larger than the game's";
        return false;
    }
    return true;
}

// Turns both exceptions resize can throw for an excessive size into a reason, so callers handle
// lack of memory like every other refusal.
bool Allocate(std::vector<std::uint8_t>& bytes, std::size_t size, std::string& reason)
{
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        reason = "there is no memory for it";
        return false;
    } catch (const std::length_error&) {
        reason = "there is no memory for it";
        return false;
    }
    return true;
}

}  // namespace

bool ReadLevelFileBytes(const char* path, std::vector<std::uint8_t>& bytes, std::string& reason)
{
    UntrustedFile file;
    // The header goes into a small fixed buffer first, because the size of the full buffer is only
    // known once it has been decoded.
    std::uint8_t headerBytes[LEVEL_HEADER_SIZE];
    if (!file.Open(path, LEVEL_FILE_MAX_BYTES)) {
        reason = file.Reason();
        return false;
    }
    if (!file.ReadExactly(headerBytes, LEVEL_HEADER_SIZE)) {
        reason = "it is shorter than a level file's header";
        return false;
    }
    ByteReader reader(headerBytes, LEVEL_HEADER_SIZE);
    LevelHeader header;
    std::size_t promised = 0;
    // The buffer is exactly as long as the header's field table, so a refusal here comes from
    // HeaderIsUsable, which sets the reason. On success, promised holds the whole file size,
    // header included.
    if (!ReadRecord(reader, header) || !HeaderIsUsable(header, promised, reason)) {
        return false;
    }
    // Compared before allocating, so a short file claiming a big grid costs no memory. A longer
    // file passes, and its extra bytes are left out of the result.
    if (file.Size() < promised) {
        reason = "it is shorter than its header promises";
        return false;
    }
    if (!Allocate(bytes, promised, reason)) {
        return false;
    }
    // The file has already moved past its header, so those bytes are copied in and the next read
    // continues at offset 36. Since promised is never below 2736 here, neither the copy nor the
    // subtraction can run out of range.
    std::copy(headerBytes, headerBytes + LEVEL_HEADER_SIZE, bytes.begin());
    // The read can still come up short after the size check. In that case bytes is already resized
    // and must not be used by the caller.
    if (!file.ReadExactly(bytes.data() + LEVEL_HEADER_SIZE, promised - LEVEL_HEADER_SIZE)) {
        reason = "it is shorter than its header promises";
        return false;
    }
    return true;
}

bool ReadAnyLevelBytes(const char* path, std::vector<std::uint8_t>& bytes, TmxReport& report)
{
    if (!IsTmxPath(path)) {
        return ReadLevelFileBytes(path, bytes, report.error);
    }
    LevelData level;
    if (!ReadTmxLevel(path, level, report)) {
        return false;
    }
    std::size_t size = 0;
    // A Tiled map has no promised file length to compare, so size is computed only because the
    // shared check yields it. bytes is assigned after this check, so a refused Tiled map leaves it
    // untouched.
    if (!HeaderIsUsable(level, size, report.error)) {
        return false;
    }
    bytes = LevelToBytes(level);
    return true;
}

// Both kinds pass through level file bytes, even a Tiled map that was already a LevelData on the
// way, so the result always comes from the same decoder.
bool ReadAnyLevel(const std::string& path, LevelData& level, TmxReport& report)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadAnyLevelBytes(path.c_str(), bytes, report)) {
        return false;
    }
    return LevelFromBytes(bytes, level, report.error);
}

bool SaveAnyLevel(const std::string& path, const LevelData& level, bool copyTilesets, std::string& reason)
{
    if (!IsTmxPath(path)) {
        // The whole level is encoded in memory before the target file is touched.
        const std::vector<std::uint8_t> bytes = LevelToBytes(level);
        if (!ReplaceFileContents(path.c_str(), bytes.data(), bytes.size())) {
            reason = "cannot write " + path;
            return false;
        }
        return true;
    }
    std::error_code ignored;
    const std::filesystem::path beside =
        std::filesystem::path(path).parent_path() / TilesetFileName(TilesetKind::PICTURES);
    // With copyTilesets the disk is not asked at all. Otherwise the pictures tileset alone decides
    // the place, and the error_code overload makes a failed lookup count as not there instead of
    // throwing.
    const bool tilesetsBeside = copyTilesets || std::filesystem::is_regular_file(beside, ignored);
    return SaveTmxLevel(level, path, tilesetsBeside ? TilesetPlace::BESIDE_MAP : TilesetPlace::DATA_FOLDER,
                        copyTilesets, reason);
}
