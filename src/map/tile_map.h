// The one level object: layers of tile types and tile pictures, start, checkpoint, camera, tile set.
#pragma once

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

// Far beyond any real level (3 x 100 x 100 is 30000 cells), yet small enough (64 MiB) that a
// corrupt level size is refused up front instead of exhausting memory.
constexpr std::int64_t MAX_GRID_CELLS = std::int64_t{1} << 24;

struct BITMAP;
struct DATAFILE;
class ByteReader;
class ByteWriter;

// Every level file and every piece of arithmetic outside the map itself assumes 32-pixel cells.
constexpr std::int32_t TILE_SIZE = 32;
constexpr std::int32_t TYPE_LAYER = 0;

enum TileType : std::int32_t {
    TILE_EMPTY = 0,
    TILE_SOLID = 1,
    TILE_HURT = 2,
    TILE_BOUNCE = 3,
    TILE_EXIT = 4,
};

enum ScrollDirection : std::int32_t {
    SCROLL_UP = 0,
    SCROLL_DOWN = 1,
    SCROLL_LEFT = 2,
    SCROLL_RIGHT = 3,
};

class Camera {
public:
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;

    bool SetLimits(std::int32_t newMaxX, std::int32_t newMaxY);
    bool SetPosition(std::int32_t newX, std::int32_t newY);
    bool Move(std::int32_t direction, std::int32_t pixels);
    std::pair<std::int32_t, std::int32_t> GetPosition() const;
};

class TileSet {
public:
    std::int32_t capacity = 0;
    DATAFILE* datafile = nullptr;

    bool Load(const char* path);
    void Unload();
    bool IsLoaded() const;
    BITMAP* GetBitmap(std::int32_t index) const;
};

// Everything a level is on the map, apart from its pictures: what test play and undo put back
// whole, so that a field added here is never left out of a copy.
struct LevelContents {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t layerCount = 0;
    std::int32_t screenTilesX = 0;
    std::int32_t screenTilesY = 0;
    std::int32_t tileWidth = TILE_SIZE;
    std::int32_t tileHeight = TILE_SIZE;
    float startX = 0.0f;
    float startY = 0.0f;
    float checkpointX = 0.0f;
    float checkpointY = 0.0f;
    bool checkpointReached = false;
    // One contiguous grid, indexed [layer][column][row]: (layer * width + column) * height + row.
    std::vector<std::int32_t> layers;
    bool editorView = false;
    // The editor view's type crosses; the editor can hide them to see the pictures alone.
    bool showTypeCrosses = true;
    Camera camera;
};

struct LevelSpawnRecords;

class TileMap : public LevelContents {
public:
    TileSet tileSet;

    bool AllocateLayers(std::int32_t newLayerCount, std::int32_t newWidth, std::int32_t newHeight);
    bool FreeLayers();
    bool HasLayers() const;
    bool Fill(std::int32_t code);
    bool SetTile(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code);
    bool SetType(std::int32_t column, std::int32_t row, std::int32_t code);
    std::int32_t GetType(std::int32_t column, std::int32_t row) const;
    // Code of any cell of any layer; 0 outside the grid.
    std::int32_t GetCode(std::int32_t layer, std::int32_t column, std::int32_t row) const;
    void ComputeScreenTiles(std::int32_t screenWidth, std::int32_t screenHeight);
    bool LoadTiles(const char* path);
    bool UnloadTiles();
    bool Scroll(std::int32_t direction, std::int32_t pixels);
    // The checkpoint touched in this level: a lost life restarts there until a level starts anew.
    void ReachCheckpoint() { checkpointReached = true; }
    void ForgetCheckpoint() { checkpointReached = false; }

    // Level files (level_file.cpp). The enemies and items go to and come from `actors`; the
    // caller spawns them (LoadLevelFile in the actors layer does both).
    bool Load(const char* path, LevelSpawnRecords& actors);
    bool Save(const char* path, const LevelSpawnRecords& actors) const;
    // The bytes Save writes into a level file (.map), made in memory: what a level's digest is
    // taken of before it is saved. False, with no bytes, for a map without a grid.
    bool Encode(const LevelSpawnRecords& actors, std::vector<std::uint8_t>& bytes) const;
    // Reads a level file's bytes held in memory as Load reads a file's; LoadedDigest stays that
    // of the last file read. False, with the map as it was, when they are short of their header's.
    bool LoadBytes(const std::vector<std::uint8_t>& bytes, LevelSpawnRecords& actors);
    // The entity section alone; false for no reader or writer, or a reader short of a whole
    // section (the records are then all unused).
    bool LoadEntities(ByteReader* reader, LevelSpawnRecords& actors);
    bool SaveEntities(ByteWriter* writer, const LevelSpawnRecords& actors) const;
    // SHA-256 (64 hex digits) of the level bytes the last Load read, whatever file they came from:
    // what a replay names the level it was played on by.
    const std::string& LoadedDigest() const { return loadedDigest; }

    // Map drawing (map_drawing.cpp).
    bool Draw(BITMAP* bitmap) const;

private:
    std::string loadedDigest;
};

extern TileMap tileMap;

// The colour of a tile type's cross in the editor view (magenta for codes the editor never places).
int TypeCrossColour(std::int32_t type);
