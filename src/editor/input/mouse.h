// The editor's mouse: the cell under it, and painting, placing and removing with its buttons.
#pragma once

#include <cstdint>

constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;

// Where the mouse is in the world, through the zoom, with the camera as it was at the start of the tick.
struct MouseSpot {
    std::int32_t column;
    std::int32_t row;
    float worldX;
    float worldY;
};

MouseSpot FindMouseSpot();
// Cells outside the map take no edits.
bool SpotInsideMap(const MouseSpot& spot);
// The palette, the overview and the help take the mouse while they show, and a click is blocked
// until every button is released; true when the map must not see this tick's buttons. The presses
// are polled by the caller every tick.
bool PanelsTakeMouse(bool leftPressed, bool rightPressed);
// Painting, placing and removing.
void EditWithMouse(const MouseSpot& spot, bool leftPressed);
