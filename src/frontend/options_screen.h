// Options (O on the main menu): the keys and pad buttons, the two volumes, window or full screen and scale.
#pragma once

// Plays a short effect at the effects volume; set by the program (the effects live with level play).
extern void (*optionsEffectSound)();

// Runs until Esc; every change is in force at once and the settings are saved on leaving.
void OptionsScreen();
