// Fuzzes the Tiled map reader: any text is read or refused with one line and no harm; a map that is
// read is written and read again to the same level, and loads into the game's map as a level file.
#include <cstring>
#include <string>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "fuzz_files.h"
#include "map/level_bytes.h"
#include "map/tile_map.h"
#include "map/tmx_level.h"
#include "map/tmx_tilesets.h"
#include "support/headless.h"

namespace {

std::string mapPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartHeadlessAllegro();
    // The game's tilesets, whatever folder the fuzzer runs in; a map's own tileset files are
    // looked for beside its scratch copy, where there are none.
    SetTiledFolder(BRELLOX_TILED_DIR);
    mapPath = ScratchPath("input.tmx");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    TmxReport report;
    if (!ParseTmxLevel(text, mapPath, level, report)) {
        if (report.error.empty() || report.error.find('\n') != std::string::npos) {
            FuzzFailure("a refusal is not one line");
        }
        return 0;
    }
    const std::vector<std::uint8_t> bytes = LevelToBytes(level);
    std::string written;
    std::string reason;
    if (!WriteTmxLevel(level, mapPath, TilesetPlace::DATA_FOLDER, written, reason)) {
        FuzzFailure("a level read could not be written");
    }
    LevelData again;
    TmxReport second;
    if (!ParseTmxLevel(written, mapPath, again, second) || LevelToBytes(again) != bytes) {
        FuzzFailure("a level written and read again changed");
    }
    // The game's own load of the same text, through a file.
    WriteScratchFile(mapPath, data, size);
    ResetEnemyPool();
    ResetItemPool();
    tileMap.AllocateLayers(3, 100, 100);
    LoadLevelFile(mapPath.c_str());
    return 0;
}
