// Changing the edited map's size in cells, with one edge of each direction kept in place.
#pragma once

#include <cstdint>

// Within what the game plays: the camera needs a map wider and taller than the screen (20 x 15
// cells), and play loads every level into a map of at most 100 x 100 cells.
constexpr std::int32_t MIN_MAP_WIDTH = 21;
constexpr std::int32_t MIN_MAP_HEIGHT = 16;
constexpr std::int32_t MAX_MAP_WIDTH = 100;
constexpr std::int32_t MAX_MAP_HEIGHT = 100;

struct MapSizeRequest {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The edges that stay put: the right instead of the left, the bottom instead of the top.
    bool keepRight = false;
    bool keepBottom = false;
};

bool MapSizeAllowed(std::int32_t width, std::int32_t height);

// Resizes the map: cells move with the kept edges, what falls outside is dropped, actors outside
// are removed, the start and the checkpoint are moved inside. One undo step; false (nothing
// changed) for a size outside the limits or the size the map already has.
bool ResizeMap(const MapSizeRequest& request);
