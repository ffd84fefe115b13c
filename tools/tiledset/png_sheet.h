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

// The sheet for `count` tiles: up to eight a row.
Sheet SheetFor(int count);

// Every picture at its place in the sheet (a missing one leaves its cell clear); false with a
// message on stderr when the file cannot be written.
bool WriteSheetPng(const std::string& path, const Sheet& sheet, const std::vector<BITMAP*>& pictures);
