// The intro sequence and the main menu, the hub between games.
#pragma once

#include "frontend/menus_data.h"

struct BITMAP;

bool PlayIntro();
bool MainMenu();

// Entries of the main menu, top to bottom.
enum MainMenuEntry : int {
    MENU_ENTRY_START = 0,
    MENU_ENTRY_HIGH_SCORES = 1,
    MENU_ENTRY_QUIT = 2,
};

// The menu's picture for a selection: the title and the three entries.
void DrawMainMenu(BITMAP* target, int selection);
