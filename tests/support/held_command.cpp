// The held command of a test, handed to play as its source of commands.
#include "support/held_command.h"

namespace {

PlayInput held;

PlayInput Held()
{
    PlayInput input = held;
    held.pause = false;
    return input;
}

}  // namespace

void HoldCommand(const PlayInput& input)
{
    held = input;
    UsePlayInputSource(Held);
}

void PressPauseCommand()
{
    held.pause = true;
    UsePlayInputSource(Held);
}

void ReleaseCommand()
{
    held = PlayInput{};
    UsePlayInputSource(nullptr);
}
