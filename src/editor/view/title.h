// The window's title while editing: the level's file name, and a star while it has unsaved changes.
#pragma once

#include <string>

// Remembers the file the level now belongs to (its name without the folder).
void SetEditedFile(const std::string& path);
// "level004.map * - Brellox!!!1", "untitled - Brellox!!!1".
std::string EditorTitleText();
// Sets the window's title when it differs from the one the editor set last.
void ShowEditorTitle();
// The game's own title again, as the editor is left.
void RestoreGameTitle();
