// A monochrome font with blank rows above and below every glyph: its text looks the same, its
// lines stand further apart.
#pragma once

struct FONT;

// The library's list boxes make each row exactly as high as the font, so with its 8-pixel font a
// highlighted row's focus dots fall on the text's top and bottom rows. A copy of `source` with
// `above` and `below` blank rows; null for a font that is not monochrome, or without memory.
// Freed with destroy_font.
FONT* MakePaddedFont(FONT* source, int above, int below);
