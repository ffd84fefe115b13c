// Fuzzes the level file reader: any bytes are loaded or refused without harm; a level that loads
// keeps its header and cells byte for byte through a save, saves the same bytes again after a
// reload, and can be drawn and played for a few ticks.
#include <allegro.h>

#include <cstring>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "fuzz_files.h"
#include "map/level_file.h"
#include "map/tile_map.h"
#include "support/headless.h"

namespace {

// The map every caller of the reader builds first.
constexpr std::int32_t FRESH_LAYERS = 3;
constexpr std::int32_t FRESH_SIZE = 100;
constexpr int PLAYED_TICKS = 8;

std::string levelPath;
std::string savedPath;
std::string resavedPath;
BITMAP* canvas = nullptr;

bool LoadIntoFreshMap(const std::string& path)
{
    ResetEnemyPool();
    ResetItemPool();
    tileMap.AllocateLayers(FRESH_LAYERS, FRESH_SIZE, FRESH_SIZE);
    tileMap.Fill(TILE_EMPTY);
    return LoadLevelFile(path.c_str());
}

void CheckRoundTrip(const std::uint8_t* data, std::size_t size)
{
    if (!tileMap.HasLayers()) {
        // A header with a count below 1 loads without a grid, and a map without one is not saved.
        if (SaveLevelFile(savedPath.c_str())) {
            FuzzFailure("a map without a grid was saved");
        }
        return;
    }
    if (!SaveLevelFile(savedPath.c_str())) {
        FuzzFailure("a loaded level could not be saved");
    }
    const std::vector<std::uint8_t> saved = ReadScratchFile(savedPath);
    std::size_t expectedSize = 0;
    std::size_t cellCount = 0;
    LevelFileSize(tileMap.layerCount, tileMap.width, tileMap.height, expectedSize);
    LevelCellCount(tileMap.layerCount, tileMap.width, tileMap.height, cellCount);
    if (saved.size() != expectedSize) {
        FuzzFailure("the saved file has the wrong size");
    }
    const std::size_t gridEnd = LEVEL_HEADER_SIZE + CELL_SIZE * cellCount;
    if (size < gridEnd || std::memcmp(saved.data(), data, gridEnd) != 0) {
        FuzzFailure("header or cells changed between load and save");
    }
    if (!LoadIntoFreshMap(savedPath) || !SaveLevelFile(resavedPath.c_str())) {
        FuzzFailure("a saved level did not load and save again");
    }
    if (ReadScratchFile(resavedPath) != saved) {
        FuzzFailure("a reloaded level saved different bytes");
    }
}

void DrawAndPlay()
{
    for (bool editorView : {false, true}) {
        tileMap.editorView = editorView;
        tileMap.Draw(canvas);
    }
    tileMap.editorView = false;
    for (int tick = 0; tick < PLAYED_TICKS; ++tick) {
        for (Enemy& enemy : enemies) {
            if (enemy.active) {
                enemy.awake = true;
                enemy.Update();
                enemy.Draw(canvas);
            }
        }
        for (Item& item : items) {
            if (item.active) {
                item.Update();
                item.Draw(canvas);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartHeadlessAllegro();
    canvas = create_bitmap(SCREEN_W, SCREEN_H);
    levelPath = ScratchPath("input.map");
    savedPath = ScratchPath("saved.map");
    resavedPath = ScratchPath("resaved.map");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratchFile(levelPath, data, size);
    if (!LoadIntoFreshMap(levelPath)) {
        // A refused file leaves the fresh map as it was.
        if (!tileMap.HasLayers() || tileMap.width != FRESH_SIZE || tileMap.layerCount != FRESH_LAYERS) {
            FuzzFailure("a refused file changed the map");
        }
        return 0;
    }
    CheckRoundTrip(data, size);
    LoadIntoFreshMap(levelPath);
    DrawAndPlay();
    return 0;
}
