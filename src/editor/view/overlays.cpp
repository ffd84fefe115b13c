// What the editor draws over the map to aim with: the outline under the pointer, the selection's
// dashed frame and the floating paste.
#include "editor/view/overlays.h"

#include <allegro.h>

#include "platform/display/presenter.h"
#include "editor/view/overview.h"
#include "editor/input/region_input.h"
#include "editor/model/state.h"
#include "editor/view/view_pictures.h"
#include "editor/view/view_zoom.h"
#include "map/tile_map.h"

namespace {

// Light and dark runs are each this many pixels long, so the pattern repeats every eight.
constexpr int DASH_LENGTH = 4;

// The colour of what the left button puts down now.
int ChoiceColour()
{
    // Types take the colour of their own cross. Any layer without a case of its own falls to
    // yellow.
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

// The cell under the pointer, through the zoom.
std::int32_t PointerColumn()
{
    // The camera plus the pointer scaled by the zoom gives the world pixel: camera 64, pointer 50
    // and zoom 2 make 164, and 164 / 32 is column 5.
    return WorldX(PointerX()) / TILE_SIZE;
}

std::int32_t PointerRow()
{
    return WorldY(PointerY()) / TILE_SIZE;
}

// A frame of dashes in two colours that run along it as `phase` grows: marching ants.
void DashedRect(BITMAP* bitmap, int left, int top, int right, int bottom, int phase)
{
    const int light = makecol(255, 255, 255);
    const int dark = makecol(0, 0, 0);
    int along = 0;
    // One counter runs through all four sides, so the dashes carry on round the corners. At phase
    // 0 pixels 0 to 3 are light and 4 to 7 dark; at phase 1 the change comes one pixel earlier, at
    // pixel 3.
    const auto dot = [&](int x, int y) {
        putpixel(bitmap, x, y, ((along++ + phase) / DASH_LENGTH) % 2 == 0 ? light : dark);
    };
    // Each side stops before its last corner and the next side starts there, so a corner is drawn
    // and counted once.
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
    const std::int32_t column = PointerColumn();
    const std::int32_t row = PointerRow();
    // Cells outside the map take no edits, so nothing there is aimed at.
    if (column >= tileMap.width || row >= tileMap.height) {
        return;
    }
    std::int32_t width = 1;
    std::int32_t height = 1;
    // A floating paste has its top-left cell under the pointer, so the outline grows right and
    // down from there.
    if (regionState.pasteFloating) {
        width = regionState.clipboard.width;
        height = regionState.clipboard.height;
    }
    // The far edge is the start of the next cell less one pixel, because rect includes both
    // corners. Column 3 at 1x with the camera at 0 spans 96 to 127.
    rect(bitmap, CellScreenX(column), CellScreenY(row), CellScreenX(column + width) - 1, CellScreenY(row + height) - 1,
         ChoiceColour());
}

void DrawSelectionFrame(BITMAP* bitmap, std::int32_t tick)
{
    if (!regionState.hasSelection) {
        return;
    }
    const CellRect& area = regionState.selection;
    // The selection's right and bottom cells belong to it, hence the + 1 before the far edge is
    // taken. The tick is the phase, so the dashes shift one pixel per tick.
    DashedRect(bitmap, CellScreenX(area.left), CellScreenY(area.top), CellScreenX(area.right + 1) - 1,
               CellScreenY(area.bottom + 1) - 1, tick);
}

void DrawFloatingPaste(BITMAP* bitmap)
{
    if (!regionState.pasteFloating) {
        return;
    }
    const Clipboard& copy = regionState.clipboard;
    const std::int32_t column = PointerColumn();
    const std::int32_t row = PointerRow();
    // Layers are drawn from low to high so that higher ones cover lower ones, as draw_sprite
    // leaves out mask-coloured pixels. Layer 0 is not drawn.
    for (std::int32_t layer = 1; layer < copy.layerCount; ++layer) {
        for (std::int32_t x = 0; x < copy.width; ++x) {
            for (std::int32_t y = 0; y < copy.height; ++y) {
                BITMAP* picture = ViewPicture(tileMap.tileSet.GetBitmap(copy.Code(layer, x, y)), viewZoom, false);
                if (picture != nullptr && copy.Code(layer, x, y) > 0) {
                    draw_sprite(bitmap, picture, CellScreenX(column + x), CellScreenY(row + y));
                }
            }
        }
    }
    const int mark = makecol(255, 0, 0);
    const int size = CellPixels();
    for (const Clipboard::PlacedEnemy& enemy : copy.enemies) {
        // Actor offsets are world pixels from the paste's corner, not cells, so they are divided
        // by the zoom: 48 at zoom 2 lands 24 screen pixels in.
        const int x = CellScreenX(column) + static_cast<int>(enemy.dx) / viewZoom;
        const int y = CellScreenY(row) + static_cast<int>(enemy.dy) / viewZoom;
        rect(bitmap, x, y, x + size - 1, y + size - 1, mark);
    }
    for (const Clipboard::PlacedItem& item : copy.items) {
        const int x = CellScreenX(column) + static_cast<int>(item.dx) / viewZoom;
        const int y = CellScreenY(row) + static_cast<int>(item.dy) / viewZoom;
        circle(bitmap, x + size / 2, y + size / 2, size / 4, mark);
    }
}
