// The region tools' part of the editor's input: the selection dragged with Shift, the floating
// paste, and what the keys that copy, cut, paste, clear and fill do.
#pragma once

#include <cstdint>

#include "editor/input/mouse.h"
#include "editor/model/regions.h"

struct RegionState {
    // The left button is down after a Shift+press: the selection follows the pointer.
    bool selecting = false;
    bool hasSelection = false;
    CellRect selection;
    std::int32_t anchorColumn = 0;
    std::int32_t anchorRow = 0;
    Clipboard clipboard;
    // A paste follows the pointer, its top-left corner on the pointer's cell, until a click drops it.
    bool pasteFloating = false;
};

extern RegionState regionState;

// Takes the mouse while a selection is dragged or a paste floats, and starts a selection on a
// Shift+press; true when the map's own painting must not see this tick's buttons.
// The edits here and below put `ask` to the user before one too large for the undo history, and
// say on the editor's message line what they could not do.
bool UseRegionMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed, AskWithoutUndo ask);
// Control+C: copies the selection; false when there is none.
bool CopySelection();
// Control+X: copies the selection and clears it.
void CutSelection(AskWithoutUndo ask);
// Control+V: the copy floats with the pointer (nothing without one).
void FloatPaste();
// Delete: clears the selection.
void ClearSelection(AskWithoutUndo ask);
// F: fills the selection, or without one the connected area under the pointer.
void FillSelectionOrArea(const MouseSpot& spot, AskWithoutUndo ask);
// Esc drops a floating paste; true when it did.
bool CancelFloatingPaste();
// Forgets the selection and any floating paste (the copy stays for the next paste).
void DropRegionState();
