// Pixel fonts drawn as glyph grids ('X' set, '.' clear), written as Allegro font-grid pictures.
#pragma once

#include "image.h"

#include <map>
#include <string>
#include <vector>

class PixelFont {
public:
    // Reads a font source; false with a message on stderr on failure.
    bool Load(const std::string& path);

    int CellHeight() const { return (top + height + bottom) * scale; }
    int Advance(char c) const;
    int TextWidth(const std::string& text) const;
    // Draws the set pixels of the text's glyphs; (x, y) is the top-left of the cell row.
    void DrawText(Image& target, int x, int y, const std::string& text, Rgb colour, int extraScale = 1) const;
    // The whole font as Allegro's grid: glyph cells from ' ' to '~' on yellow, see-through in magenta.
    Image Grid() const;

private:
    struct Glyph {
        int width = 0;
        std::vector<std::string> rows;
    };
    const Glyph* Find(char c) const;
    std::map<char, Glyph> glyphs;
    int top = 0;
    int height = 7;
    int bottom = 0;
    int spacing = 1;
    int scale = 1;
};
