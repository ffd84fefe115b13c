// Level play: the game mode of the frame loop, through the eight levels.
#pragma once

struct BITMAP;

bool DoGameInit();
bool DoGameLogic();
bool DoGameGraphics(BITMAP* bitmap);
bool DoGameExit();
