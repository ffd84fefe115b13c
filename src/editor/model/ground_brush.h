// The ground brush (G): a picture painted on layer 1 also gives its cell the picture's tile type,
// and terrain pictures are re-picked around it as the level compiler's auto-tiling picks them.
#pragma once

#include <cstdint>

// Paints code into layer 1 at the cell (0 clears the picture and its type), sets the cell's type,
// and re-picks the terrain pictures of the cell and its eight neighbours.
void GroundBrushPaint(std::int32_t column, std::int32_t row, std::int32_t code);
