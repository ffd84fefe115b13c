// The editor's modal dialogs, behind pointers so tests can answer them without a display.
#pragma once

struct EditorDialogs {
    // Lets the user choose a file; path holds the start and receives the choice, in at most
    // size bytes with the terminator. Non-zero when the user confirmed.
    int (*fileSelect)(const char* message, char* path, const char* extensions, int size);
    // A message box; returns once the user has closed it.
    void (*message)(const char* text);
    // A Yes/No question; true for Yes. Esc and an unset pointer mean No, which loses nothing.
    bool (*ask)(const char* question);
};

// Allegro's file selector and message box unless a test swaps them.
extern EditorDialogs editorDialogs;
extern const EditorDialogs LIBRARY_DIALOGS;
