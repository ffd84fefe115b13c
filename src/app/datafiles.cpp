// The datafile handles shared by the whole program and the paths of the ten datafiles.
#include "app/datafiles.h"

// Null means not loaded: InitGame fills these seven handles, and ShutdownGame unloads those that
// are set and nulls them again.
DATAFILE* playerData = nullptr;
DATAFILE* redEnemyData = nullptr;
DATAFILE* greenEnemyData = nullptr;
DATAFILE* yellowEnemyData = nullptr;
DATAFILE* greyEnemyData = nullptr;
DATAFILE* itemData = nullptr;
DATAFILE* musicData = nullptr;

// Relative paths, so they work only after SettleFilePlaces has entered the folder that holds data.
// The doubled slashes count as one on POSIX systems.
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
