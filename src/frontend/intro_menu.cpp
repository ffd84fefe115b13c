// Stub until the front-end screens land.
#include "frontend/intro_menu.h"

#include "app/main_loop.h"

DATAFILE* menusData = nullptr;

bool PlayIntro() { return true; }

bool MainMenu()
{
    leaveFrameLoop = false;
    currentMode = MODE_GAME;
    return true;
}
