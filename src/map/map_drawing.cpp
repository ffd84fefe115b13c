// Drawing of the visible part of the map: tile pictures, the editor overlay or the checkpoint box.
#include "map/tile_map.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The cross, the frames and the box are fixed pixel counts, not derived from the cell size.
constexpr int CROSS_SPAN = 31;
constexpr int FRAME_SIZE = 32;
constexpr int RING_STEP = 1;

constexpr int TEXT_X = 0;
constexpr int SCROLL_X_TEXT_Y = 15;
constexpr int SCROLL_Y_TEXT_Y = 30;
constexpr int NUM_TILES_TEXT_Y = 45;

// Keeps a world-to-screen conversion defined (and far off the bitmap) for absurd or NaN positions
// read from a level file; real positions lie well inside this range.
constexpr float SCREEN_COORD_LIMIT = 1.0e7f;

int ToPixel(float value)
{
    if (std::isnan(value)) {
        return static_cast<int>(-SCREEN_COORD_LIMIT);
    }
    return static_cast<int>(std::clamp(value, -SCREEN_COORD_LIMIT, SCREEN_COORD_LIMIT));
}


void DrawCross(BITMAP* bitmap, int x, int y, int colour)
{
    line(bitmap, x, y, x + CROSS_SPAN, y + CROSS_SPAN, colour);
    line(bitmap, x + CROSS_SPAN, y, x, y + CROSS_SPAN, colour);
}

// Three nested rings of a 32-pixel square with its top-left corner at (x, y).
void DrawRings(BITMAP* bitmap, float x, float y, int outer, int middle, int inner)
{
    const int colours[] = {outer, middle, inner};
    for (int ring = 0; ring < 3; ++ring) {
        const float inset = static_cast<float>(ring * RING_STEP);
        const float extent = static_cast<float>(FRAME_SIZE - ring * RING_STEP);
        rect(bitmap, ToPixel(x + inset), ToPixel(y + inset), ToPixel(x + extent), ToPixel(y + extent),
             colours[ring]);
    }
}

}  // namespace

int TypeCrossColour(std::int32_t type)
{
    switch (type) {
    case TILE_SOLID:
        return makecol(255, 255, 255);
    case TILE_HURT:
        return makecol(255, 0, 0);
    case TILE_BOUNCE:
        return makecol(255, 255, 0);
    case TILE_EXIT:
        return makecol(0, 255, 255);
    default:
        // Codes the editor never places still show, in a colour no real type uses.
        return makecol(255, 0, 255);
    }
}

bool TileMap::Draw(BITMAP* bitmap) const
{
    // No cell size means no cell can be placed (and no division by it).
    if (!HasLayers() || bitmap == nullptr || tileWidth <= 0 || tileHeight <= 0) {
        return false;
    }
    const auto [cx, cy] = camera.GetPosition();
    const std::int32_t firstColumn = std::max(cx / tileWidth, 0);
    const std::int32_t firstRow = std::max(cy / tileHeight, 0);
    // One extra column and row for the cells only partly on screen; never past the map's edge.
    const std::int32_t endColumn = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{firstColumn} + screenTilesX + 1, width));
    const std::int32_t endRow = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{firstRow} + screenTilesY + 1, height));

    for (std::int32_t layer = 0; layer < layerCount; ++layer) {
        for (std::int32_t column = firstColumn; column < endColumn; ++column) {
            const int x = static_cast<int>(std::int64_t{column} * tileWidth - cx);
            for (std::int32_t row = firstRow; row < endRow; ++row) {
                const std::int32_t code = GetCode(layer, column, row);
                if (code <= 0) {
                    continue;
                }
                const int y = static_cast<int>(std::int64_t{row} * tileHeight - cy);
                if (layer != TYPE_LAYER) {
                    BITMAP* picture = tileSet.GetBitmap(code);
                    if (picture != nullptr) {
                        draw_sprite(bitmap, picture, x, y);
                    }
                }
                // Drawn again after every picture of the cell, so it always ends up on top.
                const std::int32_t type = GetType(column, row);
                if (editorView && showTypeCrosses && type > TILE_EMPTY) {
                    DrawCross(bitmap, x, y, TypeCrossColour(type));
                }
            }
        }
    }

    const float checkX = checkpointX - static_cast<float>(cx);
    const float checkY = checkpointY - static_cast<float>(cy);
    if (editorView) {
        const float startScreenX = startX - static_cast<float>(cx);
        const float startScreenY = startY - static_cast<float>(cy);
        const int darkGreen = makecol(0, 128, 0);
        const int darkRed = makecol(128, 0, 0);
        DrawRings(bitmap, startScreenX, startScreenY, darkGreen, makecol(0, 255, 0), darkGreen);
        DrawRings(bitmap, checkX, checkY, darkRed, makecol(255, 0, 0), darkRed);
        const int white = makecol(255, 255, 255);
        textprintf_ex(bitmap, font, TEXT_X, SCROLL_X_TEXT_Y, white, -1, "ScrollX - %d / %d",
                      cx / tileWidth, width);
        textprintf_ex(bitmap, font, TEXT_X, SCROLL_Y_TEXT_Y, white, -1, "ScrollY - %d / %d",
                      cy / tileHeight, height);
        textprintf_ex(bitmap, font, TEXT_X, NUM_TILES_TEXT_Y, white, -1, "NumTiles# - %d / %d",
                      screenTilesX, screenTilesY);
        return true;
    }

    // In play only the checkpoint shows: blue until the player reaches it, then green.
    const int fill = checkpointReached ? makecol(0, 96, 0) : makecol(0, 0, 96);
    const int outer = checkpointReached ? makecol(0, 128, 0) : makecol(0, 0, 128);
    const int middle = checkpointReached ? makecol(0, 255, 0) : makecol(0, 0, 255);
    const int inner = checkpointReached ? makecol(0, 255, 0) : makecol(0, 0, 128);
    const float fillInset = static_cast<float>(2 * RING_STEP);
    const float fillFar = static_cast<float>(FRAME_SIZE - 2 * RING_STEP);
    rectfill(bitmap, ToPixel(checkX + fillInset), ToPixel(checkY + fillInset), ToPixel(checkX + fillFar),
             ToPixel(checkY + fillFar), fill);
    DrawRings(bitmap, checkX, checkY, outer, middle, inner);
    return true;
}
