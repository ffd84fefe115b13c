// Each level played is a run: recorded from its start, through lost lives, to its end, and then
// handed to whoever keeps replays.
#pragma once

#include <cstdint>

#include "session/replay_file.h"

struct PlayInput;

// Who keeps a finished run (the replays folder, --record); set by the program. Null keeps nothing.
extern void (*replayKeeper)(const Replay& replay);

// Before a run's level is read: a fresh seed (or the one a watched run was played with), given to
// rand, so that coin frames and pitches come out as they did.
void SeedLevelRun();
// After the level is read and the figure placed: the recording starts, unless nothing is kept.
void BeginLevelRun(std::int32_t index);
// The figure as a run finds it, its numbers and the state it carries in, put into the run's header.
void PutFigureStart(ReplayHeader& header);
// One tick as it ran.
void RecordRunTick(const PlayInput& input, bool paused);
void NoteRunLifeLost();
// The run ends: the recording, with the figure as it is now, goes to the keeper.
void EndLevelRun(ReplayEnd end);

// A run that records nothing (a watched run, a game resumed on an edited level).
void SetRunsRecorded(bool recorded);
// False while nothing of the game is kept: no replay, and no progress either.
bool RunsRecorded();
// The seed the next SeedLevelRun uses instead of a fresh one (a watched run's).
void UseRunSeed(std::uint32_t seed);
