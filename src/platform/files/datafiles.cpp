// The datafile handles shared by the whole program and the paths of the ten datafiles.
#include "platform/files/datafiles.h"

#include <allegro.h>

// Holds the shared datafile handles, the paths and the tables of objects the game needs from each
// file. LoadCheckedDatafile checks a freshly loaded file against such a layout, while
// DatafileObject checks a single index and kind at the time of use. The handles start null, and
// DatafileObject answers null for them until they are set.
DATAFILE* playerData = nullptr;
DATAFILE* redEnemyData = nullptr;
DATAFILE* greenEnemyData = nullptr;
DATAFILE* yellowEnemyData = nullptr;
DATAFILE* greyEnemyData = nullptr;
DATAFILE* itemData = nullptr;
DATAFILE* musicData = nullptr;

// ManifestEntryFor turns this into the manifest data/datafiles.sums and the entry player/dude.dat.
const char* const PLAYER_DATA_PATH = "data//player//dude.dat";
const char* const RED_ENEMY_DATA_PATH = "data//enemys//reddude.dat";
const char* const GREEN_ENEMY_DATA_PATH = "data//enemys//greendude.dat";
const char* const YELLOW_ENEMY_DATA_PATH = "data//enemys//yellowdude.dat";
const char* const GREY_ENEMY_DATA_PATH = "data//enemys//greydude.dat";
const char* const ITEM_DATA_PATH = "data//items//items.dat";
const char* const MUSIC_DATA_PATH = "data//sfx//music.dat";
const char* const TILES_DATA_PATH = "data//levels//tiles.dat";
const char* const INTERFACE_DATA_PATH = "data//misc//interface.dat";
const char* const MENUS_DATA_PATH = "data//misc//menus.dat";

namespace {

// Objects 1 to 17 of the player's file are not used.
const DatafileObjectRun PLAYER_RUNS[] = {{0, 0, DAT_BITMAP}, {18, 28, DAT_BITMAP}};
// One layout for all four enemy colours.
const DatafileObjectRun ENEMY_RUNS[] = {{0, 10, DAT_BITMAP}};
const DatafileObjectRun ITEM_RUNS[] = {{0, 10, DAT_BITMAP}};
// One tune per level.
const DatafileObjectRun MUSIC_RUNS[] = {{0, 7, DAT_MIDI}};
const DatafileObjectRun INTERFACE_RUNS[] = {{0, 3, DAT_BITMAP}, {4, 4, DAT_FONT}, {5, 11, DAT_SAMPLE}};
// Object 32 is not used.
const DatafileObjectRun MENUS_RUNS[] = {
    {0, 6, DAT_BITMAP}, {7, 7, DAT_FONT}, {8, 22, DAT_BITMAP}, {23, 31, DAT_MIDI}, {33, 37, DAT_BITMAP}};

// N is deduced from the array, so adding a run to a table updates its count by itself.
template <std::size_t N>
constexpr DatafileLayout LayoutOf(const DatafileObjectRun (&runs)[N])
{
    // Only a pointer to the runs is kept, so the table must have static lifetime, as those above
    // do.
    return {runs, N};
}

}  // namespace

const DatafileLayout PLAYER_DATA_LAYOUT = LayoutOf(PLAYER_RUNS);
const DatafileLayout ENEMY_DATA_LAYOUT = LayoutOf(ENEMY_RUNS);
const DatafileLayout ITEM_DATA_LAYOUT = LayoutOf(ITEM_RUNS);
const DatafileLayout MUSIC_DATA_LAYOUT = LayoutOf(MUSIC_RUNS);
const DatafileLayout INTERFACE_DATA_LAYOUT = LayoutOf(INTERFACE_RUNS);
const DatafileLayout MENUS_DATA_LAYOUT = LayoutOf(MENUS_RUNS);

void* DatafileObject(const DATAFILE* datafile, std::int32_t index, int kind)
{
    if (datafile == nullptr || index < 0) {
        return nullptr;
    }
    // Walks up to the index because the array's length is marked only by DAT_END: with three
    // objects, index 5 stops at entry 3 and nothing beyond is read.
    for (std::int32_t i = 0; i <= index; ++i) {
        if (datafile[i].type == DAT_END) {
            return nullptr;
        }
    }
    return datafile[index].type == kind ? datafile[index].dat : nullptr;
}
