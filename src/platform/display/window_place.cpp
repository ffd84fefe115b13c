// Where the game's window stands on the desktop, read and set through the library's X connection.
#include "platform/display/window_place.h"

#include <algorithm>

#include <allegro.h>
#include <xalleg.h>
// XLOCK and XUNLOCK: the library's input thread shares the connection.
#include <allegro/platform/aintunix.h>

namespace {

// The window the window manager places: its frame when it has one, the window itself otherwise.
Window TopLevelOf(Display* display, Window window)
{
    Window top = window;
    while (true) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, top, &root, &parent, &children, &count) == 0) {
            return top;
        }
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == 0 || parent == root) {
            return top;
        }
        top = parent;
    }
}

}  // namespace

WindowPlace ReadWindowPlace()
{
    WindowPlace place;
    XLOCK();
    if (_xwin.display != nullptr && _xwin.wm_window != 0) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(_xwin.display, TopLevelOf(_xwin.display, _xwin.wm_window), &attributes) != 0) {
            place.known = true;
            place.x = attributes.x;
            place.y = attributes.y;
        }
    }
    XUNLOCK();
    return place;
}

void RestoreWindowPlace(const WindowPlace& place, int desktopWidth, int desktopHeight)
{
    if (!place.known) {
        return;
    }
    XLOCK();
    if (_xwin.display != nullptr && _xwin.wm_window != 0) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(_xwin.display, _xwin.wm_window, &attributes) != 0) {
            // A larger window than before may not fit where the old one stood.
            const int x = std::max(0, std::min(place.x, desktopWidth - attributes.width));
            const int y = std::max(0, std::min(place.y, desktopHeight - attributes.height));
            XMoveWindow(_xwin.display, _xwin.wm_window, x, y);
            XFlush(_xwin.display);
        }
    }
    XUNLOCK();
}
