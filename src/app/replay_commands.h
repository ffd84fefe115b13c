// The command line's replay commands: --verify, played with no display or sound.
#pragma once

#include <string>
#include <vector>

// Plays each replay again and prints one line for each; 0 when every one matches, 1 otherwise.
int VerifyReplays(const std::vector<std::string>& files, const std::string& programName);

// --replay FILE: the replay read and its level found, ready to be watched in the window; false
// with the refusal said on stderr. `levelPath` is the file to play as a one-level game, or empty
// for a shipped level's run, which the game then starts as that level.
bool PrepareReplayToWatch(const std::string& file, std::string& levelPath, const std::string& programName);

// The level a replay was made on, among its candidates: the first whose bytes have its digest.
// Empty with `reason` when none has.
std::string FindReplayLevel(const std::string& replayPath, const struct ReplayHeader& header, std::string& reason);

// The level files a replay may have been made on, most likely first: for a shipped level the
// player's own copy and the shipped file, for an own level the levels folder and the replay's.
std::vector<std::string> ReplayLevelCandidates(const std::string& replayPath, const struct ReplayHeader& header);
