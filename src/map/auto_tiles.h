// Picks the picture of a terrain cell from which of its neighbours belong to the same mass; shared
// by the level compiler and the editor's ground brush.
#pragma once

#include <cstdint>
#include <string>

enum class Terrain { NONE, MEADOW, CASTLE, BRIDGE, LAVA };

// The family a legend code such as "auto-meadow" names; NONE for any other word.
Terrain TerrainFromName(const std::string& name);

struct Neighbours {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool upLeft = false;
    bool upRight = false;
};

// Picture code from the tile catalogue for a cell of that terrain.
std::int32_t AutoPicture(Terrain terrain, const Neighbours& around);
