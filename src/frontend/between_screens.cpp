// Stub until the front-end screens land.
#include "frontend/between_screens.h"

bool LevelCompleteScreen() { return true; }
bool ContinuePrompt() { return false; }
bool EndingSequence() { return true; }
