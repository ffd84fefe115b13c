// The key help (H): every key and mouse action of the editor on one panel.
#pragma once

#include <cstddef>

struct BITMAP;

struct HelpLine {
    const char* keys;
    const char* action;
};

extern const HelpLine HELP_LINES[];
extern const std::size_t HELP_LINE_COUNT;

void DrawHelp(BITMAP* bitmap);
