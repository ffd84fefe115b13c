// The editor's zoom and the camera kept inside its limits.
#include "editor/view/view_zoom.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "map/tile_map.h"
#include "map/world_units.h"

// Doubling and halving from 1 keep this at 1, 2, 4 or 8, each of which divides the 32-pixel cell
// exactly.
int viewZoom = FIRST_ZOOM;

namespace {

// Rounds toward minus infinity, so that a cell partly left of the screen keeps its whole width.
std::int32_t FloorDivide(std::int64_t value, std::int32_t divisor)
{
    std::int64_t quotient = value / divisor;
    // C++ division rounds toward zero, so a negative value with a remainder goes one lower: -5 / 2
    // gives -2 and becomes -3.
    if (value % divisor != 0 && value < 0) {
        --quotient;
    }
    return static_cast<std::int32_t>(quotient);
}

std::int32_t ZoomedLimit(std::int32_t limitAtOne, int screenPixels)
{
    if (viewZoom == FIRST_ZOOM) {
        return limitAtOne;
    }
    // Each zoom unit beyond the first shows one more screen of world, which comes off the limit:
    // 2560 at zoom 4 on a 640-wide screen leaves 2560 - 3 * 640 = 640.
    const std::int64_t limit = std::int64_t{limitAtOne} - std::int64_t{viewZoom - 1} * screenPixels;
    return static_cast<std::int32_t>(std::max<std::int64_t>(limit, 0));
}

std::int32_t KeptInside(std::int32_t position, std::int32_t limit)
{
    const std::int32_t inside = std::clamp(position, 0, std::max(limit, 0));
    // Rounding down cannot pass the limit: 101 at zoom 4 becomes 100.
    return inside - inside % viewZoom;
}

}  // namespace

std::int32_t ViewLimitX()
{
    return ZoomedLimit(tileMap.camera.maxX, SCREEN_W);
}

std::int32_t ViewLimitY()
{
    return ZoomedLimit(tileMap.camera.maxY, SCREEN_H);
}

void KeepViewInLimits()
{
    if (viewZoom == FIRST_ZOOM) {
        return;
    }
    tileMap.camera.x = KeptInside(tileMap.camera.x, ViewLimitX());
    tileMap.camera.y = KeptInside(tileMap.camera.y, ViewLimitY());
}

void PanView(std::int32_t dx, std::int32_t dy)
{
    // Scroll takes a direction and a distance, so the sign picks the first and the absolute value
    // is the second.
    if (dx != 0) {
        tileMap.Scroll(dx > 0 ? SCROLL_RIGHT : SCROLL_LEFT, std::abs(dx));
    }
    if (dy != 0) {
        tileMap.Scroll(dy > 0 ? SCROLL_DOWN : SCROLL_UP, std::abs(dy));
    }
    KeepViewInLimits();
}

bool StepZoom(int step, int screenX, int screenY)
{
    // Stepping in at 1x gives 1 / 2 = 0, which the range check refuses.
    const int wanted = step > 0 ? viewZoom / 2 : viewZoom * 2;
    if (wanted < FIRST_ZOOM || wanted > LAST_ZOOM) {
        return false;
    }
    // The world point has to be taken before viewZoom changes, and the limits read after it. With
    // the camera at 400 and the pointer at 200, going from 1x to zoom 2 holds world 600 and puts
    // the camera at 600 - 400 = 200.
    const std::int64_t worldX = std::int64_t{tileMap.camera.x} + std::int64_t{screenX} * viewZoom;
    const std::int64_t worldY = std::int64_t{tileMap.camera.y} + std::int64_t{screenY} * viewZoom;
    viewZoom = wanted;
    // Clamps in 64 bits before narrowing. It is also the only clamp on a step back to 1x, where
    // KeepViewInLimits returns at once.
    const auto inside = [](std::int64_t position, std::int32_t limit) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 0, std::max(limit, 0)));
    };
    tileMap.camera.x = inside(worldX - std::int64_t{screenX} * viewZoom, ViewLimitX());
    tileMap.camera.y = inside(worldY - std::int64_t{screenY} * viewZoom, ViewLimitY());
    KeepViewInLimits();
    return true;
}

void ResetZoom()
{
    // The camera is not moved, so the view's top-left corner stays on the same world point.
    viewZoom = FIRST_ZOOM;
}

namespace {

// At 1x as the map and the actors have always been drawn: truncated toward zero.
int ScreenOf(float world, std::int32_t camera)
{
    const float offset = world - static_cast<float>(camera);
    if (viewZoom == FIRST_ZOOM) {
        return TruncateToInt(offset);
    }
    // Rounding down matches the cells' FloorDivide: an offset of -3 at zoom 2 gives -2, where
    // truncation would give -1.
    return TruncateToInt(std::floor(offset / static_cast<float>(viewZoom)));
}

}  // namespace

int ScreenX(float worldX)
{
    return ScreenOf(worldX, tileMap.camera.x);
}

int ScreenY(float worldY)
{
    return ScreenOf(worldY, tileMap.camera.y);
}

int CellScreenX(std::int32_t column)
{
    // A cell partly off the left gets a negative start: column 2 with the camera at 72 and zoom 4
    // gives (64 - 72) / 4 = -2.
    return FloorDivide(std::int64_t{column} * TILE_SIZE - tileMap.camera.x, viewZoom);
}

int CellScreenY(std::int32_t row)
{
    return FloorDivide(std::int64_t{row} * TILE_SIZE - tileMap.camera.y, viewZoom);
}

std::int32_t WorldX(int screenX)
{
    // Gives the first of the world pixels that a screen pixel stands for: camera 64, screen 10 and
    // zoom 4 give 104, for 104 to 107.
    return tileMap.camera.x + screenX * viewZoom;
}

std::int32_t WorldY(int screenY)
{
    return tileMap.camera.y + screenY * viewZoom;
}

int CellPixels()
{
    return TILE_SIZE / viewZoom;
}

const char* ZoomText()
{
    switch (viewZoom) {
    case 2:
        return "1/2";
    case 4:
        return "1/4";
    case 8:
        return "1/8";
    default:
        return "1x";
    }
}
