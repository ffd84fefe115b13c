// The proof a test play leaves: the recording of a test play from the level's start that reached
// the exit, kept for the level bytes it was played on.
#pragma once

#include <cstdint>
#include <string>

#include "session/replay_file.h"

struct PlayInput;

// Starts recording a test play from the level's start with the game's own recorder: the level
// whose bytes have the SHA-256 `levelDigest` (64 hex digits), rand seeded with `seed`, the figure
// as it is placed and the tick's assists as they are.
void BeginTestPlayRecording(const std::string& levelDigest, std::uint32_t seed);
// One tick of the test play (never paused).
void RecordTestPlayTick(const PlayInput& input);
// The test play ends. At the exit, with the figure as it is now, the recording becomes the
// level's proof in place of any earlier one; otherwise it is dropped and an earlier proof stays.
void EndTestPlayRecording(bool exitReached);

// The kept proof, when it was played on the level whose bytes have `levelDigest`.
bool TestPlayProofFor(const std::string& levelDigest, Replay& proof);
void ForgetTestPlayProof();
