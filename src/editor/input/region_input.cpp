// The region tools' part of the editor's input: the selection dragged with Shift, the floating
// paste, and what the keys that copy, cut, paste, clear and fill do.
#include "editor/input/region_input.h"

#include <allegro.h>

#include <string>

#include "editor/files/recovery.h"
#include "editor/view/choices.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

// Keeps one shared regionState that both the mouse and the keys work on. Each tick the mouse goes
// first to a floating paste, then to a selection being dragged, then to a Shift+press that starts
// a new one; a call that claims it returns true. The key commands read the selection or clipboard
// left behind and hand the work to the region edits, whose outcome Tell turns into a message.
// hasSelection is already true during a drag, so copy, clear and fill also check that selecting is
// over.
RegionState regionState;

namespace {

bool ShiftHeld()
{
    return key[KEY_LSHIFT] || key[KEY_RSHIFT];
}

// The type layer counts as a map layer too: with a layerCount of 3, layers 0, 1 and 2 pass and 3
// does not.
bool IsMapLayer(std::int32_t layer)
{
    return layer >= TYPE_LAYER && layer < tileMap.layerCount;
}

// What the editor's message line says after a region edit that did not go as a plain step.
void Tell(EditOutcome outcome)
{
    switch (outcome) {
    case EditOutcome::DONE_WITHOUT_UNDO:
        ShowEditorMessage("Done. It cannot be undone");
        break;
    case EditOutcome::STOPPED:
        ShowEditorMessage("Not done: the game was asked to close");
        break;
    case EditOutcome::TOO_LARGE:
        // The level is unchanged, but memory that short may not last: unsaved work is kept now.
        ShowEditorMessage(editHistory.IsDirty() && WriteRecoveryFile()
                        ? "Too large an edit for the memory: not done. Work kept for recovery"
                        : "Too large an edit for the memory: not done");
        break;
    case EditOutcome::DONE:
    case EditOutcome::DECLINED:
        break;
    }
}

}  // namespace

bool UseRegionMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed, AskWithoutUndo ask)
{
    RegionState& state = regionState;
    // A floating paste claims every tick, pressed or not, so painting stays off until it is
    // dropped or dismissed.
    if (state.pasteFloating) {
        if (leftPressed) {
            Tell(PasteRegion(state.clipboard, spot.column, spot.row, ask));
            // The float ends whatever the outcome was, but the clipboard stays, so Control+V can
            // float the same copy again.
            state.pasteFloating = false;
            mouseBlocked = true;
        } else if (rightPressed) {
            state.pasteFloating = false;
            mouseBlocked = true;
        }
        return true;
    }
    if (state.selecting) {
        // The drag lasts as long as the button is held, so mouse_b is read instead of leftPressed;
        // the release tick's own spot is ignored.
        if (mouse_b & LEFT_BUTTON) {
            state.selection = RectBetween(state.anchorColumn, state.anchorRow, spot.column, spot.row);
        } else {
            state.selecting = false;
            // Clipping waits for the release, and its answer decides whether a selection remains.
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
    // An empty result has already replaced the earlier copy, and the function still returns true
    // because there was a selection. CutSelection therefore checks the clipboard itself before it
    // clears anything.
    if (regionState.clipboard.Empty()) {
        ShowEditorMessage("Too large to copy for the memory");
    }
    return true;
}

void CutSelection(AskWithoutUndo ask)
{
    if (CopySelection() && !regionState.clipboard.Empty()) {
        Tell(ClearRegion(regionState.selection, ask));
    }
}

void FloatPaste()
{
    if (!regionState.clipboard.Empty()) {
        regionState.pasteFloating = true;
        regionState.hasSelection = false;
    }
}

void ClearSelection(AskWithoutUndo ask)
{
    if (regionState.hasSelection && !regionState.selecting) {
        Tell(ClearRegion(regionState.selection, ask));
    }
}

void FillSelectionOrArea(const MouseSpot& spot, AskWithoutUndo ask)
{
    const std::int32_t code = SelectionOf(editLayer);
    if (regionState.hasSelection && !regionState.selecting) {
        Tell(FillRegion(regionState.selection, editLayer, code, placeFacingRight, ask));
    } else if (IsMapLayer(editLayer)) {
        Tell(FloodFill(editLayer, spot.column, spot.row, code, ask));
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
    // Cleared as well, so that a button still held down does not carry on the drag at the next
    // tick.
    regionState.selecting = false;
    regionState.hasSelection = false;
    regionState.pasteFloating = false;
}
