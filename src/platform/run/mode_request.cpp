// The frame loop's chosen mode and end flag, changed only by request.
#include "platform/run/mode_request.h"

namespace {

std::int32_t chosenMode = MODE_GAME;
bool endRequested = false;

}  // namespace

const std::int32_t& currentMode = chosenMode;
const bool& leaveFrameLoop = endRequested;

void RequestMode(GameMode mode)
{
    chosenMode = mode;
}

GameMode RequestedMode()
{
    return static_cast<GameMode>(chosenMode);
}

void RequestFrameLoopEnd()
{
    endRequested = true;
}

bool FrameLoopEnding()
{
    return endRequested;
}

void ResumeFrameLoop()
{
    endRequested = false;
}
