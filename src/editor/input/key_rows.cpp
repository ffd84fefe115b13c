// The editor's key rows: the tick's pass over the key table, which reads each key once a tick.
#include "editor/input/key_rows.h"

#include <allegro.h>

#include "editor/input/held_input.h"
#include "platform/input/input.h"

namespace {

bool ControlHeld()
{
    return key[KEY_LCONTROL] || key[KEY_RCONTROL];
}

bool ShiftHeld()
{
    return key[KEY_LSHIFT] || key[KEY_RSHIFT];
}

bool Matches(Mod wanted, bool held)
{
    return wanted == Mod::EITHER || (wanted == Mod::HELD) == held;
}

bool ModifiersHeld(Modifiers modifiers)
{
    return Matches(modifiers.control, ControlHeld()) && Matches(modifiers.shift, ShiftHeld());
}

constexpr signed char UNREAD = -1;

// Whether the row's key fired this tick; a latch is read once a tick, whatever the rows of its key.
bool Fired(const EditorKey& row, signed char (&fired)[KEY_MAX])
{
    if (row.trigger == HELD) {
        return key[row.input] != 0;
    }
    signed char& seen = fired[row.input];
    if (seen == UNREAD) {
        seen = row.trigger == PRESSED ? KeyPressed(row.input) : KeyHeldAnew(row.input);
    }
    return seen != 0;
}

}  // namespace

void RunEditorKeys(unsigned state, KeyPass pass, KeyTick& tick)
{
    signed char fired[KEY_MAX];
    for (signed char& seen : fired) {
        seen = UNREAD;
    }
    bool chainActed = false;
    for (std::size_t i = 0; i < EDITOR_KEY_COUNT && !tick.ended; ++i) {
        const EditorKey& row = EDITOR_KEYS[i];
        if (!row.orElse) {
            chainActed = false;
        }
        if (row.action == nullptr || (row.states & state) == 0 || row.pass != pass) {
            continue;
        }
        if (!ModifiersHeld(row.modifiers)) {
            Fired(row, fired);
            continue;
        }
        if (row.orElse && chainActed) {
            if (fired[row.input] == UNREAD) {
                fired[row.input] = 0;
            }
            continue;
        }
        if (Fired(row, fired)) {
            row.action(tick, row.argument);
            chainActed = true;
        }
    }
}
