// What every waiting loop does between its own polls: the gamepad, the F11 switch between window
// and full screen, and a pending close or signal.
#pragma once

#include "platform/input/gamepad.h"

// Reads the pad for `context`, acts on F11, and throws QuitUnwind when a quit is pending.
void ServiceRun(PadContext context);

// The same without touching the pad's keys (fades, which run inside both play and screens).
void ServiceDisplay();

// rest(milliseconds) that keeps serving F11 and a quit meanwhile.
void RestServiced(unsigned int milliseconds);
