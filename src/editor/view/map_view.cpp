// The editor's map drawing: at 1x with every layer shown it draws what the map's own editor view
// draws, and zoomed out the same from the smaller pictures.
#include "editor/view/map_view.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>

#include "editor/model/state.h"
#include "editor/view/layer_view.h"
#include "editor/view/view_pictures.h"
#include "editor/view/view_zoom.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"

namespace {

// As the map draws them: a 31-pixel cross and frames of a 32-pixel square.
constexpr int CROSS_SPAN = TILE_SIZE - 1;
// DrawRings fills its colour array from three arguments, so a larger count would leave the added
// rings at colour 0.
constexpr int RING_COUNT = 3;

// The three texts sit 15 pixels apart. The brush and view lines of drawing.cpp follow at 60 and
// 75, so a fourth text here would collide with them.
constexpr int TEXT_X = 0;
constexpr int SCROLL_X_TEXT_Y = 15;
constexpr int SCROLL_Y_TEXT_Y = 30;
constexpr int NUM_TILES_TEXT_Y = 45;

// Codes past this are drawn as the tile set answers for them: nothing.
constexpr std::int32_t PICTURE_CODES = 100;

// Functions rather than constants, since makecol packs for the colour depth in force when it is
// called.
int OutsideColour() { return makecol(0, 10, 64); }
int EdgeColour() { return makecol(160, 160, 200); }

// Meant for layers 1 and 2: other numbers also come out as pictures 2, so callers test for layer <
// 3 first.
ShownLayer ShownOf(std::int32_t layer)
{
    return layer == 1 ? SHOWN_PICTURES_1 : SHOWN_PICTURES_2;
}

// The screen outside the map is darker; at 1x inside the camera's limits there is none.
void DrawOutside(BITMAP* bitmap, int left, int top, int right, int bottom)
{
    // right and bottom are the first pixels past the map. The bands above and below take the full
    // width, the side bands only the rows between: with top 40 and bottom 440 on a 480-row screen,
    // rows 0 to 39 and 440 to 479 are filled first, then the sides from 40 to 439.
    const int colour = OutsideColour();
    if (top > 0) {
        rectfill(bitmap, 0, 0, SCREEN_W - 1, top - 1, colour);
    }
    if (bottom < SCREEN_H) {
        rectfill(bitmap, 0, std::max(bottom, 0), SCREEN_W - 1, SCREEN_H - 1, colour);
    }
    // With the map wholly above or below the screen this range is empty, and the bands already
    // drawn cover everything.
    const int bandTop = std::max(top, 0);
    const int bandBottom = std::min(bottom, SCREEN_H) - 1;
    if (bandTop <= bandBottom) {
        if (left > 0) {
            rectfill(bitmap, 0, bandTop, left - 1, bandBottom, colour);
        }
        if (right < SCREEN_W) {
            rectfill(bitmap, std::max(right, 0), bandTop, SCREEN_W - 1, bandBottom, colour);
        }
    }
}

void DrawPictures(BITMAP* bitmap, std::int32_t layer, std::int32_t firstColumn, std::int32_t endColumn,
                  std::int32_t firstRow, std::int32_t endRow)
{
    // Layers from 3 up have no ShownLayer of their own, so the dimming switch alone decides for
    // them.
    const bool dimmed = layer < 3 ? LayerDimmed(ShownOf(layer)) : dimOtherLayers;
    // A code's picture is fetched once per call and reused for its other cells. looked records
    // that it was fetched, so a null answer is not asked for again and no unset entry of pictures
    // is read.
    BITMAP* pictures[PICTURE_CODES];
    bool looked[PICTURE_CODES] = {};
    for (std::int32_t column = firstColumn; column < endColumn; ++column) {
        const int x = CellScreenX(column);
        for (std::int32_t row = firstRow; row < endRow; ++row) {
            const std::int32_t code = tileMap.GetCode(layer, column, row);
            if (code <= 0 || code >= PICTURE_CODES) {
                continue;
            }
            if (!looked[code]) {
                pictures[code] = ViewPicture(tileMap.tileSet.GetBitmap(code), viewZoom, dimmed);
                looked[code] = true;
            }
            if (pictures[code] != nullptr) {
                // draw_sprite leaves out mask-coloured pixels, so layers drawn earlier show
                // through.
                draw_sprite(bitmap, pictures[code], x, CellScreenY(row));
            }
        }
    }
}

void DrawCrosses(BITMAP* bitmap, std::int32_t firstColumn, std::int32_t endColumn, std::int32_t firstRow,
                 std::int32_t endRow)
{
    // Shrinks with the zoom: 31 pixels at 1x, 31 / 2 = 15 at zoom 2.
    const int span = CROSS_SPAN / viewZoom;
    const bool dimmed = LayerDimmed(SHOWN_TYPES);
    for (std::int32_t column = firstColumn; column < endColumn; ++column) {
        const int x = CellScreenX(column);
        for (std::int32_t row = firstRow; row < endRow; ++row) {
            const std::int32_t type = tileMap.GetType(column, row);
            if (type <= TILE_EMPTY) {
                continue;
            }
            const int y = CellScreenY(row);
            const int colour = dimmed ? DimmedColour(TypeCrossColour(type)) : TypeCrossColour(type);
            line(bitmap, x, y, x + span, y + span, colour);
            line(bitmap, x + span, y, x, y + span, colour);
        }
    }
}

// Three nested frames of the cell-sized square at the world point.
void DrawRings(BITMAP* bitmap, float worldX, float worldY, int outer, int middle, int inner)
{
    const int colours[RING_COUNT] = {outer, middle, inner};
    const int x = ScreenX(worldX);
    const int y = ScreenY(worldY);
    const int size = CellPixels();
    for (int ring = 0; ring < RING_COUNT; ++ring) {
        // Each ring lies one pixel further in: with a size of 32 they run from x to x + 32, x + 1
        // to x + 31 and x + 2 to x + 30.
        rect(bitmap, x + ring, y + ring, x + size - ring, y + size - ring, colours[ring]);
    }
}

void DrawMarkers(BITMAP* bitmap)
{
    // Copies, so a held marker is drawn at the pointer's cell while the map keeps its stored
    // position. When HeldMarkerCell returns false the copy is unchanged and the marker shows where
    // it is stored.
    float startX = tileMap.startX;
    float startY = tileMap.startY;
    float checkX = tileMap.checkpointX;
    float checkY = tileMap.checkpointY;
    if (heldActor.kind == HeldKind::START) {
        HeldMarkerCell(startX, startY);
    } else if (heldActor.kind == HeldKind::CHECKPOINT) {
        HeldMarkerCell(checkX, checkY);
    }
    const int darkGreen = makecol(0, 128, 0);
    const int darkRed = makecol(128, 0, 0);
    DrawRings(bitmap, startX, startY, darkGreen, makecol(0, 255, 0), darkGreen);
    // Drawn second, so the checkpoint covers the start where both share a cell.
    DrawRings(bitmap, checkX, checkY, darkRed, makecol(255, 0, 0), darkRed);
}

void DrawScrollTexts(BITMAP* bitmap)
{
    const int white = makecol(255, 255, 255);
    const auto [cx, cy] = tileMap.camera.GetPosition();
    // Dividing here relies on DrawEditorMap having returned early for a cell size of zero.
    textprintf_ex(bitmap, font, TEXT_X, SCROLL_X_TEXT_Y, white, -1, "ScrollX - %d / %d", cx / tileMap.tileWidth,
                  tileMap.width);
    textprintf_ex(bitmap, font, TEXT_X, SCROLL_Y_TEXT_Y, white, -1, "ScrollY - %d / %d", cy / tileMap.tileHeight,
                  tileMap.height);
    textprintf_ex(bitmap, font, TEXT_X, NUM_TILES_TEXT_Y, white, -1, "NumTiles# - %d / %d", tileMap.screenTilesX,
                  tileMap.screenTilesY);
}

}  // namespace

// Snaps the pointer to its cell's top left corner in world pixels: world point 70, 40 gives column
// 2, row 1 and so 64, 32. x and y are written only when it returns true.
bool HeldMarkerCell(float& x, float& y)
{
    const std::int32_t column = WorldX(PointerX()) / TILE_SIZE;
    const std::int32_t row = WorldY(PointerY()) / TILE_SIZE;
    if (column < 0 || row < 0 || column >= tileMap.width || row >= tileMap.height) {
        return false;
    }
    x = static_cast<float>(column * TILE_SIZE);
    y = static_cast<float>(row * TILE_SIZE);
    return true;
}

// Paints over a frame DrawEditorFrame has already cleared, so cells without a picture keep that
// background colour. The order of the calls decides what covers what.
void DrawEditorMap(BITMAP* bitmap)
{
    // No cell size means no cell can be placed (and no division by it).
    if (!tileMap.HasLayers() || bitmap == nullptr || tileMap.tileWidth <= 0 || tileMap.tileHeight <= 0) {
        return;
    }
    const int left = CellScreenX(0);
    const int top = CellScreenY(0);
    const int right = CellScreenX(tileMap.width);
    const int bottom = CellScreenY(tileMap.height);
    DrawOutside(bitmap, left, top, right, bottom);
    // Zooming out widens the span: a 640-pixel screen at zoom 2 shows 640 * 2 / 32 = 40 cells
    // across.
    const std::int32_t cellsAcross = SCREEN_W * viewZoom / TILE_SIZE;
    const std::int32_t cellsDown = SCREEN_H * viewZoom / TILE_SIZE;
    // A camera left of or above the map would give a negative index, so the start is held at 0.
    const std::int32_t firstColumn = std::max(tileMap.camera.x / TILE_SIZE, 0);
    const std::int32_t firstRow = std::max(tileMap.camera.y / TILE_SIZE, 0);
    // One extra column and row for the cells only partly on screen; never past the map's edge.
    const std::int32_t endColumn = std::min(firstColumn + cellsAcross + 1, tileMap.width);
    const std::int32_t endRow = std::min(firstRow + cellsDown + 1, tileMap.height);
    // Ascending order puts pictures 2 over pictures 1. Layers from 3 up have no hide flag.
    for (std::int32_t layer = 1; layer < tileMap.layerCount; ++layer) {
        if (layer < 3 && layerHidden[ShownOf(layer)]) {
            continue;
        }
        DrawPictures(bitmap, layer, firstColumn, endColumn, firstRow, endRow);
    }
    // Crosses follow the pictures, which would otherwise cover them.
    if (tileMap.editorView && tileMap.showTypeCrosses && !layerHidden[SHOWN_TYPES]) {
        DrawCrosses(bitmap, firstColumn, endColumn, firstRow, endRow);
    }
    // Just outside the map, so that at 1x inside the limits it is off the screen.
    rect(bitmap, left - 1, top - 1, right, bottom, EdgeColour());
    DrawMarkers(bitmap);
    DrawScrollTexts(bitmap);
}
