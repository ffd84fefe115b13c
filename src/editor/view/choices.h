// What each edited layer offers: the range the palette shows, and each choice's picture and name.
#pragma once

#include <cstdint>
#include <string>

struct BITMAP;

// Side of the square a choice's picture is drawn in.
constexpr int CHOICE_PICTURE_SIZE = 32;

struct ChoiceRange {
    std::int32_t lowest;
    std::int32_t highest;
};

// Every choice the palette shows for a layer: the 45 pictures, the five tile types (empty
// included), the sixteen enemy kinds, the three items.
ChoiceRange PaletteRange(std::int32_t layer);
// The selection variable the layer paints or places with.
std::int32_t& SelectionOf(std::int32_t layer);
// "tile 7", "hurt", "smartrun slow", "coin".
std::string ChoiceName(std::int32_t layer, std::int32_t value);
// The choice's picture in a square of CHOICE_PICTURE_SIZE with its top-left corner at (x, y):
// a tile picture, a labelled swatch of a type's cross, an enemy's or item's sprite.
void DrawChoicePicture(BITMAP* bitmap, std::int32_t layer, std::int32_t value, int x, int y);
