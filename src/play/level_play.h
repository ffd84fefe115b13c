// Level play: the game mode of the frame loop, through the eight levels.
#pragma once

#include <cstdint>

struct BITMAP;
struct DATAFILE;
struct FONT;

bool DoGameInit();
bool DoGameLogic();
bool DoGameGraphics(BITMAP* bitmap);
bool DoGameExit();

// Loads "data//misc//interface.dat" (HUD pictures, font, sounds) into interfaceData and hudFont,
// releasing one held before; false when it cannot be loaded.
bool LoadInterfaceData();
// One tick of play without its turning points (level exit, lost life, game over): input, player,
// enemies, checkpoint, items, view, and the life lost by a fall out of the map. The caller looks at levelExitReached and the player after it.
void RunPlayTick();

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

// The blocking screens that level play calls from inside a tick; tests swap in recorders.
struct GameScreens {
    bool (*levelComplete)();
    bool (*continuePrompt)();
    bool (*ending)();
    bool (*highScores)(std::int32_t score, std::int32_t level);
};
extern GameScreens gameScreens;

// The waits, fades, sounds and music of level play; tests swap in recorders so that nothing waits
// and no sound driver is needed. `sound` is an SFX_* object, `music` an object of musicData.
struct GameEffects {
    void (*rest)(unsigned int milliseconds);
    void (*fadeIn)(BITMAP* bitmap, int step);
    void (*fadeOut)(int step);
    void (*playSound)(std::int32_t sound, int frequency);
    void (*playMusic)(std::int32_t music);
    void (*stopMusic)();
    // Puts a finished frame on the screen from inside a tick.
    void (*showFrame)(BITMAP* bitmap);
    // A message box; returns once the user has closed it.
    void (*message)(const char* text);
};
extern GameEffects gameEffects;
// The library's own waits, fades and playback, as the game runs them.
extern const GameEffects LIBRARY_EFFECTS;

// Object `index` of a loaded datafile when it is of the given kind (DAT_SAMPLE, DAT_FONT...); none
// otherwise, so a short or mismatched datafile shows or plays nothing instead of crashing.
void* DatafileObject(const DATAFILE* datafile, std::int32_t index, int kind);

// Plays a sound of the interface datafile at the pitch rule of the game (the jump has its own).
void PlayGameSound(std::int32_t sound);

// Puts the player at the level's start or checkpoint and centres the view on it.
void PlaceAtStart(bool atCheckpoint);

// Hearts, lives and score over the frame.
void DrawHud(BITMAP* bitmap);
