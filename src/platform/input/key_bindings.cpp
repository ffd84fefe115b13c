// The player's keys and pad buttons, their names in the settings file and on screen, and swaps.
#include "platform/input/key_bindings.h"

#include <allegro.h>

#include <cctype>
#include <utility>

namespace {

// Keeps one live set of bindings in `current`: lookups by action read it, and UseBindings replaces
// it as a whole. BindKey and BindPadButton work on a set the caller passes in, so their changes
// reach play only once that set is handed to UseBindings. A single name table serves both
// directions between scancode and name, and it also limits what can be bound, since a key without
// a name is refused.
struct KeyNameEntry {
    int scancode;
    const char* name;
};

// The argument is both pasted after KEY_ and turned into text, so LEFT gives {KEY_LEFT, "LEFT"}
// and a name cannot drift from its constant.
#define BRELLOX_KEY(name) {KEY_##name, #name}
// Both lookups walk this from the top and take the first match, so a second entry for the same
// scancode or name would never be reached.
const KeyNameEntry KEY_NAMES[] = {
    BRELLOX_KEY(A), BRELLOX_KEY(B), BRELLOX_KEY(C), BRELLOX_KEY(D), BRELLOX_KEY(E), BRELLOX_KEY(F),
    BRELLOX_KEY(G), BRELLOX_KEY(H), BRELLOX_KEY(I), BRELLOX_KEY(J), BRELLOX_KEY(K), BRELLOX_KEY(L),
    BRELLOX_KEY(M), BRELLOX_KEY(N), BRELLOX_KEY(O), BRELLOX_KEY(P), BRELLOX_KEY(Q), BRELLOX_KEY(R),
    BRELLOX_KEY(S), BRELLOX_KEY(T), BRELLOX_KEY(U), BRELLOX_KEY(V), BRELLOX_KEY(W), BRELLOX_KEY(X),
    BRELLOX_KEY(Y), BRELLOX_KEY(Z), BRELLOX_KEY(0), BRELLOX_KEY(1), BRELLOX_KEY(2), BRELLOX_KEY(3),
    BRELLOX_KEY(4), BRELLOX_KEY(5), BRELLOX_KEY(6), BRELLOX_KEY(7), BRELLOX_KEY(8), BRELLOX_KEY(9),
    BRELLOX_KEY(0_PAD), BRELLOX_KEY(1_PAD), BRELLOX_KEY(2_PAD), BRELLOX_KEY(3_PAD), BRELLOX_KEY(4_PAD),
    BRELLOX_KEY(5_PAD), BRELLOX_KEY(6_PAD), BRELLOX_KEY(7_PAD), BRELLOX_KEY(8_PAD), BRELLOX_KEY(9_PAD),
    BRELLOX_KEY(F1), BRELLOX_KEY(F2), BRELLOX_KEY(F3), BRELLOX_KEY(F4), BRELLOX_KEY(F5), BRELLOX_KEY(F6),
    BRELLOX_KEY(F7), BRELLOX_KEY(F8), BRELLOX_KEY(F9), BRELLOX_KEY(F10), BRELLOX_KEY(F11), BRELLOX_KEY(F12),
    BRELLOX_KEY(ESC), BRELLOX_KEY(TILDE), BRELLOX_KEY(MINUS), BRELLOX_KEY(EQUALS), BRELLOX_KEY(BACKSPACE),
    BRELLOX_KEY(TAB), BRELLOX_KEY(OPENBRACE), BRELLOX_KEY(CLOSEBRACE), BRELLOX_KEY(ENTER),
    BRELLOX_KEY(COLON), BRELLOX_KEY(QUOTE), BRELLOX_KEY(BACKSLASH), BRELLOX_KEY(BACKSLASH2),
    BRELLOX_KEY(COMMA), BRELLOX_KEY(STOP), BRELLOX_KEY(SLASH), BRELLOX_KEY(SPACE), BRELLOX_KEY(INSERT),
    BRELLOX_KEY(DEL), BRELLOX_KEY(HOME), BRELLOX_KEY(END), BRELLOX_KEY(PGUP), BRELLOX_KEY(PGDN),
    BRELLOX_KEY(LEFT), BRELLOX_KEY(RIGHT), BRELLOX_KEY(UP), BRELLOX_KEY(DOWN), BRELLOX_KEY(SLASH_PAD),
    BRELLOX_KEY(ASTERISK), BRELLOX_KEY(MINUS_PAD), BRELLOX_KEY(PLUS_PAD), BRELLOX_KEY(DEL_PAD),
    BRELLOX_KEY(ENTER_PAD), BRELLOX_KEY(PRTSCR), BRELLOX_KEY(PAUSE), BRELLOX_KEY(ABNT_C1), BRELLOX_KEY(YEN),
    BRELLOX_KEY(KANA), BRELLOX_KEY(CONVERT), BRELLOX_KEY(NOCONVERT), BRELLOX_KEY(AT),
    BRELLOX_KEY(CIRCUMFLEX), BRELLOX_KEY(COLON2), BRELLOX_KEY(KANJI), BRELLOX_KEY(EQUALS_PAD),
    BRELLOX_KEY(BACKQUOTE), BRELLOX_KEY(SEMICOLON), BRELLOX_KEY(COMMAND), BRELLOX_KEY(LSHIFT),
    BRELLOX_KEY(RSHIFT), BRELLOX_KEY(LCONTROL), BRELLOX_KEY(RCONTROL), BRELLOX_KEY(ALT), BRELLOX_KEY(ALTGR),
    BRELLOX_KEY(LWIN), BRELLOX_KEY(RWIN), BRELLOX_KEY(MENU), BRELLOX_KEY(SCRLOCK), BRELLOX_KEY(NUMLOCK),
    BRELLOX_KEY(CAPSLOCK),
};
#undef BRELLOX_KEY

// The keypad's Enter has a scancode of its own, so it is listed beside the main one.
const int RESERVED_KEYS[] = {KEY_ESC, KEY_F1, KEY_F5, KEY_F6, KEY_F11, KEY_ENTER, KEY_ENTER_PAD};

// The pad's A, Start and B on the Xbox layout, as the Linux driver numbers them from 1.
constexpr int DEFAULT_PAD_JUMP = 1;
constexpr int DEFAULT_PAD_PAUSE = 8;
constexpr int DEFAULT_PAD_BACK = 2;

// Filled with the defaults at start-up, so that lookups have an answer before the first
// UseBindings.
KeyBindings current = DefaultBindings();

}  // namespace

KeyBindings DefaultBindings()
{
    // Zeroed first: an action added without a default below would hold 0, which is neither a named
    // key nor a valid button number.
    KeyBindings bindings{};
    bindings.keys[ACTION_LEFT] = KEY_LEFT;
    bindings.keys[ACTION_RIGHT] = KEY_RIGHT;
    bindings.keys[ACTION_JUMP] = KEY_SPACE;
    bindings.keys[ACTION_PAUSE] = KEY_P;
    bindings.padButtons[PAD_JUMP] = DEFAULT_PAD_JUMP;
    bindings.padButtons[PAD_PAUSE] = DEFAULT_PAD_PAUSE;
    bindings.padButtons[PAD_BACK] = DEFAULT_PAD_BACK;
    return bindings;
}

const KeyBindings& CurrentBindings()
{
    // A reference to the live set, so a holder sees later UseBindings calls; copy it to edit.
    return current;
}

void UseBindings(const KeyBindings& bindings)
{
    current = bindings;
}

int BoundKey(KeyAction action)
{
    return current.keys[action];
}

int BoundPadButton(PadAction action)
{
    // The default jump button 1 becomes index 0. A stored 0 would give -1, which ButtonHeld takes
    // as not held.
    return current.padButtons[action] - 1;
}

bool KeyReserved(int scancode)
{
    for (int reserved : RESERVED_KEYS) {
        if (scancode == reserved) {
            return true;
        }
    }
    return false;
}

BindResult BindKey(KeyBindings& bindings, KeyAction action, int scancode)
{
    // Checked before anything is written, so a refused call leaves the set as it was.
    if (KeyReserved(scancode) || KeyName(scancode).empty()) {
        return BindResult::REFUSED;
    }
    // The action itself is skipped, so choosing its present key again ends in BOUND. With the
    // defaults, giving P to jump leaves jump on P and pause on SPACE; no two actions share a key
    // if none did before.
    for (int other = 0; other < KEY_ACTION_COUNT; ++other) {
        if (other != action && bindings.keys[other] == scancode) {
            std::swap(bindings.keys[other], bindings.keys[action]);
            return BindResult::SWAPPED;
        }
    }
    bindings.keys[action] = scancode;
    return BindResult::BOUND;
}

BindResult BindPadButton(KeyBindings& bindings, PadAction action, int button)
{
    // 1 and 32 are accepted, 0 and 33 refused.
    if (button < 1 || button > MAX_PAD_BUTTON) {
        return BindResult::REFUSED;
    }
    // With the defaults, giving button 2 to jump moves back to button 1.
    for (int other = 0; other < PAD_ACTION_COUNT; ++other) {
        if (other != action && bindings.padButtons[other] == button) {
            std::swap(bindings.padButtons[other], bindings.padButtons[action]);
            return BindResult::SWAPPED;
        }
    }
    bindings.padButtons[action] = button;
    return BindResult::BOUND;
}

std::string KeyName(int scancode)
{
    for (const KeyNameEntry& entry : KEY_NAMES) {
        if (entry.scancode == scancode) {
            return entry.name;
        }
    }
    return "";
}

int KeyFromName(const std::string& name)
{
    // Reserved keys are found too: this lookup does not tell whether a key may be bound.
    for (const KeyNameEntry& entry : KEY_NAMES) {
        if (name == entry.name) {
            return entry.scancode;
        }
    }
    return 0;
}

std::string KeyLabel(int scancode)
{
    std::string label = KeyName(scancode);
    if (label.empty()) {
        return "?";
    }
    // "LEFT" reads as "Left", "0_PAD" as "0 pad"; one-letter names stay capitals.
    for (std::size_t i = 1; i < label.size(); ++i) {
        // The inner cast keeps the argument in the range tolower accepts; digits pass through
        // unchanged, so "F10" stays "F10".
        label[i] = label[i] == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(label[i])));
    }
    return label;
}

const char* KeyActionLabel(KeyAction action)
{
    // In the order of KeyAction, which is the index; an enumerator added without a label would
    // give null.
    static const char* const LABELS[KEY_ACTION_COUNT] = {"Walk left", "Walk right", "Jump", "Pause"};
    return LABELS[action];
}

const char* PadActionLabel(PadAction action)
{
    static const char* const LABELS[PAD_ACTION_COUNT] = {"Pad jump", "Pad pause", "Pad back"};
    return LABELS[action];
}
