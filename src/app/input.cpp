// Press latches for keys and mouse buttons, shared by every caller.
#include "app/input.h"

#include <allegro.h>

#include <cstring>

namespace {

unsigned char keyLatch[256];
unsigned char mouseLatch[8];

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

}  // namespace

bool KeyPressed(int scancode)
{
    int index = scancode & 0xFF;
    // key[] only has KEY_MAX entries; scancodes above it are never held.
    bool held = index < KEY_MAX && key[index] != 0;
    return Latch(keyLatch[index], held);
}

bool MouseButtonPressed(int button)
{
    int index = button & 7;
    return Latch(mouseLatch[index], (mouse_b & button) != 0);
}

void ResetInputLatches()
{
    std::memset(keyLatch, 0, sizeof(keyLatch));
    std::memset(mouseLatch, 0, sizeof(mouseLatch));
}
