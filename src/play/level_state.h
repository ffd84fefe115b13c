// The state of the game being played that level play and its turning points share: which level,
// the interface datafile, and where the figure starts.
#pragma once

#include <cstdint>

struct DATAFILE;
struct FONT;

constexpr std::int32_t LEVEL_COUNT = 8;

// Objects of "data//misc//interface.dat".
enum InterfaceObject : std::int32_t {
    IFACE_BACKGROUND = 0,
    IFACE_HEART = 1,
    IFACE_LIVES_ICON = 2,
    IFACE_SCORE_PANEL = 3,
    IFACE_FONT = 4,
    SFX_COIN = 5,
    SFX_HEALTH = 6,
    SFX_EXTRA_LIFE = 7,
    SFX_CHECKPOINT = 8,
    SFX_HURT = 9,
    SFX_JUMP = 10,
    SFX_LEVEL_DONE = 11,
};

// The level files in play order.
extern const char* const levelFiles[LEVEL_COUNT];
// 0-based index of the level being played.
extern std::int32_t levelIndex;
// Held from DoGameInit to DoGameExit.
extern DATAFILE* interfaceData;
extern FONT* hudFont;

// Loads "data//misc//interface.dat" (HUD pictures, font, sounds) into interfaceData and hudFont,
// releasing one held before; false when it cannot be loaded.
bool LoadInterfaceData();

// Puts the player at the level's start or checkpoint and centres the view on it.
void PlaceAtStart(bool atCheckpoint);
// When the figure is not wholly in view (a start whose view the camera refused), moves the view
// onto it as near the usual place as the map's limits allow; a view that shows it stays.
void PlaceViewOnHero();
