// The edited level as a file: saving, loading, the unsaved-changes question, the recovered level
// and the level a new entry opens.
#pragma once

#include <string>

#include "editor/files/level_files.h"

// A short line at the bottom of the editor for a few seconds.
// Ctrl+S (Ctrl+Shift+S: save as, with no name filled in): through the selector; a save marks the
// level clean and removes the recovery file.
FileOutcome SaveLevel(bool saveAs = false);
// Unsaved work is saved, discarded or kept as the user answers; true when it may go.
bool SettleUnsavedWork();
// Ctrl+L: asks about unsaved work first; a load is one step that undo takes back.
FileOutcome OpenLevelFromSelector();
// Ctrl+N: asks about unsaved work, then for a size; the new empty level is one step that undo
// takes back, clean and untitled.
void StartNewLevel();
// Asked once per entry for each recovery file whose editor is gone, newest first: Yes opens it as
// unsaved work under its own name, with the view on its start; No removes it; a close or a signal
// while it is asked leaves it for later.
void OfferRecoveredLevel();
// Opens the level asked for by EditorOpenOnEntry, if any.
void OpenRequestedLevel();
