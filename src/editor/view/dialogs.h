// The editor's modal dialogs, behind pointers so tests can answer them without a display.
#pragma once

#include "editor/model/map_resize.h"

// The answers to the question asked before unsaved work would go.
enum UnsavedAnswer { UNSAVED_SAVE, UNSAVED_DISCARD, UNSAVED_CANCEL };

struct EditorDialogs {
    // Lets the user choose a file; path holds the start and receives the choice, in at most
    // size bytes with the terminator. Non-zero when the user confirmed.
    int (*fileSelect)(const char* message, char* path, const char* extensions, int size);
    // A message box; returns once the user has closed it.
    void (*message)(const char* text);
    // A Yes/No question; true for Yes. Esc and an unset pointer mean No, which loses nothing.
    bool (*ask)(const char* question);
    // Save, Discard or Cancel; Esc and an unset pointer mean Cancel.
    UnsavedAnswer (*askUnsaved)(const char* question);
    // The map size dialog: request holds the current size and receives the wanted one; true for
    // OK. An unset pointer means Cancel.
    bool (*askMapSize)(MapSizeRequest* request);
    // A line of text: text holds the start and receives the answer, in at most size bytes with
    // the terminator; true for OK. An unset pointer means Cancel.
    bool (*askText)(const char* question, char* text, int size);
};

// Allegro's file selector and message box unless a test swaps them.
extern EditorDialogs editorDialogs;
extern const EditorDialogs LIBRARY_DIALOGS;
