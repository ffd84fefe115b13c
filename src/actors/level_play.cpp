// Stub until level play lands.
#include "actors/level_play.h"

bool DoGameInit() { return true; }
bool DoGameLogic() { return true; }
bool DoGameGraphics(BITMAP*) { return true; }
bool DoGameExit() { return true; }
