// Editing the name of a new high score, one key code at a time.
#pragma once

#include <cstddef>
#include <string>

struct NameEntry {
    std::string name;
    std::size_t cursor = 0;
    bool insertMode = true;
};

// Acts on one key code as readkey() reports it: the character in the low byte, the scancode in the
// byte above. Printable characters are typed (at most MAX_NAME_LENGTH, never a space); other codes
// are editing keys (Backspace, Delete, Left, Right, Insert) or ignored.
void ApplyNameKey(NameEntry& entry, int keyCode);

// The name to store: EMPTY_NAME when nothing was typed.
std::string FinishedName(const NameEntry& entry);
