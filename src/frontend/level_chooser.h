// Levels (L on the main menu): the shipped levels with pictures, bests and locks, the player's own,
// and the packs.
#pragma once

#include <string>

#include "frontend/levels_view.h"

// The replay of the entry's best run when one was made on the level as it is now, else empty; set
// by the program (null: no level offers Watch).
extern std::string (*chooserBestRun)(const ChooserEntry& entry);

// Runs until Esc (false) or Enter on a level that can be played (true: the game is asked for).
// The names are listed first and the pictures drawn a few at a time while keys are answered.
bool LevelsScreen();
