// The turning points of a game inside a tick: level exit, ending, game over, lost life; shared by level play.
#pragma once

#include <cstdint>

enum class LevelExitOutcome {
    NEXT_LEVEL,   // the next level is set up; the tick goes on
    GAME_ENDED,   // the last level was done: ending, bonus, table, back to the menu
    LOAD_FAILED,  // the next level's file could not be read; the run ends
};

LevelExitOutcome RunLevelExit();
// Reads level `index` into the map; when it cannot be read, writes the log line with the 0-based
// index, tells the user in a message box and returns false: the run then ends.
bool LoadLevel(std::int32_t index);
void RunGameOver();
void RunLostLife();

// Hands over to the main menu exactly as Esc does.
void EndGame();

// Fresh empty grid of the size every level starts from.
void AllocateEmptyMap();
void ResetPools();
void PlayLevelMusic(std::int32_t level);
// Draws the first frame of a (re)started level and fades it in.
void ShowLevelStart(int fadeStep);
