// The game's Tiled tilesets and the lookup of a global tile id, as Tiled itself resolves it.
#include "map/tmx_tilesets.h"

#include <tinyxml2.h>

#include <filesystem>

#include "map/tmx_text.h"
#include "platform/files/untrusted_file.h"

namespace {

// A tileset file of ours is a few hundred bytes; far larger is no tileset.
constexpr std::uint64_t TILESET_FILE_MAX_BYTES = 1 << 20;

struct TilesetNames {
    TilesetKind kind;
    const char* name;
    const char* fileName;
};

// The rows must stay in the order of the TilesetKind values. ReadOwnTileCounts fills its counts by
// row, while the writer picks them by the kind's number, so swapped rows would give a kind another
// tileset's count.
const TilesetNames TILESETS[TILESET_KIND_COUNT] = {
    {TilesetKind::PICTURES, "brellox-tiles", "brellox-tiles.tsx"},
    {TilesetKind::TYPES, "brellox-types", "brellox-types.tsx"},
    {TilesetKind::ENEMIES, "brellox-enemies", "brellox-enemies.tsx"},
    {TilesetKind::ITEMS, "brellox-items", "brellox-items.tsx"},
};

// Shared by the whole program and relative to the working directory until SetTiledFolder replaces
// it. Both reading and writing maps look here.
std::string tiledFolder = "data/tiled";

}  // namespace

const char* TilesetName(TilesetKind kind)
{
    for (const TilesetNames& entry : TILESETS) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return nullptr;
}

const char* TilesetFileName(TilesetKind kind)
{
    for (const TilesetNames& entry : TILESETS) {
        if (entry.kind == kind) {
            return entry.fileName;
        }
    }
    return nullptr;
}

// The match is exact, upper and lower case included.
TilesetKind TilesetKindByName(const std::string& name)
{
    for (const TilesetNames& entry : TILESETS) {
        if (name == entry.name) {
            return entry.kind;
        }
    }
    return TilesetKind::FOREIGN;
}

// Only the last part of the path counts, so "../tiled/brellox-items.tsx" is ITEMS.
TilesetKind TilesetKindByFileName(const std::string& path)
{
    const std::string fileName = std::filesystem::path(path).filename().string();
    for (const TilesetNames& entry : TILESETS) {
        if (fileName == entry.fileName) {
            return entry.kind;
        }
    }
    return TilesetKind::FOREIGN;
}

void SetTiledFolder(const std::string& folder)
{
    tiledFolder = folder;
}

const std::string& TiledFolder()
{
    return tiledFolder;
}

// Reads and parses the file, at most TILESET_FILE_MAX_BYTES of it, and takes two attributes of its
// root. The name is set only on success, and on failure the reason always says what was wrong.
bool ReadTilesetFile(const std::string& path, std::string& name, std::int64_t& tileCount, std::string& reason)
{
    std::string text;
    if (!ReadUntrustedFile(path.c_str(), TILESET_FILE_MAX_BYTES, text, reason)) {
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        reason = "broken XML (line " + std::to_string(document.ErrorLineNum()) + ": " + document.ErrorName() + ")";
        return false;
    }
    const tinyxml2::XMLElement* tileset = document.FirstChildElement("tileset");
    if (tileset == nullptr) {
        reason = "no <tileset> in it";
        return false;
    }
    const char* nameText = tileset->Attribute("name");
    // A count of 0 is allowed: no id then resolves to the tileset.
    if (nameText == nullptr || !ParseInteger(tileset->Attribute("tilecount"), tileCount) || tileCount < 0) {
        reason = "a <tileset> without a name or a tile count";
        return false;
    }
    name = nameText;
    return true;
}

// Stops at the first file that fails, so the counts are complete only when the result is true. The
// path goes into the reason because ReadTilesetFile's own text does not name the file.
bool ReadOwnTileCounts(std::int64_t (&counts)[TILESET_KIND_COUNT], std::string& reason)
{
    for (int i = 0; i < TILESET_KIND_COUNT; ++i) {
        const std::string path = (std::filesystem::path(tiledFolder) / TILESETS[i].fileName).string();
        std::string name;
        std::string why;
        if (!ReadTilesetFile(path, name, counts[i], why)) {
            reason = "the tileset " + path + " cannot be read: " + why;
            return false;
        }
    }
    return true;
}

// The result points into the given list and is valid only while that list is neither changed nor
// destroyed.
bool ResolveGid(const std::vector<MapTileset>& tilesets, std::uint32_t gid, ResolvedTile& tile)
{
    tile = ResolvedTile{};
    const std::uint32_t id = gid & ~GID_FLIP_BITS;
    // Tested after the flip bits are gone, so 0x80000000 is an empty cell as well. Empty is a
    // success; the caller tells it by the empty flag.
    if (id == 0) {
        return true;
    }
    const MapTileset* best = nullptr;
    for (const MapTileset& tileset : tilesets) {
        // Comparing first gids makes the order of the tilesets irrelevant.
        if (tileset.firstGid <= id && (best == nullptr || tileset.firstGid > best->firstGid)) {
            best = &tileset;
        }
    }
    // With tilesets of 100 tiles from gid 1 and 20 tiles from gid 101, id 105 is tile 4 of the
    // second. Id 121 gives 20, which is not below its count of 20, and fails.
    if (best == nullptr || static_cast<std::int64_t>(id - best->firstGid) >= best->tileCount) {
        return false;
    }
    tile.empty = false;
    tile.tileset = best;
    tile.localId = id - best->firstGid;
    return true;
}
