// The editor's hold on Esc and on input still held across a test play or a dialog.
#include "editor/input/held_input.h"

#include <allegro.h>

#include "editor/model/state.h"
#include "platform/input/input.h"

namespace {

constexpr int ANY_BUTTON = 1 | 2 | 4;

// An Esc the editor has used (to end a test play, or to answer No) and that is still held.
bool escapeTaken = false;
// Keys held when input was last swallowed, until each is released.
bool heldBefore[KEY_MAX] = {};

}  // namespace

void TakeEscape()
{
    if (key[KEY_ESC]) {
        escapeTaken = true;
    }
}

bool EscapeTaken()
{
    if (!key[KEY_ESC]) {
        escapeTaken = false;
    }
    return escapeTaken;
}

void SwallowHeldInput()
{
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        if (key[scancode]) {
            KeyPressed(scancode);
            heldBefore[scancode] = true;
        }
    }
    for (int button : {1, 2, 4}) {
        if (mouse_b & button) {
            MouseButtonPressed(button);
        }
    }
    if (mouse_b & ANY_BUTTON) {
        mouseBlocked = true;
    }
}

bool KeyHeldAnew(int scancode)
{
    if (!key[scancode]) {
        heldBefore[scancode] = false;
    }
    return key[scancode] && !heldBefore[scancode];
}
