// Pixel-grid sheets: frames drawn one character per pixel, and frames composed from parts.
//
//   frame NAME            rows of palette characters follow, up to a blank line ('.' see-through;
//                         short rows are padded with it)
//   compose NAME W H      commands follow, up to a blank line:
//     put PART X Y [flip]     draw a frame or part (its mask pixels stay see-through)
//     recolour A B ...        every pixel of colour A becomes colour B (pairs of palette characters)
//     outline C               a 1-pixel ring of colour C around everything drawn so far
//     pixel X Y C             one pixel
//   colour C RRGGBB       adds a palette character
#include "art_set.h"

#include <algorithm>
#include <cstdio>

namespace {

Image Outlined(const Image& src, Rgb ring) {
    Image out = src;
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            if (!src.IsMask(x, y)) continue;
            if (!src.IsMask(x - 1, y) || !src.IsMask(x + 1, y) || !src.IsMask(x, y - 1) || !src.IsMask(x, y + 1))
                out.Set(x, y, ring);
        }
    return out;
}

bool ReadGrid(const std::string& path, const std::vector<SourceLine>& lines, std::size_t& i, const ArtSet& art,
              Image& out) {
    std::vector<const SourceLine*> rows;
    while (i < lines.size() && !lines[i].text.empty()) rows.push_back(&lines[i++]);
    if (rows.empty()) return SourceError(path, i < lines.size() ? lines[i].number : 0, "frame without rows");
    // Rows shorter than the widest are see-through on the right.
    int width = 0;
    for (const auto* row : rows) width = std::max(width, static_cast<int>(row->text.size()));
    out = Image(width, static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y]->text;
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            char c = row[static_cast<std::size_t>(x)];
            if (!art.palette.Has(c)) return SourceError(path, rows[y]->number, std::string("unknown colour '") + c + "'");
            out.Set(x, static_cast<int>(y), art.palette.Colour(c));
        }
    }
    return true;
}

bool ReadComposition(const std::string& path, const std::vector<SourceLine>& lines, std::size_t& i,
                     const ArtSet& art, Image& out) {
    for (; i < lines.size() && !lines[i].text.empty(); ++i) {
        const SourceLine& line = lines[i];
        if (IsBlankOrComment(line.text)) continue;
        auto t = Tokenize(line.text);
        if (t[0] == "put" && (t.size() == 4 || t.size() == 5)) {
            const Image* part = art.Find(t[1]);
            int x, y;
            if (!part) return SourceError(path, line.number, "unknown part " + t[1]);
            if (!ParseInt(t[2], x) || !ParseInt(t[3], y)) return SourceError(path, line.number, "bad position");
            out.Draw(*part, x, y, 1, t.size() == 5 && t[4] == "flip");
        } else if (t[0] == "recolour" && t.size() >= 3 && t.size() % 2 == 1) {
            Image src = out;
            for (std::size_t k = 1; k + 1 < t.size(); k += 2) {
                Rgb from, to;
                if (!art.palette.Parse(t[k], from) || !art.palette.Parse(t[k + 1], to))
                    return SourceError(path, line.number, "bad colour");
                for (int y = 0; y < src.Height(); ++y)
                    for (int x = 0; x < src.Width(); ++x)
                        if (src.Get(x, y) == from) out.Set(x, y, to);
            }
        } else if (t[0] == "outline" && t.size() == 2) {
            Rgb ring;
            if (!art.palette.Parse(t[1], ring)) return SourceError(path, line.number, "bad colour");
            out = Outlined(out, ring);
        } else if (t[0] == "pixel" && t.size() == 4) {
            int x, y;
            Rgb c;
            if (!ParseInt(t[1], x) || !ParseInt(t[2], y) || !art.palette.Parse(t[3], c))
                return SourceError(path, line.number, "bad pixel");
            out.Set(x, y, c);
        } else {
            return SourceError(path, line.number, "unknown compose command: " + line.text);
        }
    }
    return true;
}

}  // namespace

bool LoadSpriteSheet(const std::string& path, ArtSet& art) {
    std::vector<SourceLine> lines;
    if (!ReadSourceLines(path, lines)) return false;
    for (std::size_t i = 0; i < lines.size();) {
        const SourceLine& line = lines[i];
        if (IsBlankOrComment(line.text)) {
            ++i;
            continue;
        }
        auto t = Tokenize(line.text);
        ++i;
        if (t[0] == "frame" && t.size() == 2) {
            Image img;
            if (!ReadGrid(path, lines, i, art, img)) return false;
            art.Add(t[1], img);
        } else if (t[0] == "compose" && t.size() == 4) {
            int w, h;
            if (!ParseInt(t[2], w) || !ParseInt(t[3], h)) return SourceError(path, line.number, "bad size");
            Image img(w, h);
            if (!ReadComposition(path, lines, i, art, img)) return false;
            art.Add(t[1], img);
        } else if (t[0] == "colour" && t.size() == 3 && t[1].size() == 1) {
            Rgb c;
            if (!art.palette.Parse("#" + t[2], c)) return SourceError(path, line.number, "bad colour");
            art.palette.Define(t[1][0], c);
        } else {
            return SourceError(path, line.number, "unknown command: " + line.text);
        }
    }
    return true;
}
