// The turning points of a game inside a tick: level exit, ending, game over, lost life; shared by level play.
#pragma once

#include <cstdint>

enum class LevelExitOutcome {
    NEXT_LEVEL,   // the next level is set up; the tick goes on
    GAME_ENDED,   // the last level was done: ending, bonus, table, back to the menu
    LOAD_FAILED,  // the next level's file could not be read; the run ends
};

LevelExitOutcome RunLevelExit();
// False when the level to restart could not be loaded (LoadLevel's failure): the run ends.
bool RunGameOver();
bool RunLostLife();
// The last life's end as a game over shows it, also at the end of a watched run: the frame of the
// fatal hit put up, its sound, and play fading out.
void ShowLastLifeLost();

// Hands over to the main menu exactly as Esc does.
void EndGame();

