// The end a signal would have had without the game's handler.
#pragma once

// Ends the process as the signal's default action would (its status, a core dump where it makes
// one). Safe in a signal handler.
void EndByDefaultAction(int signalNumber);
