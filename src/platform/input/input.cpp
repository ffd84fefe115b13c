// Press latches for keys and mouse buttons, shared by every caller.
#include "platform/input/input.h"

#include <allegro.h>

#include <cstring>

namespace {

unsigned char keyLatch[256];
unsigned char mouseLatch[8];
// Keys whose current press a dialog has used up; cleared when the key is seen up.
unsigned char keyConsumed[256];

bool Latch(unsigned char& flag, bool held)
{
    if (flag && !held) {
        flag = 0;
    }
    if (!flag && held) {
        flag = 1;
        return true;
    }
    return false;
}

bool RawKeyHeld(int index)
{
    // key[] only has KEY_MAX entries; scancodes above it are never held.
    return index < KEY_MAX && key[index] != 0;
}

}  // namespace

bool KeyPressed(int scancode)
{
    int index = scancode & 0xFF;
    return Latch(keyLatch[index], RawKeyHeld(index));
}

bool KeyHeld(int scancode)
{
    int index = scancode & 0xFF;
    bool held = RawKeyHeld(index);
    if (!held) {
        keyConsumed[index] = 0;
    }
    return held && keyConsumed[index] == 0;
}

void ConsumeHeldKey(int scancode)
{
    int index = scancode & 0xFF;
    if (RawKeyHeld(index)) {
        keyConsumed[index] = 1;
    }
}

bool MouseButtonPressed(int button)
{
    int index = button & 7;
    return Latch(mouseLatch[index], (mouse_b & button) != 0);
}

void ResetInputLatches()
{
    std::memset(keyLatch, 0, sizeof(keyLatch));
    std::memset(keyConsumed, 0, sizeof(keyConsumed));
    std::memset(mouseLatch, 0, sizeof(mouseLatch));
}
