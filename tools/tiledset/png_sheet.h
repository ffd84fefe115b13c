// A sheet of 32x32 pictures in rows, written as an RGBA PNG whose mask colour is transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BITMAP;

struct Sheet {
    int columns = 0;
    int rows = 0;
    int Width() const;
    int Height() const;
};

constexpr int SHEET_COLUMNS = 8;

// The sheet for `count` tiles: eight a row, or all in one row when they do not fill whole rows of
// eight, since Tiled counts a sheet's tiles from its picture rather than from the tileset.
Sheet SheetFor(int count);

// Every picture at its place in the sheet (a missing one leaves its cell clear); false with a
// message on stderr when the file cannot be written.
bool WriteSheetPng(const std::string& path, const Sheet& sheet, const std::vector<BITMAP*>& pictures);
