// Float to int toward zero, defined for every float.
#include "map/world_units.h"

#include <cmath>

std::int32_t TruncateToInt(float value)
{
    // Beyond +-2^30 a position is nonsense anyway; the cap keeps row * 32 and sums inside int32.
    constexpr float LIMIT = 1073741824.0f;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= LIMIT) {
        return static_cast<std::int32_t>(LIMIT);
    }
    if (value <= -LIMIT) {
        return -static_cast<std::int32_t>(LIMIT);
    }
    return static_cast<std::int32_t>(value);
}
