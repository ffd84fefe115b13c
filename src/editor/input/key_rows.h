// The editor's key rows: what a row of the key table is (a key, when it counts, its line in the
// help and what it does), the table itself (defined in key_table.cpp), and the tick's pass over it.
// The editor's tick runs the rows and the help panel is drawn from them.
#pragma once

#include <cstddef>

#include "editor/input/mouse.h"

// The mouse buttons and the wheel as rows' inputs, beside the library's scancodes (which stay below
// KEY_MAX).
constexpr int INPUT_LEFT_BUTTON = 0x101;
constexpr int INPUT_RIGHT_BUTTON = 0x102;
constexpr int INPUT_MIDDLE_BUTTON = 0x103;
constexpr int INPUT_WHEEL = 0x104;

// Whether a modifier must be held for a row to fire.
enum class Mod : unsigned char { EITHER, HELD, NOT_HELD };

struct Modifiers {
    Mod control;
    Mod shift;
};

constexpr Modifiers ANY_MODIFIERS{Mod::EITHER, Mod::EITHER};
constexpr Modifiers WITH_CTRL{Mod::HELD, Mod::EITHER};
constexpr Modifiers NO_CTRL{Mod::NOT_HELD, Mod::EITHER};
constexpr Modifiers WITH_SHIFT{Mod::EITHER, Mod::HELD};
constexpr Modifiers NO_SHIFT{Mod::EITHER, Mod::NOT_HELD};
constexpr Modifiers CTRL_NO_SHIFT{Mod::HELD, Mod::NOT_HELD};
constexpr Modifiers CTRL_SHIFT{Mod::HELD, Mod::HELD};
constexpr Modifiers NO_MODIFIERS{Mod::NOT_HELD, Mod::NOT_HELD};
constexpr Modifiers SHIFT_NO_CTRL{Mod::NOT_HELD, Mod::HELD};

// Where the editor is; a row names every state it counts in. No two are ever true at once.
enum EditorKeyState : unsigned {
    EDITING = 1,         // the map, with no paste floating
    PASTE_FLOATING = 2,  // a paste follows the pointer until a click drops it
    TEST_PLAYING = 4,
    IN_PLAY = 8,         // level play, outside the editor (Shift+F6 comes in from there)
    ACTOR_HELD = 16,     // a picked-up actor, start or checkpoint follows the pointer
};
constexpr unsigned EDITOR_STATES = EDITING | PASTE_FLOATING | ACTOR_HELD;

enum KeyTrigger {
    PRESSED,    // once per press, through the key's latch
    HELD,       // every tick the key is down
    HELD_ANEW,  // every tick, once it has been pressed since a test play or a dialog ended
};

// The editor's tick reads the rows twice: a floating paste's Esc before a click can drop the paste,
// the others after the mouse has painted.
enum class KeyPass { BEFORE_MOUSE, AFTER_MOUSE };

// One line of the help. Its keys column joins the labels of the rows that point to it, in table order.
struct HelpLine {
    const char* text;
    const char* joiner;
};

// The help shows its lines in groups, each under its heading.
struct HelpGroup {
    const char* heading;
    const HelpLine* const* lines;
    std::size_t lineCount;
};

// What the rows of one tick share.
struct KeyTick {
    MouseSpot spot;
    // Set by a row that ends the tick: a save or load that failed, a test play stopped.
    bool ended = false;
    // T: a test play starts at the end of the tick, once its edits are in the undo history.
    bool testPlay = false;
    bool testFromPointer = false;
};

using EditorKeyAction = void (*)(KeyTick& tick, int argument);

// A row marked OR_ELSE acts only when no row of its chain (the rows above it back to one without
// the mark) acted in this tick; its key is then left unread, so that its press counts in the next.
constexpr bool OR_ELSE = true;

struct EditorKey {
    int input;  // a scancode, or INPUT_LEFT_BUTTON / INPUT_RIGHT_BUTTON
    Modifiers modifiers;
    unsigned states;  // EditorKeyState bits
    KeyTrigger trigger;
    // The key as the help's keys column shows it; null when the line's text names it.
    const char* label;
    const HelpLine* line;
    // Null for an input read elsewhere, named beside the row (the mouse, the frame loop's keys).
    EditorKeyAction action;
    int argument = 0;
    bool orElse = false;
    KeyPass pass = KeyPass::AFTER_MOUSE;
};

// In the order the tick reads them, which is the order their effects happen in (key_table.cpp).
extern const EditorKey EDITOR_KEYS[];
extern const std::size_t EDITOR_KEY_COUNT;
// The help's groups and their lines, in the order the help shows them.
extern const HelpGroup HELP_LAYOUT[];
extern const std::size_t HELP_GROUP_COUNT;

// Runs, in table order, the rows of this state and pass whose key fired with their modifiers,
// until one ends the tick. Every key of those rows is read each tick (but for an OR_ELSE row passed
// over), also when its modifiers do not match, so that each latch sees its key's release even when
// Control goes up first; a key of several rows is read once.
void RunEditorKeys(unsigned state, KeyPass pass, KeyTick& tick);
