// Puts the frame loop's modes in a known state between tests, as the loop itself would.
#pragma once

#include "platform/run/mode_request.h"

// `current` chosen, `previous` as the mode that ran last, the loop not ending.
void ResetModes(GameMode current = MODE_GAME, GameMode previous = MODE_NONE);
