// The keys and pad buttons the player has chosen for walking, jumping and pausing.
#pragma once

#include <string>

enum KeyAction {
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_JUMP,
    ACTION_PAUSE,
    KEY_ACTION_COUNT,
};

enum PadAction {
    PAD_JUMP,
    PAD_PAUSE,
    PAD_BACK,
    PAD_ACTION_COUNT,
};

// Pad buttons are numbered from 1 for the player, as the pad's own labels and tools count them.
constexpr int MAX_PAD_BUTTON = 32;

struct KeyBindings {
    int keys[KEY_ACTION_COUNT];
    int padButtons[PAD_ACTION_COUNT];
};

// The keys play has always had: the arrows, Space and P; the pad's A, Start and B.
KeyBindings DefaultBindings();

const KeyBindings& CurrentBindings();
void UseBindings(const KeyBindings& bindings);
int BoundKey(KeyAction action);
// The 0-based button index for the library's joystick arrays.
int BoundPadButton(PadAction action);

enum class BindResult {
    BOUND,
    SWAPPED,   // the key was another action's: that action takes this one's old key
    REFUSED,   // a key the program keeps for itself
};

// Keys with a meaning in play or everywhere (Esc, F1, F5, F6, F11) and Enter, which confirms in
// every menu and would end the key's own choosing, cannot be given to an action. The arrows and
// Space also drive menus but are free in play (they are the default keys).
bool KeyReserved(int scancode);
BindResult BindKey(KeyBindings& bindings, KeyAction action, int scancode);
// Buttons swap like keys; none is refused.
BindResult BindPadButton(KeyBindings& bindings, PadAction action, int button);

// The library's name of a scancode without "KEY_" ("LEFT", "SPACE", "A"); empty when unknown.
std::string KeyName(int scancode);
// The scancode of such a name, case as written; 0 when it names no key.
int KeyFromName(const std::string& name);
// The name shown to the player ("Left", "Space", "A").
std::string KeyLabel(int scancode);

const char* KeyActionLabel(KeyAction action);
const char* PadActionLabel(PadAction action);
