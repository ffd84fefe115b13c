// The library's file selector and message box behind the editor's dialog pointers.
#include "editor/editor_dialogs.h"

#include <allegro.h>

namespace {

// Negative sizes give the selector its classic size rather than stretching it over the screen.
constexpr int CLASSIC_SELECTOR_SIZE = -1;

int LibraryFileSelect(const char* message, char* path, const char* extensions, int size)
{
    return file_select_ex(message, path, extensions, size, CLASSIC_SELECTOR_SIZE, CLASSIC_SELECTOR_SIZE);
}

void LibraryMessage(const char* text)
{
    allegro_message("%s", text);
}

}  // namespace

const EditorDialogs LIBRARY_DIALOGS = {LibraryFileSelect, LibraryMessage};
EditorDialogs editorDialogs = {LibraryFileSelect, LibraryMessage};
