// The intro sequence, the main menu, and the menus datafile that all front-end screens share.
#pragma once

struct DATAFILE;

extern DATAFILE* menusData;

bool PlayIntro();
bool MainMenu();
