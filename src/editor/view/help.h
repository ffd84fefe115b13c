// The key help (H): every key and mouse action of the editor on one panel.
#pragma once

#include <cstddef>
#include <string>

struct BITMAP;

struct HelpLine {
    const char* keys;
    const char* action;
};

extern const HelpLine HELP_LINES[];
extern const std::size_t HELP_LINE_COUNT;

// The play keys as bound, for the help's last line: "Left / Right walk, Space jumps, P pauses".
std::string TestPlayKeys();
void DrawHelp(BITMAP* bitmap);
