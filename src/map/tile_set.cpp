// The tile pictures datafile: picture code n is object n of it.
#include "map/tile_map.h"

#include <allegro.h>

#include <cstdint>

#include "platform/files/datafile_check.h"

namespace {

// The set answers for a fixed number of pictures, whatever the datafile holds.
constexpr std::int32_t TILE_SET_CAPACITY = 100;

// One picture per tile-picture code the levels and the editor use.
const DatafileObjectRun TILE_RUNS[] = {{1, 45, DAT_BITMAP}};
const DatafileLayout TILE_LAYOUT = {TILE_RUNS, 1};

}  // namespace

bool TileSet::Load(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    Unload();
    datafile = LoadCheckedDatafile(path, TILE_LAYOUT);
    capacity = TILE_SET_CAPACITY;
    return IsLoaded();
}

void TileSet::Unload()
{
    if (datafile != nullptr) {
        unload_datafile(datafile);
        datafile = nullptr;
    }
}

bool TileSet::IsLoaded() const
{
    return datafile != nullptr;
}

BITMAP* TileSet::GetBitmap(std::int32_t index) const
{
    if (datafile == nullptr || index < 0 || index >= capacity) {
        return nullptr;
    }
    // The capacity is a promise the file need not keep: walk to the index so that a code past
    // the DAT_END marker never reads beyond the object array.
    for (std::int32_t i = 0; i <= index; ++i) {
        if (datafile[i].type == DAT_END) {
            return nullptr;
        }
    }
    if (datafile[index].type != DAT_BITMAP || datafile[index].dat == nullptr) {
        return nullptr;
    }
    return static_cast<BITMAP*>(datafile[index].dat);
}
