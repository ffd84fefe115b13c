// The turning points of a game inside a tick: level exit, ending, game over, lost life; shared by level play.
#pragma once

#include <cstdint>

enum class LevelExitOutcome {
    NEXT_LEVEL,   // the next level is set up; the tick goes on
    GAME_ENDED,   // the last level was done: ending, bonus, table, back to the menu
    LOAD_FAILED,  // the next level's file could not be read; the run ends
};

LevelExitOutcome RunLevelExit();
// Reads level `index` into the map. A player's own copy that cannot be read is passed over for the
// shipped level (a log line and a message, once per file). When no file can be read, writes the
// log line with the 0-based index, tells the user in a message box and returns false: the run
// then ends.
bool LoadLevel(std::int32_t index);
// False when the level to restart could not be loaded (LoadLevel's failure): the run ends.
bool RunGameOver();
bool RunLostLife();

// Hands over to the main menu exactly as Esc does.
void EndGame();

void PlayLevelMusic(std::int32_t level);
// Draws the first frame of a (re)started level and fades it in.
void ShowLevelStart(int fadeStep);
