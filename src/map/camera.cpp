// The camera: scroll position of the view and the limits it may not pass.
#include "map/tile_map.h"

#include <algorithm>
#include <cstdint>

bool Camera::SetLimits(std::int32_t newMaxX, std::int32_t newMaxY)
{
    if (newMaxX < 0 || newMaxY < 0) {
        return false;
    }
    maxX = newMaxX;
    maxY = newMaxY;
    return true;
}

bool Camera::SetPosition(std::int32_t newX, std::int32_t newY)
{
    newX = std::max(newX, 0);
    newY = std::max(newY, 0);
    // A request at or past a limit is refused whole, never clamped.
    if (newX >= maxX || newY >= maxY) {
        return false;
    }
    x = newX;
    y = newY;
    return true;
}

bool Camera::Move(std::int32_t direction, std::int32_t pixels)
{
    if (direction < SCROLL_UP || direction > SCROLL_RIGHT || pixels < 1) {
        return false;
    }
    // 64-bit so that a huge step clamps instead of wrapping around.
    const std::int64_t step = pixels;
    switch (direction) {
    case SCROLL_UP:
        y = static_cast<std::int32_t>(std::max<std::int64_t>(y - step, 0));
        break;
    case SCROLL_DOWN:
        y = static_cast<std::int32_t>(std::min<std::int64_t>(y + step, maxY));
        break;
    case SCROLL_LEFT:
        x = static_cast<std::int32_t>(std::max<std::int64_t>(x - step, 0));
        break;
    default:
        x = static_cast<std::int32_t>(std::min<std::int64_t>(x + step, maxX));
        break;
    }
    return true;
}

std::pair<std::int32_t, std::int32_t> Camera::GetPosition() const
{
    return {x, y};
}
