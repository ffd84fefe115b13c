// What the editor draws over the map to aim with: the outline under the pointer, the selection's
// dashed frame and the floating paste.
#include "editor/view/overlays.h"

#include <allegro.h>

#include "platform/display/presenter.h"
#include "editor/view/overview.h"
#include "editor/input/region_input.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

namespace {

constexpr int DASH_LENGTH = 4;

// The colour of what the left button puts down now.
int ChoiceColour()
{
    switch (editLayer) {
    case TYPE_LAYER:
        return TypeCrossColour(selectedType);
    case EDIT_ENEMIES:
        return makecol(255, 64, 64);
    case EDIT_ITEMS:
        return makecol(64, 255, 64);
    default:
        return makecol(255, 255, 0);
    }
}

int ScreenX(std::int32_t column)
{
    return column * TILE_SIZE - tileMap.camera.x;
}

int ScreenY(std::int32_t row)
{
    return row * TILE_SIZE - tileMap.camera.y;
}

// A frame of dashes in two colours that run along it as `phase` grows: marching ants.
void DashedRect(BITMAP* bitmap, int left, int top, int right, int bottom, int phase)
{
    const int light = makecol(255, 255, 255);
    const int dark = makecol(0, 0, 0);
    int along = 0;
    const auto dot = [&](int x, int y) {
        putpixel(bitmap, x, y, ((along++ + phase) / DASH_LENGTH) % 2 == 0 ? light : dark);
    };
    for (int x = left; x < right; ++x) {
        dot(x, top);
    }
    for (int y = top; y < bottom; ++y) {
        dot(right, y);
    }
    for (int x = right; x > left; --x) {
        dot(x, bottom);
    }
    for (int y = bottom; y > top; --y) {
        dot(left, y);
    }
}

}  // namespace

void DrawPointerOutline(BITMAP* bitmap)
{
    if (paletteOpen || helpOpen || overviewOpen) {
        return;
    }
    const std::int32_t column = (PointerX() + tileMap.camera.x) / TILE_SIZE;
    const std::int32_t row = (PointerY() + tileMap.camera.y) / TILE_SIZE;
    std::int32_t width = 1;
    std::int32_t height = 1;
    if (regionState.pasteFloating) {
        width = regionState.clipboard.width;
        height = regionState.clipboard.height;
    }
    rect(bitmap, ScreenX(column), ScreenY(row), ScreenX(column + width) - 1, ScreenY(row + height) - 1, ChoiceColour());
}

void DrawSelectionFrame(BITMAP* bitmap, std::int32_t tick)
{
    if (!regionState.hasSelection) {
        return;
    }
    const CellRect& area = regionState.selection;
    DashedRect(bitmap, ScreenX(area.left), ScreenY(area.top), ScreenX(area.right + 1) - 1, ScreenY(area.bottom + 1) - 1,
               tick);
}

void DrawFloatingPaste(BITMAP* bitmap)
{
    if (!regionState.pasteFloating) {
        return;
    }
    const Clipboard& copy = regionState.clipboard;
    const std::int32_t column = (PointerX() + tileMap.camera.x) / TILE_SIZE;
    const std::int32_t row = (PointerY() + tileMap.camera.y) / TILE_SIZE;
    for (std::int32_t layer = 1; layer < copy.layerCount; ++layer) {
        for (std::int32_t x = 0; x < copy.width; ++x) {
            for (std::int32_t y = 0; y < copy.height; ++y) {
                BITMAP* picture = tileMap.tileSet.GetBitmap(copy.Code(layer, x, y));
                if (picture != nullptr && copy.Code(layer, x, y) > 0) {
                    draw_sprite(bitmap, picture, ScreenX(column + x), ScreenY(row + y));
                }
            }
        }
    }
    const int mark = makecol(255, 0, 0);
    for (const Clipboard::PlacedEnemy& enemy : copy.enemies) {
        const int x = ScreenX(column) + static_cast<int>(enemy.dx);
        const int y = ScreenY(row) + static_cast<int>(enemy.dy);
        rect(bitmap, x, y, x + TILE_SIZE - 1, y + TILE_SIZE - 1, mark);
    }
    for (const Clipboard::PlacedItem& item : copy.items) {
        const int x = ScreenX(column) + static_cast<int>(item.dx);
        const int y = ScreenY(row) + static_cast<int>(item.dy);
        circle(bitmap, x + TILE_SIZE / 2, y + TILE_SIZE / 2, TILE_SIZE / 4, mark);
    }
}
