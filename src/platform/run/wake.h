// Sleeping until something may have changed: the waiting loops rest here instead of polling, and
// the library's threads wake them at a tick, a key, a move of the pointer or a focus change.
#pragma once

// Wakes the loop resting in WaitForWake, or makes its next wait return at once. For the library's
// threads (timer, input, display switch); not for a signal handler.
void WakeWaiters();

// Rests until WakeWaiters has been called since the last wait returned, or `milliseconds` have
// passed. Returns at once without the library's timer (tests), where rest() does not sleep either.
void WaitForWake(unsigned int milliseconds);
