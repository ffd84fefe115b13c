// The player's replays folder: the last runs, the oldest dropped first, and the best run of each
// level, unassisted and assisted apart.
#pragma once

#include <string>
#include <vector>

#include "session/replay_file.h"

constexpr int KEPT_LAST_RUNS = 20;

// The level a replay belongs to, as part of a file name: "level003", "own-mine", "pack-bonus-caves".
std::string ReplayLevelKey(const ReplayHeader& header);

// Where the best run of that level is kept.
std::string BestReplayPath(const std::string& folder, const std::string& levelKey, bool assisted);

// A best run: the exit reached from the level's start without a lost life.
bool CountsAsBestRun(const Replay& replay);

// Keeps `replay` as the newest of the last runs and, when it is a best run quicker than the one
// kept (or none is), as the level's best. Only regular files of the folder's own names are
// replaced or removed; a link or anything else in their place is left alone and the run is not
// kept there. False with `failure` when something could not be written; `newBest` says whether
// the run became the best.
bool KeepReplay(const std::string& folder, const Replay& replay, bool& newBest, std::string& failure);

// The best run of a level, read as untrusted; false when there is none that reads.
bool ReadBestReplay(const std::string& folder, const std::string& levelKey, bool assisted, Replay& replay);

// The file names of the last runs kept, oldest first.
std::vector<std::string> LastReplayNames(const std::string& folder);
