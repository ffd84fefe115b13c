// How --make-pack proves a level finishable: a designer's replay beside it, or the route search.
#pragma once

#include "session/packs/pack_make.h"

// Processor time the route search has for one level before the level needs a replay.
constexpr double PACK_SEARCH_CPU_SECONDS = 60.0;

// The replay that may prove `levelPath`: LEVEL.brxreplay beside it (meadow.brxreplay for
// meadow.map), or the level's whole name with .brxreplay after it. Empty when there is none.
std::string ProofReplayPath(const std::string& levelPath);

// Proves one level: its replay, verified as --verify does, when there is one and it reaches the
// exit; otherwise the route search within `searchSeconds` of processor time. A replay that failed
// is kept as replayFault of a proof the search made, and in the reason of one it could not.
LevelProof ProveLevel(const std::string& levelPath, double searchSeconds);
