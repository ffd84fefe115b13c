// The key help's panel over the editor frame, its lines drawn from the editor's key table.
#include "editor/view/help.h"

#include <allegro.h>

#include <cstring>

#include "editor/input/key_rows.h"
#include "platform/input/control_names.h"
#include "platform/input/key_bindings.h"

namespace {

// Forty-odd lines of the 8-pixel font fill the 480-pixel picture at this height.
constexpr int LINE_HEIGHT = 10;
constexpr int PADDING = 10;
constexpr int KEYS_WIDTH = 168;
constexpr int PANEL_WIDTH = 636;

}  // namespace

std::string HelpKeys(const HelpLine& line)
{
    std::string keys;
    const char* lastLabel = nullptr;
    for (std::size_t k = 0; k < EDITOR_KEY_COUNT; ++k) {
        const EditorKey& row = EDITOR_KEYS[k];
        // The four arrows are one "Arrow keys"; a key its line's text names adds nothing.
        if (row.line != &line || row.label == nullptr ||
            (lastLabel != nullptr && std::strcmp(lastLabel, row.label) == 0)) {
            continue;
        }
        if (lastLabel != nullptr) {
            keys += line.joiner;
        }
        keys += row.label;
        lastLabel = row.label;
    }
    return keys;
}

std::vector<HelpText> EditorHelpLines()
{
    std::vector<HelpText> lines;
    for (std::size_t g = 0; g < HELP_GROUP_COUNT; ++g) {
        const HelpGroup& group = HELP_LAYOUT[g];
        lines.push_back({"", group.heading, true});
        for (std::size_t i = 0; i < group.lineCount; ++i) {
            lines.push_back({HelpKeys(*group.lines[i]), group.lines[i]->text, false});
        }
    }
    return lines;
}

std::string TestPlayKeys()
{
    return WalkControlName() + " walk, " + JumpControlName() + " jumps, " + PauseControlName() + " pauses";
}

void DrawHelp(BITMAP* bitmap)
{
    // The key table's lines, then the play keys as the player has bound them.
    const std::vector<HelpText> helpLines = EditorHelpLines();
    const int lines = static_cast<int>(helpLines.size()) + 1;
    const int height = (lines + 2) * LINE_HEIGHT + 2 * PADDING;
    const int left = (SCREEN_W - PANEL_WIDTH) / 2;
    const int top = (SCREEN_H - height) / 2;
    const int white = makecol(255, 255, 255);
    const int keyColour = makecol(255, 255, 0);
    const int headingColour = makecol(128, 224, 255);
    rectfill(bitmap, left, top, left + PANEL_WIDTH - 1, top + height - 1, makecol(16, 16, 48));
    rect(bitmap, left, top, left + PANEL_WIDTH - 1, top + height - 1, white);
    textout_ex(bitmap, font, "Editor keys and mouse (H closes)", left + PADDING, top + PADDING, white, -1);
    int y = top + PADDING + 2 * LINE_HEIGHT;
    for (const HelpText& line : helpLines) {
        if (line.heading) {
            textout_ex(bitmap, font, line.action.c_str(), left + PADDING, y, headingColour, -1);
        } else {
            textout_ex(bitmap, font, line.keys.c_str(), left + PADDING, y, keyColour, -1);
            textout_ex(bitmap, font, line.action.c_str(), left + PADDING + KEYS_WIDTH, y, white, -1);
        }
        y += LINE_HEIGHT;
    }
    textout_ex(bitmap, font, "In test play", left + PADDING, y, keyColour, -1);
    textout_ex(bitmap, font, TestPlayKeys().c_str(), left + PADDING + KEYS_WIDTH, y, white, -1);
}
