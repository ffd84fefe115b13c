// Tests hand play its command: what a test holds is what every tick of play (and test play) reads,
// in place of the keys.
#pragma once

#include "platform/input/play_input.h"

inline constexpr PlayInput NO_INPUT{};
inline constexpr PlayInput WALK_LEFT{true, false, false, false};
inline constexpr PlayInput WALK_RIGHT{false, true, false, false};
inline constexpr PlayInput JUMP{false, false, true, false};
inline constexpr PlayInput WALK_RIGHT_JUMP{false, true, true, false};

// From now on every tick reads `input`; a pause in it is pressed once, in the next tick only.
void HoldCommand(const PlayInput& input);
// The next tick reads a pause press beside what is held.
void PressPauseCommand();
// Play reads the keys again.
void ReleaseCommand();
