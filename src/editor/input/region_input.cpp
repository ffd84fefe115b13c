// The region tools' part of the editor's input: the selection dragged with Shift, the floating
// paste, and what the keys that copy, cut, paste, clear and fill do.
#include "editor/input/region_input.h"

#include <allegro.h>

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

void CutSelection()
{
    if (CopySelection()) {
        ClearRegion(regionState.selection);
    }
}

void FloatPaste()
{
    if (!regionState.clipboard.Empty()) {
        regionState.pasteFloating = true;
        regionState.hasSelection = false;
    }
}

void ClearSelection()
{
    if (regionState.hasSelection && !regionState.selecting) {
        ClearRegion(regionState.selection);
    }
}

void FillSelectionOrArea(const MouseSpot& spot)
{
    const std::int32_t code = SelectionOf(editLayer);
    if (regionState.hasSelection && !regionState.selecting) {
        FillRegion(regionState.selection, editLayer, code, placeFacingRight);
    } else if (IsMapLayer(editLayer)) {
        FloodFill(editLayer, spot.column, spot.row, code);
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
