// A stand-in for the menus datafile: every picture a solid block of its own size and colour.
#pragma once

struct BITMAP;
struct DATAFILE;

constexpr int FAKE_MENUS_OBJECT_COUNT = 38;

// Allocated like a loaded datafile, so unload_datafile can free it.
DATAFILE* MakeFakeMenusData();

int FakePictureWidth(int index);
int FakePictureHeight(int index);

// True when the picture of the given object covers the rectangle at (x, y) of `bitmap` (its
// corners and centre are in its colour) and the pixels just left of and above it are not.
bool ShowsPicture(BITMAP* bitmap, int index, int x, int y);

// True when some pixel of the bitmap has the colour of the given object.
bool ContainsPictureColour(BITMAP* bitmap, int index);

// True when every pixel of the bitmap is black.
bool IsBlack(BITMAP* bitmap);
