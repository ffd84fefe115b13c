// Tiled maps as files: read as untrusted within the level files' bound, saved through the safe replacement.
#include "map/tmx_level.h"

#include <filesystem>

#include "map/tmx_tilesets.h"
#include "platform/files/file_replace.h"
#include "platform/files/untrusted_file.h"

namespace fs = std::filesystem;

namespace {

// The tile sheets are a few kilobytes; this is only a bound for a copy.
constexpr std::uint64_t TILESET_PICTURE_MAX_BYTES = 64u << 20;

// Moves Tiled maps between disk and LevelData, leaving the XML itself to ParseTmxLevel and
// WriteTmxLevel. A read is one bounded load followed by the parse. A save builds the whole text in
// memory, copies the tilesets if asked, and replaces the map last, so a failure at an earlier step
// leaves the map on disk as it was. A failing step sets the reason and ends the work at once.
bool CopyBeside(const std::string& from, const std::string& to, std::string& reason)
{
    std::string bytes;
    std::string why;
    if (!ReadUntrustedFile(from.c_str(), TILESET_PICTURE_MAX_BYTES, bytes, why)) {
        reason = "cannot read " + from + ": " + why;
        return false;
    }
    if (!ReplaceFileContents(to.c_str(), bytes.data(), bytes.size())) {
        reason = "cannot write " + to;
        return false;
    }
    return true;
}

}  // namespace

bool ReadTmxLevel(const std::string& path, LevelData& level, TmxReport& report)
{
    std::string text;
    std::string reason;
    if (!ReadUntrustedFile(path.c_str(), LEVEL_FILE_MAX_BYTES, text, reason)) {
        report.error = reason;
        return false;
    }
    return ParseTmxLevel(text, path, level, report);
}

// The place only shapes the references in the text and copyTilesets only drives the copying.
// Nothing here checks that they agree, so a caller that copies should also pass BESIDE_MAP.
bool SaveTmxLevel(const LevelData& level, const std::string& mapPath, TilesetPlace place, bool copyTilesets,
                  std::string& reason)
{
    std::string text;
    if (!WriteTmxLevel(level, mapPath, place, text, reason)) {
        return false;
    }
    if (copyTilesets) {
        // A mapPath without a folder gives an empty parent path, and joining a name to it yields
        // the bare name, in the current directory.
        const fs::path folder = fs::path(mapPath).parent_path();
        for (int i = 0; i < TILESET_KIND_COUNT; ++i) {
            const TilesetKind kind = static_cast<TilesetKind>(i);
            const std::string sheet = std::string(TilesetName(kind)) + ".png";
            for (const std::string& name : {std::string(TilesetFileName(kind)), sheet}) {
                if (!CopyBeside((fs::path(TiledFolder()) / name).string(), (folder / name).string(), reason)) {
                    return false;
                }
            }
        }
    }
    if (!ReplaceFileContents(mapPath.c_str(), text.data(), text.size())) {
        reason = "cannot write " + mapPath;
        return false;
    }
    return true;
}
