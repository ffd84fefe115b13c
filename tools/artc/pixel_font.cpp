// Pixel fonts drawn as glyph grids ('X' set, '.' clear), written as Allegro font-grid pictures.
//
//   top N / height N / bottom N   blank rows above, glyph rows, blank rows below (every glyph)
//   spacing N                    blank columns after each glyph
//   scale N                      every font pixel becomes N by N pixels in the grid
//   base FILE                    start from another font's glyphs and settings
//   bold 1                       thicken the glyphs read so far by one pixel to the right
//   glyph C                      rows follow (up to `height`, padded below); "glyph space" for ' '
#include "pixel_font.h"

#include "source_text.h"

#include <cstdio>

namespace {
constexpr char FIRST_CHAR = ' ';
constexpr char LAST_CHAR = '~';
constexpr int GRID_COLUMNS = 16;
constexpr Rgb GRID_BORDER{255, 255, 0};  // Allegro's separator colour for true-colour font grids
constexpr Rgb GLYPH_INK{255, 255, 255};
}  // namespace

bool PixelFont::Load(const std::string& path) {
    std::vector<SourceLine> lines;
    if (!ReadSourceLines(path, lines)) return false;
    Glyph* current = nullptr;
    for (const auto& line : lines) {
        if (line.text.empty()) {
            current = nullptr;
            continue;
        }
        if (line.text[0] == '#') continue;
        const std::string& s = line.text;
        if (s.rfind("glyph ", 0) == 0) {
            std::string name = s.substr(6);
            char c = name == "space" ? ' ' : name.size() == 1 ? name[0] : '\0';
            if (c < FIRST_CHAR || c > LAST_CHAR) return SourceError(path, line.number, "bad glyph name");
            current = &glyphs[c];
            *current = Glyph{};
            continue;
        }
        if (current && s.find_first_not_of(".X") == std::string::npos) {
            if (current->rows.empty()) current->width = static_cast<int>(s.size());
            if (static_cast<int>(s.size()) != current->width)
                return SourceError(path, line.number, "row width differs");
            if (static_cast<int>(current->rows.size()) >= height)
                return SourceError(path, line.number, "glyph taller than the font height");
            current->rows.push_back(s);
            continue;
        }
        auto t = Tokenize(s);
        int v = 0;
        if (t.size() != 2 || (t[0] != "base" && !ParseInt(t[1], v)))
            return SourceError(path, line.number, "unknown line: " + s);
        if (t.size() == 2 && t[0] == "base") {
            // Start from another font's glyphs and settings; later lines change them.
            std::string dir = path.substr(0, path.find_last_of('/') + 1);
            if (!Load(dir + t[1])) return false;
            continue;
        }
        if (t[0] == "top") top = v;
        else if (t[0] == "height") height = v;
        else if (t[0] == "bottom") bottom = v;
        else if (t[0] == "spacing") spacing = v;
        else if (t[0] == "scale") scale = v;
        else if (t[0] == "bold" && v > 0) {
            // Thicken every vertical stroke by one pixel to the right.
            for (auto& [c, g] : glyphs) {
                if (c == ' ') continue;
                for (auto& row : g.rows) {
                    std::string wide = row + ".";
                    for (std::size_t x = 1; x < wide.size(); ++x)
                        if (row[x - 1] == 'X') wide[x] = 'X';
                    row = wide;
                }
                ++g.width;
            }
        }
        else if (t[0] == "space") {
            glyphs[' '].width = v;
        } else return SourceError(path, line.number, "unknown setting: " + s);
    }
    for (char c = FIRST_CHAR; c <= LAST_CHAR; ++c) {
        if (!glyphs.count(c)) {
            std::fprintf(stderr, "%s: glyph '%c' missing\n", path.c_str(), c);
            return false;
        }
        glyphs[c].rows.resize(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(glyphs[c].width), '.'));
    }
    return true;
}

const PixelFont::Glyph* PixelFont::Find(char c) const {
    auto it = glyphs.find(c);
    if (it == glyphs.end()) it = glyphs.find('?');
    return it == glyphs.end() ? nullptr : &it->second;
}

int PixelFont::Advance(char c) const {
    const Glyph* g = Find(c);
    return g ? (g->width + spacing) * scale : 0;
}

int PixelFont::TextWidth(const std::string& text) const {
    int w = 0;
    for (char c : text) w += Advance(c);
    return w - spacing * scale;  // no trailing gap after the last glyph
}

void PixelFont::DrawText(Image& target, int x, int y, const std::string& text, Rgb colour, int extraScale) const {
    int s = scale * extraScale;
    for (char c : text) {
        const Glyph* g = Find(c);
        if (!g) continue;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < g->width; ++col)
                if (g->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == 'X')
                    target.FillRect(x + col * s, y + (top + row) * s, s, s, colour);
        x += (g->width + spacing) * s;
    }
}

Image PixelFont::Grid() const {
    int count = LAST_CHAR - FIRST_CHAR + 1;
    int gridRows = (count + GRID_COLUMNS - 1) / GRID_COLUMNS;
    int cellH = CellHeight();
    int widest = 0;
    for (int r = 0; r < gridRows; ++r) {
        int w = 1;
        for (int k = 0; k < GRID_COLUMNS && r * GRID_COLUMNS + k < count; ++k)
            w += Advance(static_cast<char>(FIRST_CHAR + r * GRID_COLUMNS + k)) + 1;
        if (w > widest) widest = w;
    }
    Image grid(widest, 1 + gridRows * (cellH + 1), GRID_BORDER);
    for (int i = 0; i < count; ++i) {
        char c = static_cast<char>(FIRST_CHAR + i);
        int r = i / GRID_COLUMNS;
        int x = 1;
        for (int k = r * GRID_COLUMNS; k < i; ++k) x += Advance(static_cast<char>(FIRST_CHAR + k)) + 1;
        int y = 1 + r * (cellH + 1);
        grid.FillRect(x, y, Advance(c), cellH, MASK_RGB);
        DrawText(grid, x, y, std::string(1, c), GLYPH_INK);
    }
    return grid;
}
