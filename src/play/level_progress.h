// What a level's start means for the player's progress: its clock restarts, and in the shipped
// order the level counts as reached.
#pragma once

#include <cstdint>

void NoteLevelEntry(std::int32_t index);
