// Scene scripts: pictures drawn by commands where hand-placed pixels make no sense.
//
//   picture NAME W H              starts a picture (all mask colour); the previous one is stored
//   fill C | rect X Y W H C | frame X Y W H C | line X0 Y0 X1 Y1 C | disc X Y R C | ellipse X Y RX RY C
//   vgrad Y0 Y1 C0 C1 [BANDS]     sky-like bands from C0 to C1, dithered where they meet
//   hills SEED BASE AMP PERIOD C [RIM [TREES]]   a rolling silhouette filled down to the bottom,
//                                 with tree crowns about every TREES pixels
//   stars SEED COUNT X Y W H C    single pixels scattered over a box
//   cloud X Y W C SHADE           a puffy cloud, W wide, its flat bottom at Y
//   dither X Y W H C              every other pixel of a box (shading)
//   sprite NAME X Y [SCALE] [flip] [flipv]   any frame, part or earlier picture
//   font NAME | ink C [C2] | outline C|none | shadow C DX DY|none | textscale N
//   text X Y "..." | ctext CX Y "..." | rtext RX Y "..."   (left edge, centre, right edge at X)
//   tilekey CH NAME               a tilemap character for a picture
//   tilemap X Y                   rows of tilekey characters follow, up to a blank line, 32-pixel cells
//   panel X Y W H FILL BORDER LIGHT DARK   a bevelled plate
//   poly C X1 Y1 X2 Y2 X3 Y3 ...  a filled polygon; ring C / ring8 C  outline all drawn so far
//   speckle SEED X Y W H C COUNT  single pixels; pebbles SEED X Y W H FILL LIGHT DARK COUNT small stones
//   blocks X Y W H BW BH OFFSET MORTAR FACE LIGHT DARK   stone or brick courses
//   grid X Y [flip] [flipv]       hand-drawn rows follow, up to a blank line: palette characters,
//                                 '.' leaves the pixel alone, ',' makes it see-through
#include "art_set.h"
#include "scene_draw.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct TextStyle {
    const PixelFont* font = nullptr;
    Rgb ink{255, 255, 255};
    Rgb inkBottom{255, 255, 255};
    bool outlined = false;
    Rgb outline{0, 0, 0};
    bool shadowed = false;
    Rgb shadow{0, 0, 0};
    int shadowDx = 1;
    int shadowDy = 1;
    int scale = 1;
};

class SceneRunner {
public:
    SceneRunner(const std::string& p, ArtSet& a) : path(p), art(a) {}
    bool Run();

private:
    bool Command(const std::vector<SourceLine>& lines, std::size_t& i);
    bool Colour(const std::string& token, Rgb& out);
    bool Ints(const std::vector<std::string>& t, std::size_t from, std::size_t count, std::vector<int>& out);
    void Store() {
        if (!name.empty()) art.Add(name, canvas);
        name.clear();
    }

    std::string path;
    ArtSet& art;
    std::string name;
    Image canvas;
    TextStyle style;
    int lineNumber = 0;
};

bool SceneRunner::Colour(const std::string& token, Rgb& out) {
    if (art.palette.Parse(token, out)) return true;
    return SourceError(path, lineNumber, "bad colour " + token);
}

bool SceneRunner::Ints(const std::vector<std::string>& t, std::size_t from, std::size_t count, std::vector<int>& out) {
    out.assign(count, 0);
    if (t.size() < from + count) return SourceError(path, lineNumber, "too few values");
    for (std::size_t k = 0; k < count; ++k)
        if (!ParseInt(t[from + k], out[k])) return SourceError(path, lineNumber, "not a number: " + t[from + k]);
    return true;
}

bool SceneRunner::Run() {
    std::vector<SourceLine> lines;
    if (!ReadSourceLines(path, lines)) return false;
    for (std::size_t i = 0; i < lines.size();) {
        if (IsBlankOrComment(lines[i].text)) {
            ++i;
            continue;
        }
        if (!Command(lines, i)) return false;
    }
    Store();
    return true;
}

bool SceneRunner::Command(const std::vector<SourceLine>& lines, std::size_t& i) {
    lineNumber = lines[i].number;
    auto t = Tokenize(lines[i].text);
    ++i;
    const std::string& c = t[0];
    std::vector<int> v;
    Rgb a, b;
    if (c == "picture") {
        if (t.size() != 4 || !Ints(t, 2, 2, v)) return SourceError(path, lineNumber, "picture NAME W H");
        Store();
        name = t[1];
        canvas = Image(v[0], v[1]);
        return true;
    }
    if (name.empty() && c != "font" && c != "ink" && c != "outline" && c != "shadow" && c != "textscale" &&
        c != "tilekey")
        return SourceError(path, lineNumber, "drawing before any picture");
    if (c == "fill") {
        if (t.size() != 2 || !Colour(t[1], a)) return false;
        canvas.Fill(a);
    } else if (c == "rect" || c == "frame") {
        if (!Ints(t, 1, 4, v) || t.size() != 6 || !Colour(t[5], a)) return false;
        if (c == "rect") canvas.FillRect(v[0], v[1], v[2], v[3], a);
        else DrawFrame(canvas, v[0], v[1], v[2], v[3], a);
    } else if (c == "line") {
        if (!Ints(t, 1, 4, v) || t.size() != 6 || !Colour(t[5], a)) return false;
        DrawLine(canvas, v[0], v[1], v[2], v[3], a);
    } else if (c == "disc") {
        if (!Ints(t, 1, 3, v) || t.size() != 5 || !Colour(t[4], a)) return false;
        DrawEllipse(canvas, v[0], v[1], v[2], v[2], a);
    } else if (c == "ellipse") {
        if (!Ints(t, 1, 4, v) || t.size() != 6 || !Colour(t[5], a)) return false;
        DrawEllipse(canvas, v[0], v[1], v[2], v[3], a);
    } else if (c == "vgrad") {
        if (!Ints(t, 1, 2, v) || t.size() < 5 || !Colour(t[3], a) || !Colour(t[4], b)) return false;
        int bands = 8;
        if (t.size() > 5 && !ParseInt(t[5], bands)) return SourceError(path, lineNumber, "bad band count");
        DrawBandedGradient(canvas, v[0], v[1], a, b, bands);
    } else if (c == "hills") {
        if (!Ints(t, 1, 4, v) || t.size() < 6 || !Colour(t[5], a)) return false;
        bool rim = t.size() > 6 && Colour(t[6], b);
        int trees = 0;
        if (t.size() > 7 && !ParseInt(t[7], trees)) return SourceError(path, lineNumber, "bad tree spacing");
        DrawHills(canvas, v[0], v[1], v[2], v[3], a, rim, b, trees);
    } else if (c == "stars") {
        if (!Ints(t, 1, 6, v) || t.size() != 8 || !Colour(t[7], a)) return false;
        DrawStars(canvas, v[0], v[1], v[2], v[3], v[4], v[5], a);
    } else if (c == "cloud") {
        if (!Ints(t, 1, 3, v) || t.size() != 6 || !Colour(t[4], a) || !Colour(t[5], b)) return false;
        DrawCloud(canvas, v[0], v[1], v[2], a, b);
    } else if (c == "dither") {
        if (!Ints(t, 1, 4, v) || t.size() != 6 || !Colour(t[5], a)) return false;
        for (int y = v[1]; y < v[1] + v[3]; ++y)
            for (int x = v[0]; x < v[0] + v[2]; ++x)
                if ((x + y) % 2 == 0) canvas.Set(x, y, a);
    } else if (c == "sprite") {
        if (t.size() < 4 || !Ints(t, 2, 2, v)) return SourceError(path, lineNumber, "sprite NAME X Y [SCALE] [flip]");
        const Image* img = art.Find(t[1]);
        if (!img) return SourceError(path, lineNumber, "unknown picture " + t[1]);
        int scale = 1;
        bool flip = false, flipV = false;
        for (std::size_t k = 4; k < t.size(); ++k) {
            if (t[k] == "flip") flip = true;
            else if (t[k] == "flipv") flipV = true;
            else if (!ParseInt(t[k], scale)) return SourceError(path, lineNumber, "bad scale");
        }
        Image copy = flipV ? img->FlippedY() : *img;  // the picture may be the canvas's own earlier self
        canvas.Draw(copy, v[0], v[1], scale, flip);
    } else if (c == "font") {
        auto it = art.fonts.find(t.size() == 2 ? t[1] : "");
        if (it == art.fonts.end()) return SourceError(path, lineNumber, "unknown font");
        style.font = &it->second;
    } else if (c == "ink") {
        if (t.size() < 2 || !Colour(t[1], style.ink)) return false;
        style.inkBottom = style.ink;
        if (t.size() > 2 && !Colour(t[2], style.inkBottom)) return false;
    } else if (c == "outline") {
        style.outlined = t.size() == 2 && t[1] != "none";
        if (style.outlined && !Colour(t[1], style.outline)) return false;
    } else if (c == "shadow") {
        style.shadowed = t.size() == 4 && t[1] != "none";
        if (style.shadowed) {
            if (!Colour(t[1], style.shadow) || !Ints(t, 2, 2, v)) return false;
            style.shadowDx = v[0];
            style.shadowDy = v[1];
        }
    } else if (c == "textscale") {
        if (t.size() != 2 || !ParseInt(t[1], style.scale)) return SourceError(path, lineNumber, "bad scale");
    } else if (c == "text" || c == "ctext" || c == "rtext") {
        if (t.size() != 4 || !Ints(t, 1, 2, v)) return SourceError(path, lineNumber, c + " X Y \"text\"");
        if (!style.font) return SourceError(path, lineNumber, "no font chosen");
        Image img = RenderStyledText(*style.font, t[3], style.ink, style.inkBottom, style.outlined, style.outline,
                                     style.shadowed, style.shadow, style.shadowDx, style.shadowDy);
        int w = img.Width() * style.scale;
        int border = style.outlined ? style.scale : 0;  // the outline reaches one font pixel out
        int x = c == "text" ? v[0] - border : c == "ctext" ? v[0] - w / 2 : v[0] - w + border;
        canvas.Draw(img, x, v[1] - border, style.scale);
    } else if (c == "poly") {
        std::vector<int> xy;
        if (t.size() < 8 || t.size() % 2 != 0 || !Colour(t[1], a) || !Ints(t, 2, t.size() - 2, xy))
            return SourceError(path, lineNumber, "poly C X1 Y1 X2 Y2 X3 Y3 ...");
        DrawPolygon(canvas, xy, a);
    } else if (c == "ring" || c == "ring8") {
        if (t.size() != 2 || !Colour(t[1], a)) return false;
        DrawRing(canvas, a, c == "ring8");
    } else if (c == "speckle") {
        if (!Ints(t, 1, 5, v) || t.size() != 8 || !Colour(t[6], a)) return false;
        int count = 0;
        if (!ParseInt(t[7], count)) return SourceError(path, lineNumber, "bad count");
        DrawSpeckle(canvas, v[0], v[1], v[2], v[3], v[4], a, count);
    } else if (c == "pebbles") {
        Rgb light, dark;
        if (!Ints(t, 1, 5, v) || t.size() != 10 || !Colour(t[6], a) || !Colour(t[7], light) || !Colour(t[8], dark))
            return SourceError(path, lineNumber, "pebbles SEED X Y W H FILL LIGHT DARK COUNT");
        int count = 0;
        if (!ParseInt(t[9], count)) return SourceError(path, lineNumber, "bad count");
        DrawPebbles(canvas, v[0], v[1], v[2], v[3], v[4], a, light, dark, count);
    } else if (c == "blocks") {
        Rgb face, light, dark;
        if (!Ints(t, 1, 7, v) || t.size() != 12 || !Colour(t[8], a) || !Colour(t[9], face) || !Colour(t[10], light) ||
            !Colour(t[11], dark))
            return SourceError(path, lineNumber, "blocks X Y W H BW BH OFFSET MORTAR FACE LIGHT DARK");
        DrawBlocks(canvas, v[0], v[1], v[2], v[3], v[4], v[5], v[6], a, face, light, dark);
    } else if (c == "grid") {
        // Hand-drawn pixels inside a scene: rows of palette characters up to a blank line.
        if (!Ints(t, 1, 2, v)) return SourceError(path, lineNumber, "grid X Y [flip] [flipv]");
        bool flipH = false, flipV = false;
        for (std::size_t k = 3; k < t.size(); ++k) {
            flipH = flipH || t[k] == "flip";
            flipV = flipV || t[k] == "flipv";
        }
        std::vector<std::string> rows;
        for (; i < lines.size() && !lines[i].text.empty(); ++i) {
            for (char ch : lines[i].text)
                if (ch != ',' && !art.palette.Has(ch))
                    return SourceError(path, lines[i].number, std::string("unknown colour '") + ch + "'");
            rows.push_back(lines[i].text);
        }
        int h = static_cast<int>(rows.size());
        for (int ry = 0; ry < h; ++ry) {
            const std::string& row = rows[static_cast<std::size_t>(flipV ? h - 1 - ry : ry)];
            int w = static_cast<int>(row.size());
            for (int rx = 0; rx < w; ++rx) {
                char ch = row[static_cast<std::size_t>(flipH ? w - 1 - rx : rx)];
                if (ch == ',') canvas.Set(v[0] + rx, v[1] + ry, MASK_RGB);
                else if (ch != '.') canvas.Set(v[0] + rx, v[1] + ry, art.palette.Colour(ch));
            }
        }
    } else if (c == "tilekey") {
        if (t.size() != 3 || t[1].size() != 1) return SourceError(path, lineNumber, "tilekey CH NAME");
        art.tileKeys[t[1][0]] = t[2];
    } else if (c == "tilemap") {
        if (!Ints(t, 1, 2, v)) return false;
        for (int row = 0; i < lines.size() && !lines[i].text.empty(); ++i, ++row) {
            const std::string& s = lines[i].text;
            for (std::size_t col = 0; col < s.size(); ++col) {
                if (s[col] == '.' || s[col] == ' ') continue;
                auto key = art.tileKeys.find(s[col]);
                const Image* img = key == art.tileKeys.end() ? nullptr : art.Find(key->second);
                if (!img) return SourceError(path, lines[i].number, std::string("no tile for '") + s[col] + "'");
                canvas.Draw(*img, v[0] + static_cast<int>(col) * 32, v[1] + row * 32);
            }
        }
    } else if (c == "panel") {
        if (!Ints(t, 1, 4, v) || t.size() != 9) return SourceError(path, lineNumber, "panel X Y W H FILL BORDER LIGHT DARK");
        Rgb light, dark;
        if (!Colour(t[5], a) || !Colour(t[6], b) || !Colour(t[7], light) || !Colour(t[8], dark)) return false;
        DrawPanel(canvas, v[0], v[1], v[2], v[3], a, b, light, dark);
    } else {
        return SourceError(path, lineNumber, "unknown command: " + c);
    }
    return true;
}

}  // namespace

bool RunScene(const std::string& path, ArtSet& art) {
    SceneRunner runner(path, art);
    return runner.Run();
}
