// Press latches for keys and mouse buttons, shared by every caller.
#include "platform/input/input.h"

#include <allegro.h>

#include <atomic>
#include <cstring>

#include "platform/run/test_events.h"
#include "platform/run/wake.h"

namespace {

unsigned char keyLatch[256];
unsigned char mouseLatch[8];
// Keys whose current press a dialog has used up; cleared when the key is seen up.
unsigned char keyConsumed[256];
// Keys that went down since the screens last looked, set from the keyboard handler's thread, and
// what the last look took of them: a press let go again before a busy machine's next look is
// still one press. Only the screens look; the frame loop reads what is held.
std::atomic<unsigned char> keyWentDown[KEY_MAX];
unsigned char keyTapped[KEY_MAX];

// What InputChangedSinceLastLook saw last.
struct InputLook {
    char keys[KEY_MAX];
    int x;
    int y;
    int z;
    int buttons;
};
InputLook lastLook;
bool looked = false;

// The keys and mouse buttons last reported held.
char reportedKeys[KEY_MAX];
int reportedButtons = -1;

InputLook LookAtInput()
{
    InputLook look{};
    for (int i = 0; i < KEY_MAX; ++i) {
        look.keys[i] = key[i];
    }
    look.x = mouse_x;
    look.y = mouse_y;
    look.z = mouse_z;
    look.buttons = mouse_b;
    return look;
}

void OnMouseEvent(int)
{
    WakeWaiters();
}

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
    return index < KEY_MAX && (key[index] != 0 || keyTapped[index] != 0);
}

}  // namespace

bool KeyPressed(int scancode)
{
    int index = scancode & 0xFF;
    return Latch(keyLatch[index], RawKeyHeld(index));
}

bool KeyPressed(int scancode, bool heldInstead)
{
    int index = scancode & 0xFF;
    return Latch(keyLatch[index], RawKeyHeld(index) || heldInstead);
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

bool InputChangedSinceLastLook()
{
    const InputLook look = LookAtInput();
    const bool changed = !looked || std::memcmp(look.keys, lastLook.keys, sizeof(look.keys)) != 0 ||
                         look.x != lastLook.x || look.y != lastLook.y || look.z != lastLook.z ||
                         look.buttons != lastLook.buttons;
    lastLook = look;
    looked = true;
    return changed;
}

bool AnyInputHeld()
{
    if (mouse_b != 0) {
        return true;
    }
    for (int i = 0; i < KEY_MAX; ++i) {
        if (key[i] != 0) {
            return true;
        }
    }
    return false;
}

void WakeOnMouseEvents()
{
    mouse_callback = OnMouseEvent;
}

void NoteKeyWentDown(int scancode)
{
    if (scancode >= 0 && scancode < KEY_MAX) {
        keyWentDown[scancode].store(1);
    }
}

void TakeKeyTaps()
{
    for (int i = 0; i < KEY_MAX; ++i) {
        keyTapped[i] = keyWentDown[i].exchange(0);
    }
}

void ForgetKeyTaps()
{
    for (int i = 0; i < KEY_MAX; ++i) {
        keyWentDown[i].store(0);
        keyTapped[i] = 0;
    }
}

namespace {

// The library's name of a key; none without a keyboard driver (a headless start), where the
// library's own lookup would crash.
const char* KeyNameOf(int scancode)
{
    return keyboard_driver != nullptr ? scancode_to_name(scancode) : nullptr;
}

}  // namespace

void ReportHeldInput()
{
    char heldKeys[KEY_MAX];
    for (int i = 0; i < KEY_MAX; ++i) {
        heldKeys[i] = key[i] != 0 ? 1 : 0;
    }
    const int heldButtons = mouse_b;
    if (heldButtons == reportedButtons && std::memcmp(heldKeys, reportedKeys, sizeof(heldKeys)) == 0) {
        return;
    }
    std::memcpy(reportedKeys, heldKeys, sizeof(heldKeys));
    reportedButtons = heldButtons;
    EmitEvent("held", HeldInputDetail(heldKeys, KEY_MAX, heldButtons, KeyNameOf).c_str());
}

void ForgetHeldReport()
{
    reportedButtons = -1;
}

std::string HeldInputDetail(const char* held, int count, int buttons, const char* (*nameOf)(int))
{
    std::string detail = std::to_string(buttons);
    for (int i = 0; i < count; ++i) {
        if (held[i] == 0) {
            continue;
        }
        const char* name = nameOf(i);
        // The stream's words are split at spaces.
        const bool oneWord = name != nullptr && name[0] != '\0' && std::strchr(name, ' ') == nullptr;
        detail += oneWord ? " " + std::string(name) : " key" + std::to_string(i);
    }
    return detail;
}

void ResetInputLatches()
{
    ForgetKeyTaps();
    std::memset(keyLatch, 0, sizeof(keyLatch));
    std::memset(keyConsumed, 0, sizeof(keyConsumed));
    std::memset(mouseLatch, 0, sizeof(mouseLatch));
}
