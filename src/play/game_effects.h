// Level play's waits, fades, frames, message box, sounds and music, swappable for tests.
#pragma once

#include <cstdint>

#include "platform/files/datafiles.h"

struct BITMAP;
struct DATAFILE;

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

// Plays a sound of the interface datafile at the pitch rule of the game (the jump has its own).
void PlayGameSound(std::int32_t sound);
