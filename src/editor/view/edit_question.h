// The question put before a region edit too large for the undo history, over the editor's picture.
#pragma once

// True for Yes: the edit is then done without undo.
bool AskToGoOnWithoutUndo();
