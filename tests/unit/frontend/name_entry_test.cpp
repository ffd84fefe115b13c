// Name entry for a new high score as a pure function of the key codes typed.
#include "frontend/name_entry.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/high_score_table.h"

namespace {

// Builds a code the way Allegro's readkey does, scancode above the character: 'a' on KEY_A is 1 *
// 256 + 97 = 353. Without the unsigned cast a character such as '\xe9' could be negative, and its
// sign bits would overwrite the scancode.
int Char(char c, int scancode = KEY_A)
{
    return (scancode << 8) | static_cast<unsigned char>(c);
}

// Editing keys report a character code below 32 (or 0) with their scancode.
const int BACKSPACE = (KEY_BACKSPACE << 8) | 8;
const int DEL = (KEY_DEL << 8) | 127;
const int LEFT = KEY_LEFT << 8;
const int RIGHT = KEY_RIGHT << 8;
const int INSERT = KEY_INSERT << 8;
const int ENTER = (KEY_ENTER << 8) | 13;
const int ESC = (KEY_ESC << 8) | 27;
// Unlike the other keys here, the space bar carries a printable character, so it has to be refused
// as a character and not as an editing key.
const int SPACE_BAR = (KEY_SPACE << 8) | ' ';

// Every character gets KEY_A's scancode, so the cases also show that typed text is taken from the
// character alone.
std::vector<int> Text(const std::string& text)
{
    std::vector<int> codes;
    for (char c : text) {
        codes.push_back(Char(c));
    }
    return codes;
}

// The left side is taken by value, so a chain of + appends to its own copy and leaves the operands
// as they were.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The cursor is an index into the typed name, from 0 up to its length. An empty name is stored as
// underscores but keeps its cursor at 0, so the underscores are not part of what is edited.
struct EntryCase {
    const char* what;
    std::vector<int> keys;
    const char* stored;
    std::size_t cursor;
};

}  // namespace

TEST(NameEntry, StoresTheNameTheKeysBuild)
{
    // In "overwrite in the middle" the cursor goes from 3 to 1 with two Lefts, X replaces b and
    // the cursor ends at 2. In the case at 16 characters the X is refused, so the cursor stays at
    // 14.
    const std::vector<EntryCase> cases = {
        {"plain typing", Text("Ace"), "Ace", 3},
        {"case and symbols kept", Text("x-Ray_9!"), "x-Ray_9!", 8},
        {"Enter with nothing typed", {ENTER}, "______", 0},
        {"Enter and Esc in the queue do nothing", Text("ab") + std::vector<int>{ENTER, ESC}, "ab", 2},
        {"insert in the middle", Text("ac") + std::vector<int>{LEFT} + Text("b"), "abc", 2},
        {"overwrite in the middle", Text("abc") + std::vector<int>{INSERT, LEFT, LEFT} + Text("X"), "aXc", 2},
        {"overwrite at the end appends", Text("ab") + std::vector<int>{INSERT} + Text("c"), "abc", 3},
        {"Insert toggles back", Text("ab") + std::vector<int>{INSERT, INSERT, LEFT} + Text("X"), "aXb", 2},
        {"Backspace removes before the cursor", Text("abc") + std::vector<int>{LEFT, BACKSPACE}, "ac", 1},
        {"Backspace at the start does nothing", Text("ab") + std::vector<int>{LEFT, LEFT, BACKSPACE}, "ab", 0},
        {"Delete removes at the cursor", Text("abc") + std::vector<int>{LEFT, LEFT, DEL}, "ac", 1},
        {"Delete at the end does nothing", Text("ab") + std::vector<int>{DEL}, "ab", 2},
        {"Left stops at the start", Text("ab") + std::vector<int>{LEFT, LEFT, LEFT, LEFT} + Text("X"), "Xab", 1},
        {"Right stops at the end", Text("ab") + std::vector<int>{LEFT, RIGHT, RIGHT, RIGHT} + Text("X"), "abX", 3},
        {"everything deleted stores the empty name", Text("ab") + std::vector<int>{BACKSPACE, BACKSPACE}, "______", 0},
        {"the space bar is refused", Text("a") + std::vector<int>{SPACE_BAR} + Text("b"), "ab", 2},
        {"a space from any key is refused", Text("a") + std::vector<int>{Char(' ', KEY_0_PAD)}, "a", 1},
        {"the 17th character is refused", Text("abcdefghijklmnopQ"), "abcdefghijklmnop", 16},
        {"at 16 even overwriting is refused",
         Text("abcdefghijklmnop") + std::vector<int>{INSERT, LEFT, LEFT} + Text("X"), "abcdefghijklmnop", 14},
        {"after a deletion a 16th fits again", Text("abcdefghijklmnop") + std::vector<int>{BACKSPACE} + Text("QR"),
         "abcdefghijklmnoQ", 16},
        {"codes 127 to 255 are not text", std::vector<int>{Char('\x7f', KEY_A), Char('\xe9', KEY_E)} + Text("a"), "a", 1},
    };
    for (const EntryCase& c : cases) {
        // A fresh entry for each case, so overwrite mode left on by one does not reach the next.
        NameEntry entry;
        for (int code : c.keys) {
            ApplyNameKey(entry, code);
        }
        EXPECT_EQ(FinishedName(entry), c.stored) << c.what;
        EXPECT_EQ(entry.cursor, c.cursor) << c.what;
    }
}

// The name is full after 16 letters, while a Left on every seventh round keeps moving the cursor
// back, over 1400 times in all.
TEST(NameEntry, ALongKeySequenceNeverGrowsTheNamePastSixteen)
{
    NameEntry entry;
    for (int i = 0; i < 10000; ++i) {
        ApplyNameKey(entry, Char(static_cast<char>('a' + i % 26)));
        if (i % 7 == 0) {
            ApplyNameKey(entry, LEFT);
        }
    }
    EXPECT_EQ(entry.name.size(), MAX_NAME_LENGTH);
    // An unsigned cursor that stepped below 0 would wrap to a huge number, so this one bound
    // covers both ends.
    EXPECT_LE(entry.cursor, entry.name.size());
}
