// What the editor does with keys and buttons beyond reading them: an Esc it has used, and input
// still held when a test play or a dialog ends.
#pragma once

// Marks an Esc that is held now as the editor's own: the mode switch ignores it until released.
void TakeEscape();
// Whether the Esc the editor took is still held (asked every tick, so that it sees the release).
bool EscapeTaken();
// Every key and button held now counts as already pressed, and the map takes no button until
// all are released.
void SwallowHeldInput();
// Whether a key is held and has been pressed since the last SwallowHeldInput: the arrow that walked
// the figure in a test play does not scroll the editor until it is let go.
bool KeyHeldAnew(int scancode);
