// Handles of the datafiles loaded once per run by InitGame, and the paths of all ten.
#pragma once

#include "platform/files/datafile_check.h"

#include <cstdint>

struct DATAFILE;

extern DATAFILE* playerData;
extern DATAFILE* redEnemyData;
extern DATAFILE* greenEnemyData;
extern DATAFILE* yellowEnemyData;
extern DATAFILE* greyEnemyData;
extern DATAFILE* itemData;
extern DATAFILE* musicData;

extern const char* const PLAYER_DATA_PATH;
extern const char* const RED_ENEMY_DATA_PATH;
extern const char* const GREEN_ENEMY_DATA_PATH;
extern const char* const YELLOW_ENEMY_DATA_PATH;
extern const char* const GREY_ENEMY_DATA_PATH;
extern const char* const ITEM_DATA_PATH;
extern const char* const MUSIC_DATA_PATH;
extern const char* const TILES_DATA_PATH;
extern const char* const INTERFACE_DATA_PATH;
extern const char* const MENUS_DATA_PATH;

// What the game uses of each datafile, by index and kind; a file that lacks any of it is not loaded.
extern const DatafileLayout PLAYER_DATA_LAYOUT;
extern const DatafileLayout ENEMY_DATA_LAYOUT;
extern const DatafileLayout ITEM_DATA_LAYOUT;
extern const DatafileLayout MUSIC_DATA_LAYOUT;
extern const DatafileLayout INTERFACE_DATA_LAYOUT;
extern const DatafileLayout MENUS_DATA_LAYOUT;

// Object `index` of a loaded datafile when it is of the given kind (DAT_SAMPLE, DAT_FONT...); none
// otherwise, so a short or mismatched datafile shows or plays nothing instead of crashing.
void* DatafileObject(const DATAFILE* datafile, std::int32_t index, int kind);
