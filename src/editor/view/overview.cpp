// The overview (M): the whole level drawn small over the screen with the view framed; a click on
// it moves the view there.
#include "editor/view/overview.h"

#include <allegro.h>

#include <algorithm>

#include "actors/enemy.h"
#include "editor/model/state.h"
#include "editor/view/view_zoom.h"
#include "map/tile_map.h"

bool overviewOpen = false;

namespace {

constexpr int OVERVIEW_MARGIN = 20;
constexpr int MAX_OVERVIEW_CELL = 8;
// A picture's colour in the overview: the pixel at the middle of the cell.
constexpr int PICTURE_SAMPLE = TILE_SIZE / 2;

// Searches from the top layer down and takes the first picture whose sampled pixel is not
// transparent, then the type's cross colour, then -1 for a cell with nothing to show. The pixel is
// returned in the picture's own colour format and drawn unconverted, so pictures and target need
// the same depth.
int OverviewCellColour(std::int32_t column, std::int32_t row)
{
    for (std::int32_t layer = tileMap.layerCount - 1; layer >= 1; --layer) {
        const std::int32_t code = tileMap.GetCode(layer, column, row);
        BITMAP* picture = code > 0 ? tileMap.tileSet.GetBitmap(code) : nullptr;
        if (picture != nullptr) {
            const int colour = getpixel(picture, PICTURE_SAMPLE, PICTURE_SAMPLE);
            if (colour != bitmap_mask_color(picture)) {
                return colour;
            }
        }
    }
    const std::int32_t type = tileMap.GetType(column, row);
    return type > TILE_EMPTY ? TypeCrossColour(type) : -1;
}

}  // namespace

OverviewLayout LayOutOverview(std::int32_t mapWidth, std::int32_t mapHeight, int screenWidth, int screenHeight)
{
    // The tighter direction decides the cell size, and std::max keeps an empty map from dividing
    // by zero. A 100 x 100 map on 640 x 480 has room for 6 across and 4 down, so cells are 4
    // pixels and the corner is at 120, 40.
    const int room = std::min((screenWidth - 2 * OVERVIEW_MARGIN) / std::max(mapWidth, 1),
                              (screenHeight - 2 * OVERVIEW_MARGIN) / std::max(mapHeight, 1));
    // A cell is at least one pixel, so a very large map reaches past the margins, and its corner
    // can even be negative.
    const int cell = std::clamp(room, 1, MAX_OVERVIEW_CELL);
    return {(screenWidth - mapWidth * cell) / 2, (screenHeight - mapHeight * cell) / 2, cell};
}

void DrawOverview(BITMAP* bitmap)
{
    const OverviewLayout layout = LayOutOverview(tileMap.width, tileMap.height, SCREEN_W, SCREEN_H);
    const int cell = layout.cellPixels;
    const int right = layout.x + tileMap.width * cell - 1;
    const int bottom = layout.y + tileMap.height * cell - 1;
    rectfill(bitmap, layout.x, layout.y, right, bottom, makecol(0, 16, 98));
    for (std::int32_t column = 0; column < tileMap.width; ++column) {
        for (std::int32_t row = 0; row < tileMap.height; ++row) {
            const int colour = OverviewCellColour(column, row);
            // A cell without a colour keeps the background filled in above.
            if (colour >= 0) {
                const int x = layout.x + column * cell;
                const int y = layout.y + row * cell;
                rectfill(bitmap, x, y, x + cell - 1, y + cell - 1, colour);
            }
        }
    }
    const int actorMark = makecol(255, 64, 64);
    for (const Enemy& enemy : enemies) {
        if (enemy.active) {
            // Multiplying before dividing keeps positions finer than a cell: x 80 with 4-pixel
            // cells gives 320 / 32 = 10, where dividing first would give 8.
            putpixel(bitmap, layout.x + static_cast<int>(enemy.x) * cell / TILE_SIZE,
                     layout.y + static_cast<int>(enemy.y) * cell / TILE_SIZE, actorMark);
        }
    }
    // The border lies one pixel outside the level so that it covers no edge cells.
    rect(bitmap, layout.x - 1, layout.y - 1, right + 1, bottom + 1, makecol(255, 255, 255));
    const int viewLeft = layout.x + tileMap.camera.x * cell / TILE_SIZE;
    const int viewTop = layout.y + tileMap.camera.y * cell / TILE_SIZE;
    // The view spans the screen size times the zoom in world pixels: 640 at zoom 2 is 1280, or 160
    // pixels here with 4-pixel cells.
    rect(bitmap, viewLeft, viewTop, viewLeft + SCREEN_W * viewZoom * cell / TILE_SIZE - 1,
         viewTop + SCREEN_H * viewZoom * cell / TILE_SIZE - 1, makecol(255, 255, 0));
    textout_ex(bitmap, font, "Overview: click to move the view; M closes", layout.x, layout.y - 12,
               makecol(255, 255, 255), -1);
}

bool MoveViewFromOverview(int x, int y)
{
    // The layout comes from the same call as in DrawOverview, so a click meets the cell that was
    // drawn there.
    const OverviewLayout layout = LayOutOverview(tileMap.width, tileMap.height, SCREEN_W, SCREEN_H);
    const int column = (x - layout.x) / layout.cellPixels;
    const int row = (y - layout.y) / layout.cellPixels;
    // The left and top are tested in pixels because integer division rounds toward zero: a click 3
    // pixels left of the level would otherwise count as column 0.
    if (x < layout.x || y < layout.y || column >= tileMap.width || row >= tileMap.height) {
        return false;
    }
    // The middle of the cell less half the visible world. Column 50 at 1x on a 640-wide screen
    // gives 1600 + 16 - 320 = 1296.
    const int wantedX = column * TILE_SIZE + TILE_SIZE / 2 - SCREEN_W * viewZoom / 2;
    const int wantedY = row * TILE_SIZE + TILE_SIZE / 2 - SCREEN_H * viewZoom / 2;
    // The camera refuses a position at or past its limits, so it is kept inside them first.
    tileMap.camera.SetPosition(std::clamp(wantedX, 0, std::max(tileMap.camera.maxX - 1, 0)),
                               std::clamp(wantedY, 0, std::max(tileMap.camera.maxY - 1, 0)));
    // The clamp above uses the limits for 1x; zoomed out, the tighter limits and the rounding to
    // the zoom are applied here.
    KeepViewInLimits();
    return true;
}
