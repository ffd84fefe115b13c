// The editor's mouse: the cell under it, and painting, placing and removing with its buttons.
#pragma once

#include <cstdint>

constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;

// Where the mouse is in the world, with the camera as it was at the start of the tick.
struct MouseSpot {
    std::int32_t column;
    std::int32_t row;
    float worldX;
    float worldY;
};

MouseSpot FindMouseSpot();
// Painting, placing and removing, unless the palette or the help takes the click or a click is
// blocked until release. The presses are polled by the caller every tick.
void EditWithMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed);
