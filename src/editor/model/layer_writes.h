// Region edits of any size as one bounded step: boxes of layers measured before they are written,
// a step larger than the undo history holds done only after a question and then without undo,
// memory running out and quit requests stopping the edit before it changed anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/model/layer_patch.h"

enum class EditOutcome {
    DONE,               // one undo step, or nothing needed changing
    DONE_WITHOUT_UNDO,  // larger than the history holds: done after a Yes, earlier steps forgotten
    DECLINED,           // larger than the history holds, and the answer was No: nothing changed
    STOPPED,            // a quit request came while it was measured: nothing changed
    TOO_LARGE,          // memory ran out: nothing changed
};

// Asked before a step larger than the history holds is done without undo; true goes on. None
// means No, which loses nothing.
using AskWithoutUndo = bool (*)();

// The code of a cell of the edited map, whatever the layer (0 outside it).
std::int32_t CodeAt(std::int32_t layer, std::int32_t column, std::int32_t row);

struct LayerWrite {
    LayerBox box;
    // The code each cell of the box is to have; a cell the edit leaves alone gives its own.
    std::function<std::int32_t(std::int32_t column, std::int32_t row)> after;
};

// Thrown out of long loops when the game was asked to quit, so that the edit gives way at once.
struct EditStopped {};

// Counts cells of work and looks for a quit request every so many, throwing EditStopped.
class QuitPoll {
public:
    void Count(std::size_t cells);

private:
    std::size_t sinceLook = 0;
};

// Writes the boxes into the map, recorded in the open step; nothing is written unless the whole
// edit can be. `withoutUndo` is set when the step went unrecorded: after the rest of the action
// (its actors), FinishStep forgets the history.
EditOutcome WriteLayers(const std::vector<LayerWrite>& writes, AskWithoutUndo ask, bool& withoutUndo);

// Closes the action's step (see WriteLayers); a step that cannot be kept for want of memory
// leaves the level as it is and the history forgotten.
EditOutcome FinishStep(EditOutcome outcome, bool withoutUndo);
