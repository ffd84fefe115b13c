// Watching a replay: the recorded commands fed to the game's own tick, drawn and heard as play is,
// with its own keys: P pauses, Right doubles the speed up to 8x, Left halves it, '.' steps a tick.
#pragma once

#include <string>

#include "play/watch_state.h"
#include "session/replay_file.h"

// The replay the next game watches instead of being played (its level file at `levelPath`).
void WatchNextGame(const Replay& replay, const std::string& levelPath);
// The same for a replay file the Levels screen chose; a file that no longer reads is said in a
// message and the game is played instead.
void WatchReplayFile(const std::string& replayPath, const std::string& levelPath);
// The watched replay, while watching.
const Replay& WatchedReplay();

// Called by the game's start in place of a played game's, before the level's first picture: the
// figure and the assists as the run began, on its level.
// False when the level is not the one the replay was made on (then nothing is watched).
bool StartWatchedRun();
// One tick of the frame loop while watching: as many ticks of the run as the speed asks.
bool RunWatchTick();
// The watch is over (its end, Esc or a refusal); true once when it has just ended.
void StopWatching();
