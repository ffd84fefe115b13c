// Fuzzes the Levels screen's sampled read of a level file: any bytes are read or refused without
// harm, exactly the files the level reader loads (with cells to show) are read, each sampled type
// is the loaded level's type at that cell, and the picture drawn from them fits its bitmap.
#include <allegro.h>

#include "frontend/level_pictures.h"
#include "fuzz_files.h"
#include "map/level_file.h"
#include "map/level_preview.h"
#include "map/tile_map.h"
#include "support/headless.h"

namespace {

constexpr std::uint64_t ANY_SIZE = std::uint64_t{1} << 40;

std::string levelPath;
BITMAP* picture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartHeadlessAllegro();
    picture = create_bitmap(LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT);
    levelPath = ScratchPath("input.map");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratchFile(levelPath, data, size);
    TileMap level;
    LevelSpawnRecords actors;
    const bool loads = level.AllocateLayers(1, 1, 1) && level.Load(levelPath.c_str(), actors) && level.width >= 1 &&
                       level.height >= 1;
    LevelPreview preview;
    if (ReadLevelPreview(levelPath.c_str(), ANY_SIZE, LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT, preview) != loads) {
        FuzzFailure("the sampled read and the level reader disagree about the file");
    }
    if (DrawLevelPicture(levelPath, picture) != loads) {
        FuzzFailure("the picture and the level reader disagree about the file");
    }
    if (!loads) {
        return 0;
    }
    if (preview.pictureWidth < 1 || preview.pictureWidth > LEVEL_PICTURE_WIDTH || preview.pictureHeight < 1 ||
        preview.pictureHeight > LEVEL_PICTURE_HEIGHT) {
        FuzzFailure("the picture does not fit its box");
    }
    for (int y = 0; y < preview.pictureHeight; ++y) {
        for (int x = 0; x < preview.pictureWidth; ++x) {
            const std::int32_t column = static_cast<std::int32_t>(std::int64_t{x} * level.width / preview.pictureWidth);
            const std::int32_t row = static_cast<std::int32_t>(std::int64_t{y} * level.height / preview.pictureHeight);
            if (preview.Type(x, y) != level.GetType(column, row)) {
                FuzzFailure("a sampled type is not the level's");
            }
        }
    }
    return 0;
}
