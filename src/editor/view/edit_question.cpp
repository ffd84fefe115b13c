// The question put before a region edit too large for the undo history, over the editor's picture.
#include "editor/view/edit_question.h"

#include <allegro.h>

#include "editor/view/dialogs.h"
#include "editor/view/drawing.h"
#include "platform/input/input.h"
#include "platform/run/frame_clock.h"

bool AskToGoOnWithoutUndo()
{
    ShowFrameWithoutPointer();
    const bool yes = editorDialogs.ask != nullptr && editorDialogs.ask("Too large to undo. Do it anyway?");
    // The Esc that closed the box is not the editor's, and the time it stood is not played back.
    ConsumeHeldKey(KEY_ESC);
    DropElapsedTicks();
    return yes;
}
