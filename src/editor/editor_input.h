// What the editor does with keys and buttons beyond reading them: an Esc it has used, and input
// still held when a test play or a dialog ends.
#pragma once

// Marks an Esc that is held now as the editor's own: the mode switch ignores it until released.
void TakeEscape();
// Every key and button held now counts as already pressed, and the map takes no button until
// all are released.
void SwallowHeldInput();
