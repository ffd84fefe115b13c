// The palette (Tab): every choice of the current layer as its picture, chosen with a click.
#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;

struct PaletteEntry {
    std::int32_t value;
    int x;
    int y;
    int width;
    int height;
};

struct PaletteLayout {
    int x;
    int y;
    int width;
    int height;
    // Tile pictures show as a grid with their codes; the other layers as pictures with names.
    bool named;
    std::vector<PaletteEntry> entries;
};

// Where the panel and each choice of the layer lie on a screen of the given size.
PaletteLayout LayOutPalette(std::int32_t layer, int screenWidth, int screenHeight);
// The entry under a screen point, or none.
const PaletteEntry* PaletteEntryAt(const PaletteLayout& layout, int x, int y);
// The panel over the frame, the current choice framed and the one under the pointer lit.
void DrawPalette(BITMAP* bitmap);
