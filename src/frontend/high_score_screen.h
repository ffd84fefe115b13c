// The high-score screen: read the table, take a name for a new score, save, show.
#pragma once

#include <cstdint>

bool HighScoreScreen(std::int32_t score, std::int32_t level);
