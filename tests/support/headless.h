// Starts Allegro without a display for unit tests: memory bitmaps, key[] and mouse variables,
// and a fake 640x480 screen so that SCREEN_W/SCREEN_H and blits to `screen` work.
#pragma once

struct BITMAP;

void StartHeadlessAllegro();

// Clears key[], the mouse variables and the press latches; play reads the keys again.
void ClearInput();

// The path of a generated data file, e.g. DataPath("data//levels//tiles.dat") from the build dir.
const char* SourceDir();
