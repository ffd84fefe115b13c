// Editing the name of a new high score, one key code at a time.
#include "frontend/name_entry.h"

#include <allegro.h>

#include "frontend/high_score_table.h"

namespace {

// Codes from 32 to 126 are treated as text. Space is inside the range, so it reaches TypeCharacter
// and is dropped there instead of falling through to the editing keys.
constexpr int FIRST_TYPED_CHARACTER = 32;
constexpr int LAST_TYPED_CHARACTER = 126;

void TypeCharacter(NameEntry& entry, char character, int scancode)
{
    // The file separates fields with whitespace, so a name never holds a space.
    if (entry.name.size() >= MAX_NAME_LENGTH || scancode == KEY_SPACE || character == ' ') {
        return;
    }
    // At the end there is no character to overwrite, so both modes insert. With "ABC" and the
    // cursor at 1, typing X gives "AXBC" when inserting and "AXC" when overwriting.
    if (entry.insertMode || entry.cursor == entry.name.size()) {
        entry.name.insert(entry.cursor, 1, character);
    } else {
        entry.name[entry.cursor] = character;
    }
    ++entry.cursor;
}

// Each case keeps the cursor between 0 and the name's length, which the insert, erase and index
// operations rely on.
void EditName(NameEntry& entry, int scancode)
{
    switch (scancode) {
    case KEY_BACKSPACE:
        if (entry.cursor > 0) {
            --entry.cursor;
            entry.name.erase(entry.cursor, 1);
        }
        break;
    case KEY_DEL:
        if (entry.cursor < entry.name.size()) {
            entry.name.erase(entry.cursor, 1);
        }
        break;
    case KEY_LEFT:
        if (entry.cursor > 0) {
            --entry.cursor;
        }
        break;
    case KEY_RIGHT:
        if (entry.cursor < entry.name.size()) {
            ++entry.cursor;
        }
        break;
    case KEY_INSERT:
        entry.insertMode = !entry.insertMode;
        break;
    default:
        break;
    }
}

}  // namespace

void ApplyNameKey(NameEntry& entry, int keyCode)
{
    // For example, 353 (0x0161) splits into character 97, 'a', and scancode 1.
    int character = keyCode & 0xFF;
    int scancode = (keyCode >> 8) & 0xFF;
    if (character >= FIRST_TYPED_CHARACTER && character <= LAST_TYPED_CHARACTER) {
        TypeCharacter(entry, static_cast<char>(character), scancode);
    } else {
        EditName(entry, scancode);
    }
}

std::string FinishedName(const NameEntry& entry)
{
    return entry.name.empty() ? std::string(EMPTY_NAME) : entry.name;
}
