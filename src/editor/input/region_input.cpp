// The region tools' part of the editor's input: the selection dragged with Shift, the floating
// paste, and the keys that copy, cut, paste, clear and fill.
#include "editor/input/region_input.h"

#include <allegro.h>

#include "platform/input/input.h"
#include "editor/view/choices.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

RegionState regionState;

namespace {

bool ShiftHeld()
{
    return key[KEY_LSHIFT] || key[KEY_RSHIFT];
}

bool IsMapLayer(std::int32_t layer)
{
    return layer >= TYPE_LAYER && layer < tileMap.layerCount;
}

}  // namespace

bool UseRegionMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed)
{
    RegionState& state = regionState;
    if (state.pasteFloating) {
        if (leftPressed) {
            PasteRegion(state.clipboard, spot.column, spot.row);
            state.pasteFloating = false;
            mouseBlocked = true;
        } else if (rightPressed) {
            state.pasteFloating = false;
            mouseBlocked = true;
        }
        return true;
    }
    if (state.selecting) {
        if (mouse_b & LEFT_BUTTON) {
            state.selection = RectBetween(state.anchorColumn, state.anchorRow, spot.column, spot.row);
        } else {
            state.selecting = false;
            state.hasSelection = ClipToMap(state.selection);
        }
        return true;
    }
    if (leftPressed && ShiftHeld()) {
        state.selecting = true;
        state.hasSelection = true;
        state.anchorColumn = spot.column;
        state.anchorRow = spot.row;
        state.selection = RectBetween(spot.column, spot.row, spot.column, spot.row);
        return true;
    }
    // Any other click goes back to painting and placing.
    if (leftPressed || rightPressed) {
        state.hasSelection = false;
    }
    return false;
}

bool CopySelection()
{
    if (!regionState.hasSelection || regionState.selecting) {
        return false;
    }
    regionState.clipboard = CopyRegion(regionState.selection);
    return true;
}

void UseRegionKeys(const MouseSpot& spot, bool controlHeld, bool vPressed)
{
    RegionState& state = regionState;
    // Polled every tick so that each latch sees its key's release.
    const bool xPressed = KeyPressed(KEY_X);
    const bool deletePressed = KeyPressed(KEY_DEL);
    const bool fPressed = KeyPressed(KEY_F);
    const bool selected = state.hasSelection && !state.selecting;
    if (controlHeld && xPressed && CopySelection()) {
        ClearRegion(state.selection);
    }
    if (controlHeld && vPressed && !state.clipboard.Empty()) {
        state.pasteFloating = true;
        state.hasSelection = false;
    }
    if (deletePressed && selected) {
        ClearRegion(state.selection);
    }
    if (fPressed && !controlHeld) {
        const std::int32_t code = SelectionOf(editLayer);
        if (selected) {
            FillRegion(state.selection, editLayer, code, placeFacingRight);
        } else if (IsMapLayer(editLayer)) {
            FloodFill(editLayer, spot.column, spot.row, code);
        }
    }
}

bool CancelFloatingPaste()
{
    if (!regionState.pasteFloating) {
        return false;
    }
    regionState.pasteFloating = false;
    return true;
}

void DropRegionState()
{
    regionState.selecting = false;
    regionState.hasSelection = false;
    regionState.pasteFloating = false;
}
