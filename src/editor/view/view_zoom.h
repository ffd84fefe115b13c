// The editor's view of the map: how far it is zoomed out, the camera kept inside that zoom's
// limits, and the mapping between the screen and the world through it.
#pragma once

#include <cstdint>

// World pixels per screen pixel: 1 (1x), 2, 4 or 8 (1/8, where a 100 x 100 level fits).
constexpr int FIRST_ZOOM = 1;
constexpr int LAST_ZOOM = 8;
extern int viewZoom;

// The furthest the camera may stand at this zoom: the map's far edge at the screen's. 0 when
// the map is smaller than the screen shows.
std::int32_t ViewLimitX();
std::int32_t ViewLimitY();

// Zoomed out, the camera stays inside the zoom's limits and on a multiple of the zoom, so that
// every cell is the same number of screen pixels. At 1x the camera is the map's as it always was.
void KeepViewInLimits();
// Moves the view by world pixels as the camera's own move does, each axis clamped to its limits.
void PanView(std::int32_t dx, std::int32_t dy);
// One zoom step in (+1) or out (-1), keeping the world point under the screen point where it is
// as far as the limits allow; false at the end of the steps.
bool StepZoom(int step, int screenX, int screenY);
// Back to 1x, as every entry into the editor starts.
void ResetZoom();

// Screen pixels of a world position, rounded down; and the world point under a screen point.
int ScreenX(float worldX);
int ScreenY(float worldY);
int CellScreenX(std::int32_t column);
int CellScreenY(std::int32_t row);
std::int32_t WorldX(int screenX);
std::int32_t WorldY(int screenY);
// Screen pixels of a cell's side: 32 at 1x, 4 at 1/8.
int CellPixels();
// "1x", "1/2", "1/4", "1/8".
const char* ZoomText();
