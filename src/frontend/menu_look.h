// The look the menus' own screens share (Options, Levels): backdrop, lines of text, the footer.
#pragma once

#include <string>

struct BITMAP;

constexpr int MENU_LINE_HEIGHT = 22;

// Black, as the main menu, in a thin gold frame.
void DrawMenuBackdrop(BITMAP* target);
// A heading centred at y.
void DrawMenuHeading(BITMAP* target, const std::string& text, int y);
// One line of text in the menus' font; the highlighted one in the highlight colour.
void DrawMenuText(BITMAP* target, const std::string& text, int x, int y, bool highlighted);
// A dimmer line, for hints and locked entries.
void DrawMenuHint(BITMAP* target, const std::string& text, int x, int y);
int MenuTextWidth(const std::string& text);
// Shows the back buffer and clears it for the next picture.
void ShowMenuPicture();
