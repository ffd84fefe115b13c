// Stub until the high-score table lands.
#include "frontend/high_score_screen.h"

bool HighScoreScreen(std::int32_t, std::int32_t) { return true; }
