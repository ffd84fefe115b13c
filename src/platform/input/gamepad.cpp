// Gamepad to keys and to play: in the screens the pad's presses are written into key[] beside the
// keyboard's own; in play its walking, jump and pause are held for the tick's command.
#include "platform/input/gamepad.h"

#include <atomic>

#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/run/log.h"
#include "platform/run/wake.h"

namespace {

bool padPresent = false;
const JOYSTICK_INFO* testPad = nullptr;
PadPlayHolds playHolds;
// Keys the pad has pressed and not yet released.
unsigned char padHolds[KEY_MAX];
// Keys the keyboard holds, from its own press and release events: the keyboard handler clears
// a key only on a real release, so the pad must not release one the keyboard still holds.
std::atomic<unsigned char> keyboardHolds[128];
std::atomic<bool> lastInputFromPad{false};
// The pad held something when last read: only a new hold makes it the last input.
bool padWasHolding = false;

bool AnyButtonHeld(const JOYSTICK_INFO& pad)
{
    for (int button = 0; button < pad.num_buttons; ++button) {
        if (pad.button[button].b != 0) {
            return true;
        }
    }
    return false;
}

void OnKeyboardEvent(int scancode)
{
    NoteKeyboardEvent(scancode);
    // A screen resting until the next tick answers the key at once.
    WakeWaiters();
}

bool ButtonHeld(const JOYSTICK_INFO& pad, int button)
{
    return button >= 0 && button < pad.num_buttons && pad.button[button].b != 0;
}

struct Directions {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
};

void AddStick(const JOYSTICK_STICK_INFO& stick, Directions& directions)
{
    if (stick.num_axis < 2) {
        return;
    }
    directions.left = directions.left || stick.axis[0].d1 != 0;
    directions.right = directions.right || stick.axis[0].d2 != 0;
    directions.up = directions.up || stick.axis[1].d1 != 0;
    directions.down = directions.down || stick.axis[1].d2 != 0;
}

// The left stick comes first; the d-pad is the last two-axis stick. Sticks in between (the
// triggers, the right stick) rest at one end on some pads and are left alone.
Directions ReadDirections(const JOYSTICK_INFO& pad)
{
    Directions directions;
    if (pad.num_sticks > 0) {
        AddStick(pad.stick[0], directions);
    }
    if (pad.num_sticks > 1) {
        AddStick(pad.stick[pad.num_sticks - 1], directions);
    }
    return directions;
}

void Hold(unsigned char (&wanted)[KEY_MAX], int scancode, bool held)
{
    if (held) {
        wanted[scancode] = 1;
    }
}

}  // namespace

void InstallGamepad(bool librarySystemUp)
{
    padPresent = false;
    if (librarySystemUp) {
        keyboard_lowlevel_callback = OnKeyboardEvent;
        padPresent = install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0;
    }
    if (padPresent) {
        WriteLog("\tJoystick handler installed, gamepad found\n");
    } else {
        WriteLog("\tJoystick handler installed, no gamepad found\n");
    }
}

void PollGamepad(PadContext context)
{
    if (testPad != nullptr) {
        ApplyPad(*testPad, context);
        return;
    }
    if (!padPresent) {
        return;
    }
    poll_joystick();
    ApplyPad(joy[0], context);
}

void ApplyPad(const JOYSTICK_INFO& pad, PadContext context)
{
    unsigned char wanted[KEY_MAX] = {};
    const Directions directions = ReadDirections(pad);
    const bool play = context == PadContext::PLAY;
    Hold(wanted, KEY_UP, directions.up);
    Hold(wanted, KEY_DOWN, directions.down);
    const bool jump = ButtonHeld(pad, BoundPadButton(PAD_JUMP));
    const bool start = ButtonHeld(pad, BoundPadButton(PAD_PAUSE));
    const bool holding = AnyButtonHeld(pad) || directions.left || directions.right || directions.up || directions.down;
    if (holding && !padWasHolding) {
        lastInputFromPad.store(true);
    }
    padWasHolding = holding;
    playHolds = PadPlayHolds{};
    if (play) {
        // In play the pad walks, jumps and pauses as the bound keys do, through the tick's command.
        // The back button does nothing in play: Esc there would end the game.
        playHolds = PadPlayHolds{directions.left, directions.right, jump, start};
    } else {
        Hold(wanted, KEY_LEFT, directions.left);
        Hold(wanted, KEY_RIGHT, directions.right);
        // Screens confirm with Enter or Space, whichever they read; Esc backs out.
        Hold(wanted, KEY_SPACE, jump);
        Hold(wanted, KEY_ENTER, jump || start);
        Hold(wanted, KEY_ESC, ButtonHeld(pad, BoundPadButton(PAD_BACK)));
    }
    for (int scancode = 0; scancode < KEY_MAX; ++scancode) {
        if (wanted[scancode] && !padHolds[scancode]) {
            padHolds[scancode] = 1;
            key[scancode] = 1;
        } else if (!wanted[scancode] && padHolds[scancode]) {
            padHolds[scancode] = 0;
            if (!keyboardHolds[scancode].load()) {
                key[scancode] = 0;
            }
        }
    }
}

PadPlayHolds PadHoldsForPlay()
{
    return playHolds;
}

bool LastInputFromPad()
{
    return lastInputFromPad.load();
}

void UseTestPad(const JOYSTICK_INFO* pad)
{
    testPad = pad;
}

void NoteKeyboardEvent(int scancode)
{
    const int code = scancode & 0x7F;
    const bool pressed = (scancode & 0x80) == 0;
    const bool wasHeld = keyboardHolds[code].exchange(pressed ? 1 : 0) != 0;
    if (pressed && !wasHeld) {
        NoteKeyWentDown(code);
    }
    if (pressed) {
        lastInputFromPad.store(false);
    }
}

void ResetGamepadKeys()
{
    playHolds = PadPlayHolds{};
    lastInputFromPad.store(false);
    padWasHolding = false;
    for (int scancode = 0; scancode < KEY_MAX; ++scancode) {
        if (padHolds[scancode]) {
            padHolds[scancode] = 0;
            key[scancode] = 0;
        }
        keyboardHolds[scancode].store(0);
    }
}
