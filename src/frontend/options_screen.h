// Options (O on the main menu): the keys and pad buttons, the two volumes, window or full screen and scale.
#pragma once

#include "platform/display/display_mode.h"

// Plays a short effect at the effects volume; set by the program (the effects live with level play).
extern void (*optionsEffectSound)();
// Sets the display chosen, at once: ApplyDisplayChoice; tests put a recorder here.
extern bool (*optionsApplyDisplay)(DisplaySetting display, int scale);

// The largest whole scale the display can show: LargestUsableScale; tests put a desktop's here.
extern int (*optionsLargestScale)();

// Runs until Esc; every change is in force at once, and what changed is saved on leaving (a
// failed save is said on the screen the player goes back to).
void OptionsScreen();
