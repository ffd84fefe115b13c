// The recording of the level being played: its identity and start, then every tick's command as
// the tick runs it, kept in memory until the level ends.
#pragma once

#include <cstdint>
#include <string>

#include "session/replay_file.h"

struct PlayInput;

// Raised whenever a change to the tick would make an old replay come out differently.
constexpr std::uint32_t PLAY_RULES = 1;

// A fresh seed for a level start (the clock and a counter), never the same twice in a run.
std::uint32_t DrawLevelSeed();

// The command as the replay keeps it, and back.
std::uint8_t ReplayCommandOf(const PlayInput& input);
PlayInput PlayInputOf(std::uint8_t command);

// Starts a new recording of a run that begins as `start` says (its level, seed and figure; the
// rules, the ticks and the runs are the recording's own). Any earlier one unfinished is dropped.
void StartRecording(const ReplayHeader& start);
bool Recording();
// One tick, as the tick took it: paused ticks ran no play.
void RecordTick(const PlayInput& input, bool paused);
// Notes a life lost on the way; the replay goes on through the restart.
void RecordLifeLost();
// Ends the recording with how the level ended; false when none was running.
bool FinishRecording(const ReplayOutcome& outcome, Replay& replay);
void DropRecording();
