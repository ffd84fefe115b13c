// Resets the frame loop's modes through the loop's own function.
#include "support/frame_loop_modes.h"

#include "app/main_loop.h"

void ResetModes(GameMode current, GameMode previous)
{
    ResetFrameLoopModes(current, previous);
}
