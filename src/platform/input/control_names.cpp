// Names of the play controls for the help texts, from the pad or the keyboard.
#include "platform/input/control_names.h"

#include "platform/input/gamepad.h"
#include "platform/input/key_bindings.h"

namespace {

std::string ButtonName(PadAction action)
{
    // The bindings keep the library's index; pads and the settings count from 1.
    return "button " + std::to_string(BoundPadButton(action) + 1);
}

}  // namespace

std::string WalkControlName()
{
    return LastInputFromPad() ? std::string("Stick") : KeyLabel(BoundKey(ACTION_LEFT)) + " / " + KeyLabel(BoundKey(ACTION_RIGHT));
}

std::string JumpControlName()
{
    return LastInputFromPad() ? ButtonName(PAD_JUMP) : KeyLabel(BoundKey(ACTION_JUMP));
}

std::string PauseControlName()
{
    return LastInputFromPad() ? ButtonName(PAD_PAUSE) : KeyLabel(BoundKey(ACTION_PAUSE));
}

std::string BackControlName()
{
    return LastInputFromPad() ? ButtonName(PAD_BACK) : std::string("Esc");
}

std::string ChooseControlName()
{
    return LastInputFromPad() ? ButtonName(PAD_JUMP) : std::string("Enter");
}
