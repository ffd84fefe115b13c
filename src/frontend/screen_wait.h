// Polling inside the blocking front-end screens: the CPU is given back between polls.
#pragma once

#include <initializer_list>

// Called at every poll of a front-end loop before the keys are read; tests script key[] with it.
extern void (*screenPollHook)();

// Start of one poll: lets the hook (if any) change the input first, then serves the gamepad,
// F11 and a quit request (which unwinds the screen).
void PollScreenInput();

// Gives the CPU back until the next tick, key or move of the pointer, whichever comes first.
void IdleUntilNextPoll();

bool AnyKeyHeld(std::initializer_list<int> scancodes);

// Waits until at least one of the keys is held.
void WaitForAnyKey(std::initializer_list<int> scancodes);

// Waits until none of the keys is held.
void WaitForKeysUp(std::initializer_list<int> scancodes);
