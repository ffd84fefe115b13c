// Conversions of world positions (float pixels) to whole pixels and cells.
#pragma once

#include <cstdint>

// Float to int as the physics wants it: toward zero, but never undefined for NaN or
// out-of-range positions read from a level file.
std::int32_t TruncateToInt(float value);
