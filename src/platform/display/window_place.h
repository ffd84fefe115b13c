// Where the game's window stands on the desktop, so that it comes back there after full screen or
// a new scale: the library opens every new window where it likes.
#pragma once

struct WindowPlace {
    bool known = false;
    // The window's outer top-left corner on the desktop (its frame's, under a window manager).
    int x = 0;
    int y = 0;
};

// The place of the library's window now; not known without an X display or a window.
WindowPlace ReadWindowPlace();
// Moves the library's window to `place`, kept inside a desktop of the given size; nothing when the
// place is not known.
void RestoreWindowPlace(const WindowPlace& place, int desktopWidth, int desktopHeight);
