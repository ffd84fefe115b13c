// Draws a whole level into one picture with the game's own map and actor drawing, optionally with
// the figure's path along a route, so a level can be looked at without playing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Run from the build directory: the datafiles are read from data/. False when the level or the
// picture file cannot be handled.
bool RenderLevel(const std::string& levelPath, const std::vector<std::uint8_t>& route, const std::string& picturePath);
