// The editor's key table: no key means two things at once, every row is on the help, and a key
// held before Control is not a Control key.
#include <gtest/gtest.h>

#include <string>

#include "editor/input/key_rows.h"
#include "editor/view/help.h"
#include "unit/editor/editor_fixture.h"
#include "platform/input/key_bindings.h"

namespace {

bool Overlap(Mod a, Mod b)
{
    return a == Mod::EITHER || b == Mod::EITHER || a == b;
}

std::string Describe(const EditorKey& row)
{
    return std::string(row.label != nullptr ? row.label : KeyLabel(row.input).c_str()) + " (" + row.line->text + ")";
}

TEST(EditorKeyTableTest, NoTwoRowsShareAKeyInTheSameState)
{
    for (std::size_t i = 0; i < EDITOR_KEY_COUNT; ++i) {
        const EditorKey& a = EDITOR_KEYS[i];
        for (std::size_t k = i + 1; k < EDITOR_KEY_COUNT; ++k) {
            const EditorKey& b = EDITOR_KEYS[k];
            const bool clash = a.input == b.input && (a.states & b.states) != 0 &&
                               Overlap(a.modifiers.control, b.modifiers.control) &&
                               Overlap(a.modifiers.shift, b.modifiers.shift);
            EXPECT_FALSE(clash) << Describe(a) << " and " << Describe(b);
        }
        // The tick reads the keys of the rows that act from the library's key array.
        if (a.action != nullptr) {
            EXPECT_LT(a.input, KEY_MAX) << Describe(a);
        }
    }
}

TEST(EditorKeyTableTest, EveryRowIsInTheHelpAndEveryLineHasAKey)
{
    std::vector<const HelpLine*> layout;
    for (std::size_t g = 0; g < HELP_GROUP_COUNT; ++g) {
        layout.insert(layout.end(), HELP_LAYOUT[g].lines, HELP_LAYOUT[g].lines + HELP_LAYOUT[g].lineCount);
    }
    std::vector<int> rowsOnLine(layout.size(), 0);
    for (std::size_t i = 0; i < EDITOR_KEY_COUNT; ++i) {
        const EditorKey& row = EDITOR_KEYS[i];
        std::size_t at = 0;
        while (at < layout.size() && layout[at] != row.line) {
            ++at;
        }
        ASSERT_LT(at, layout.size()) << Describe(row) << ": its line is not in the help";
        ++rowsOnLine[at];
        if (row.label != nullptr) {
            EXPECT_NE(HelpKeys(*row.line).find(row.label), std::string::npos) << Describe(row);
        } else {
            EXPECT_NE(std::string(row.line->text).find(KeyLabel(row.input)), std::string::npos)
                << Describe(row) << ": a row without a label is named by its line's text";
        }
    }
    for (std::size_t at = 0; at < layout.size(); ++at) {
        EXPECT_GT(rowsOnLine[at], 0) << layout[at]->text;
    }
}

// The help shows every group under its heading, each line with its keys, and fits the picture.
TEST(EditorKeyTableTest, TheHelpIsGroupedAndNamesTheMouseAndTheNewKeys)
{
    const std::vector<HelpText> shown = EditorHelpLines();
    std::vector<std::string> headings;
    std::string keys;
    for (const HelpText& line : shown) {
        if (line.heading) {
            headings.push_back(line.action);
        }
        keys += line.keys + "|";
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Painting", "View", "Layers", "Selection", "Files", "Play"}));
    for (const char* named : {"Middle button drag", "Wheel / Shift+wheel", "Ctrl+wheel / + / -", "3 4 5 6 7", "|D|",
                              "|W|", "Ctrl+left button", "Ctrl+S, Ctrl+Shift+S", "Ctrl+L / Ctrl+N", "Shift+F5"}) {
        EXPECT_NE(keys.find(named), std::string::npos) << named;
    }
    for (const HelpText& line : shown) {
        // A gap of a character before the text column.
        EXPECT_LE(text_length(font, line.keys.c_str()), 160) << line.keys;
        EXPECT_LE(text_length(font, line.action.c_str()), 448) << line.action;
    }
}

using editor_test::EditorTest;

// Each key is read every tick, whatever the modifiers, so a press made before Control came down
// is used up and does not count as Control and that key.
TEST_F(EditorTest, AKeyHeldBeforeControlIsNoControlKey)
{
    const auto heldThenControl = [](int letter) {
        Hold({letter});
        Tick();
        Hold({KEY_LCONTROL});
        Tick();
        Release({letter, KEY_LCONTROL});
        Tick();
    };
    selectedTile = 7;
    Click(5 * TILE_SIZE + 5, 5 * TILE_SIZE + 5);
    ASSERT_EQ(tileMap.GetCode(1, 5, 5), 7);
    heldThenControl(KEY_Z);
    EXPECT_EQ(tileMap.GetCode(1, 5, 5), 7) << "Z, then Control: not undone";
    Press({KEY_LCONTROL, KEY_Z});
    ASSERT_EQ(tileMap.GetCode(1, 5, 5), 0);
    heldThenControl(KEY_Y);
    EXPECT_EQ(tileMap.GetCode(1, 5, 5), 0) << "Y, then Control: not redone";
    Press({KEY_LCONTROL, KEY_Y});
    EXPECT_EQ(tileMap.GetCode(1, 5, 5), 7);
}

}  // namespace
