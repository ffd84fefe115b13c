// The lines of the key help and their panel over the editor frame.
#include "editor/view/help.h"

#include <allegro.h>

#include "platform/input/key_bindings.h"

namespace {

constexpr int LINE_HEIGHT = 12;
constexpr int PADDING = 12;
constexpr int KEYS_WIDTH = 200;
constexpr int PANEL_WIDTH = 600;

}  // namespace

const HelpLine HELP_LINES[] = {
    {"Left button", "paint the choice; place an enemy or item"},
    {"Right button", "clear the cell; remove enemies or items"},
    {"Arrow keys", "scroll"},
    {"` 1 2 E I", "layer: tile types, pictures 1, 2, enemies, items"},
    {"A / Z", "next / previous choice"},
    {"Tab", "palette of the layer's choices (click one)"},
    {"Space", "placed enemies face left / right"},
    {"P / R", "start / checkpoint at the pointer"},
    {"T", "test play from the start (T, F6, Esc end it)"},
    {"Shift+T", "test play from the pointer"},
    {"Ctrl+Z", "undo"},
    {"Ctrl+Y, Ctrl+Shift+Z", "redo"},
    {"Ctrl+S / Ctrl+L", "save / load a level file"},
    {"Shift+drag", "select a region of cells and actors"},
    {"Ctrl+C / Ctrl+X", "copy / cut selection; no selection: remove items"},
    {"Ctrl+V", "paste; click drops, Esc / right button cancels"},
    {"Delete / F", "clear / fill the selection; F alone: flood fill"},
    {"G", "ground brush (layer 1 sets types, edges)"},
    {"V / M", "type crosses on / off; overview of the level"},
    {"Ctrl+M", "map size (21-100 x 16-100 cells)"},
    {"H", "show / hide this help"},
    {"F5 / Esc", "play from level 1 / main menu"},
    {"Shift+F6 in play", "edit the level being played"},
    {"F1", "frame rate"},
};
const std::size_t HELP_LINE_COUNT = sizeof(HELP_LINES) / sizeof(HELP_LINES[0]);

std::string TestPlayKeys()
{
    return KeyLabel(BoundKey(ACTION_LEFT)) + " / " + KeyLabel(BoundKey(ACTION_RIGHT)) + " walk, " +
           KeyLabel(BoundKey(ACTION_JUMP)) + " jumps, " + KeyLabel(BoundKey(ACTION_PAUSE)) + " pauses";
}

void DrawHelp(BITMAP* bitmap)
{
    // The table, then the play keys as the player has bound them.
    const int lines = static_cast<int>(HELP_LINE_COUNT) + 1;
    const int height = (lines + 2) * LINE_HEIGHT + 2 * PADDING;
    const int left = (SCREEN_W - PANEL_WIDTH) / 2;
    const int top = (SCREEN_H - height) / 2;
    const int white = makecol(255, 255, 255);
    const int keyColour = makecol(255, 255, 0);
    rectfill(bitmap, left, top, left + PANEL_WIDTH - 1, top + height - 1, makecol(16, 16, 48));
    rect(bitmap, left, top, left + PANEL_WIDTH - 1, top + height - 1, white);
    textout_ex(bitmap, font, "Editor keys and mouse (H closes)", left + PADDING, top + PADDING, white, -1);
    for (std::size_t i = 0; i < HELP_LINE_COUNT; ++i) {
        const int y = top + PADDING + static_cast<int>(i + 2) * LINE_HEIGHT;
        textout_ex(bitmap, font, HELP_LINES[i].keys, left + PADDING, y, keyColour, -1);
        textout_ex(bitmap, font, HELP_LINES[i].action, left + PADDING + KEYS_WIDTH, y, white, -1);
    }
    const int y = top + PADDING + (lines + 1) * LINE_HEIGHT;
    textout_ex(bitmap, font, "In test play", left + PADDING, y, keyColour, -1);
    textout_ex(bitmap, font, TestPlayKeys().c_str(), left + PADDING + KEYS_WIDTH, y, white, -1);
}
