// The region tools' part of the editor's input: the selection dragged with Shift, the floating
// paste, and the keys that copy, cut, paste, clear and fill.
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
bool UseRegionMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed);
// With a selection: Control+C copies (true: the key was used), Control+X cuts, Delete clears,
// F fills; without one F flood-fills under the pointer. Control+V lifts the copy to float.
bool CopySelection();
void UseRegionKeys(const MouseSpot& spot, bool controlHeld, bool vPressed);
// Esc drops a floating paste; true when it did.
bool CancelFloatingPaste();
// Forgets the selection and any floating paste (the copy stays for the next paste).
void DropRegionState();
