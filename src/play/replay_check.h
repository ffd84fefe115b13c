// A replay played again without a display or sound, as fast as the tick goes, and its outcome set
// against the one it recorded.
#pragma once

#include <string>

#include "session/replay_file.h"

struct ReplayCheck {
    // Refused before a tick ran (other play rules, a level that changed); `reason` says why.
    bool refused = false;
    std::string reason;
    ReplayOutcome played;
    bool matches = false;
    // What differs from the recorded outcome, "score 300 (recorded 400), ..."; empty on a match.
    std::string differences;
};

// Plays `replay` on the level read from `levelPath`, which must be the level it was made on.
ReplayCheck CheckReplay(const Replay& replay, const std::string& levelPath);

// Reads the replay's level from `levelPath` and sets up the run's start as it was recorded: the
// seed, the figure it carried in. False with `reason` for other play rules or another level.
bool StartReplayLevel(const Replay& replay, const std::string& levelPath, std::string& reason);

// The figure as the run found it: its numbers and the state the level before left it in, over a
// new game's figure.
void TakeStartOfRun(const ReplayHeader& header);

// Plays the ticks of `replay` on the level in tileMap from its start, through lost lives, until the
// recorded ticks run out or the run ends; the outcome of that play. `levelPath` is read again at
// each lost life, as the game reads its level again.
ReplayOutcome PlayReplayTicks(const Replay& replay, const std::string& levelPath);

// The outcome of a run that ends now, at `tick`, with the figure as it is.
ReplayOutcome FigureOutcome(ReplayEnd end, std::uint32_t tick);

// One line: "quit at tick 120, score 300, lives 2, health 2, at 640,352".
std::string DescribeOutcome(const ReplayOutcome& outcome);
