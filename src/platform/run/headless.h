// The library started with no display, for the tools, the tests and the programs' file conversion.
#pragma once

// Starts Allegro with no system driver (no X server needed) at 32 bits per pixel: memory bitmaps,
// datafiles, the key array and the mouse variables work. A stand-in graphics driver of 640x480
// makes SCREEN_W and SCREEN_H read as in play, so the camera rules hold; with `withScreen`,
// `screen` is a memory bitmap of that size that can be blitted to. Once per process: later calls
// only add the screen when asked. False when the library cannot start.
bool StartHeadless(bool withScreen = false);
