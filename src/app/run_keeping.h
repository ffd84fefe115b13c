// Where the runs played go: the player's replays folder, and the file --record names.
#pragma once

#include <cstdint>
#include <string>

#include "session/replay_file.h"

// The folder of the player's replays (beside progress.ini); set when the file places are settled.
extern std::string replaysFolder;
// --record FILE: every run of this game is written there as well (the last one stays).
extern std::string recordPath;

// Keeps a finished run: the game's version stamped on it, the last runs and bests in the folder,
// and the --record file. A failure is logged and shown; play goes on.
void KeepFinishedRun(const Replay& replay);

// The best unassisted run kept for the level at `levelPath` (shipped level `shippedIndex`, 0-based,
// or the player's own when -1; a level of the pack `packId` when that is not empty), when it was
// made on the level as it is now; else empty.
std::string WatchableBestRun(const std::string& levelPath, int shippedIndex, const std::string& packId = "");

// The ghost of the game's level `index` (of the pack played, if one is): its best unassisted run, unless the player turned the
// ghost off. Play checks that it was made on the level as it is now.
bool GhostBestRun(std::int32_t index, Replay& best);
