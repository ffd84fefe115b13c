// The game's four Tiled tilesets: their names and files, their tile counts, and a map's gids resolved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TilesetKind { PICTURES, TYPES, ENEMIES, ITEMS, FOREIGN };
constexpr int TILESET_KIND_COUNT = 4;

// "brellox-tiles" and "brellox-tiles.tsx" for PICTURES, and so on; null for FOREIGN.
const char* TilesetName(TilesetKind kind);
const char* TilesetFileName(TilesetKind kind);
// By a tileset's name or its file's name (any folder); FOREIGN when it is none of the game's.
TilesetKind TilesetKindByName(const std::string& name);
TilesetKind TilesetKindByFileName(const std::string& path);

// Where the game's tilesets lie (the data folder's tiled/): the map layer's callers say so once.
void SetTiledFolder(const std::string& folder);
const std::string& TiledFolder();

// A tileset file's name and tile count; false with the reason when it cannot be read or is none.
bool ReadTilesetFile(const std::string& path, std::string& name, std::int64_t& tileCount, std::string& reason);

// The tile counts of the game's tilesets, read from TiledFolder(); false with the reason.
bool ReadOwnTileCounts(std::int64_t (&counts)[TILESET_KIND_COUNT], std::string& reason);

// One tileset of a map.
struct MapTileset {
    std::uint32_t firstGid = 1;
    std::int64_t tileCount = 0;
    TilesetKind kind = TilesetKind::FOREIGN;
    std::string label;  // its name or file, for messages
};

constexpr std::uint32_t GID_FLIP_BITS = 0xF0000000u;

// A cell's or object's tile: empty (gid 0), or the tileset and the tile in it.
struct ResolvedTile {
    bool empty = true;
    const MapTileset* tileset = nullptr;
    std::int64_t localId = 0;
};

// As Tiled does: the flip bits cleared, then the tileset with the highest firstgid not above the
// id. False when the id lies past that tileset's tiles or below every tileset.
bool ResolveGid(const std::vector<MapTileset>& tilesets, std::uint32_t gid, ResolvedTile& tile);
