// A test-only stream of what the game has reached (screens, modes, levels, dialogs), one line per
// event, so end-to-end tests wait for the game instead of the clock. Off unless asked for.
#pragma once

#include <cstdint>

// Names the variable that, when set, holds the path of the file the events are appended to.
extern const char* const TEST_EVENTS_VARIABLE;

// Appends "<tick> <kind> <detail>" to the events file, when the variable names one. Never blocks
// and never touches the run log; a file that cannot be opened turns the stream off.
void EmitEvent(const char* kind, const char* detail);
void EmitEvent(const char* kind, std::int32_t detail);

// Emits "mode <name>" when `name` differs from the mode last emitted.
void EmitModeEntered(const char* name);
