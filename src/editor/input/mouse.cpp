// Painting, placing and removing with the mouse, and the palette's clicks.
#include "editor/input/mouse.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/view/choices.h"
#include "editor/model/edits.h"
#include "editor/view/overview.h"
#include "editor/view/palette.h"
#include "editor/model/state.h"
#include "editor/model/ground_brush.h"
#include "editor/view/view_zoom.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"

namespace {

bool IsPictureLayer(std::int32_t layer)
{
    return layer == 1 || layer == 2;
}

void PlaceActor(const MouseSpot& spot)
{
    const float cellX = static_cast<float>(spot.column * TILE_SIZE);
    const float cellY = static_cast<float>(spot.row * TILE_SIZE);
    if (editLayer == EDIT_ENEMIES) {
        EditPlaceEnemy(cellX, cellY, selectedEnemyKind, placeFacingRight);
    } else if (editLayer == EDIT_ITEMS) {
        EditPlaceItem(cellX, cellY, selectedItemKind);
    }
}

// Writes code into the mouse cell of the layer being edited; the map refuses cells outside it.
void PaintCell(const MouseSpot& spot, std::int32_t code)
{
    if (groundBrush && editLayer == 1) {
        GroundBrushPaint(spot.column, spot.row, code);
        return;
    }
    if (editLayer == TYPE_LAYER || IsPictureLayer(editLayer)) {
        EditCell(editLayer, spot.column, spot.row, code);
    }
}

std::int32_t SelectedCode()
{
    return editLayer == TYPE_LAYER ? selectedType : selectedTile;
}

// Every actor under the mouse goes, so overlapping ones are cleared in one tick.
void RemoveActorsAt(const MouseSpot& spot)
{
    if (editLayer == EDIT_ENEMIES) {
        for (std::int32_t slot = 0; slot < MAX_ENEMIES; ++slot) {
            if (enemies[slot].active && enemies[slot].ContainsPoint(spot.worldX, spot.worldY)) {
                EditRemoveEnemy(slot);
            }
        }
    } else if (editLayer == EDIT_ITEMS) {
        for (std::int32_t slot = 0; slot < MAX_ITEMS; ++slot) {
            if (items[slot].active && items[slot].ContainsPoint(spot.worldX, spot.worldY)) {
                EditRemoveItem(slot);
            }
        }
    } else {
        PaintCell(spot, 0);
    }
}

// The palette takes the mouse while it is open: a click chooses and closes, the right button closes.
void UsePaletteMouse(bool leftPressed, bool rightPressed)
{
    if (leftPressed) {
        const PaletteLayout layout = LayOutPalette(editLayer, SCREEN_W, SCREEN_H);
        const PaletteEntry* entry = PaletteEntryAt(layout, PointerX(), PointerY());
        if (entry != nullptr) {
            SelectionOf(editLayer) = entry->value;
            paletteOpen = false;
        }
        mouseBlocked = true;
    } else if (rightPressed) {
        paletteOpen = false;
        mouseBlocked = true;
    }
}

}  // namespace

MouseSpot FindMouseSpot()
{
    const std::int32_t worldX = WorldX(PointerX());
    const std::int32_t worldY = WorldY(PointerY());
    return {worldX / TILE_SIZE, worldY / TILE_SIZE, static_cast<float>(worldX), static_cast<float>(worldY)};
}

bool SpotInsideMap(const MouseSpot& spot)
{
    return spot.column >= 0 && spot.row >= 0 && spot.column < tileMap.width && spot.row < tileMap.height;
}

bool PanelsTakeMouse(bool leftPressed, bool rightPressed)
{
    if ((mouse_b & (LEFT_BUTTON | RIGHT_BUTTON)) == 0) {
        mouseBlocked = false;
    }
    if (paletteOpen) {
        UsePaletteMouse(leftPressed, rightPressed);
        return true;
    }
    // The overview takes the mouse while it shows: a click on the level moves the view there.
    if (overviewOpen) {
        if (leftPressed || rightPressed) {
            if (leftPressed) {
                MoveViewFromOverview(PointerX(), PointerY());
            }
            overviewOpen = false;
            mouseBlocked = true;
        }
        return true;
    }
    if (helpOpen && (leftPressed || rightPressed)) {
        helpOpen = false;
        mouseBlocked = true;
    }
    return mouseBlocked;
}

void EditWithMouse(const MouseSpot& spot, bool leftPressed)
{
    if (!SpotInsideMap(spot)) {
        return;
    }
    if (leftPressed) {
        PlaceActor(spot);
    }
    if (mouse_b & LEFT_BUTTON) {
        PaintCell(spot, SelectedCode());
    }
    if (mouse_b & RIGHT_BUTTON) {
        RemoveActorsAt(spot);
    }
}

