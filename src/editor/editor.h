// The level editor mode: entry, one logic tick and one drawn frame, called by the mode table.
#pragma once

#include <cstdint>
#include <string>

struct BITMAP;

// Rebuilds an empty 3-layer 100 by 100 map and empties both pools; always true.
bool DoEditInit();
// One tick of editing; true, also after a failed save or load (the user has been told).
bool DoEditLogic();
// Draws one editor frame into bitmap; always true.
bool DoEditGraphics(BITMAP* bitmap);
// Whether the editor's picture may change without new input: a test play runs, the selection's
// dashes march (while the window has the focus), a message is counting down, or a key or button
// is held (scrolling, a stroke).
bool EditorPictureMoving();
// Asked before the editor is left or its level replaced by something outside the editor (the
// window's close button): true when there is nothing unsaved, or the user saved or discarded it.
bool EditorMayLeave();
// While true the frame loop does not take Esc for a return to the menu: a test play is running
// (Esc ends it), or the Esc the editor last used is still held.
bool EditorHoldsEscape();
// Called as the editor is left: ends a test play, gives the window its own title back, and
// forgets the undo history.
void EditorLeft();
// The editor's exit in the mode table: EditorLeft, and the pointer hidden; always true.
bool DoEditExit();
// Loads a level file as the editor's own, clean level (as a load through the selector does, with
// nothing to undo); false, with the level unchanged, when it cannot be read.
bool EditorOpenLevel(const char* path);
// The next entry into the editor opens this level file (clean, titled) with the view at the given
// camera position, instead of the empty map; a file that cannot be read leaves the empty map and
// a line saying so. Called from play (Shift+F6): the game being played is kept for Shift+F5.
void EditorOpenOnEntry(const std::string& path, std::int32_t cameraX, std::int32_t cameraY);
// Shift+F5, read by the frame loop: back to the game kept by EditorOpenOnEntry, on the level as
// edited (play is requested); without one, what T does: a test play starts, or a running one ends.
void EditorBackToGame();
// A close by signal: unsaved work is written to the recovery file, which the run log names.
void EditorKeepUnsavedWork();
