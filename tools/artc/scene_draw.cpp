// Drawing primitives of the scene scripts, all in whole pixels and without smoothing.
#include "scene_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Draws shapes, scenery, tile textures and styled text pixel by pixel into the caller's Image;
// only the text routine returns a new one. No state survives a call: the scattering routines seed
// a local generator and pass it to NextRandom, so equal arguments repeat a picture, while adding,
// removing or reordering a random draw changes everything after it. Mix supplies the colour steps
// of the gradient and the text ramp. Mask pixels count as empty, which is how clouds, outlines and
// rings find the edge of what is drawn.
constexpr double PI = 3.14159265358979;
// 4x4 ordered-dither thresholds, in sixteenths.
constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Advances the caller's state modulo 2^32 and returns its upper 24 bits. The low bits of such a
// generator repeat after very few steps, and callers reduce the result with small moduli, so those
// bits are dropped.
std::uint32_t NextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}
}  // namespace

// Rounds each channel to the nearest step: 200 to 100 at t = 0.25 gives 175. Keep t within 0 to 1,
// since nothing clamps the result before it is narrowed to a byte.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void DrawFrame(Image& img, int x, int y, int w, int h, Rgb c) {
    img.FillRect(x, y, w, 1, c);
    img.FillRect(x, y + h - 1, w, 1, c);
    img.FillRect(x, y, 1, h, c);
    img.FillRect(x + w - 1, y, 1, h, c);
}

void DrawLine(Image& img, int x0, int y0, int x1, int y1, Rgb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's error term, with dy held negative so one sum serves both axes. From (0,0) to
    // (3,1) it starts at 2 and plots (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        img.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests must use the error from before either step; when both pass, the line moves
        // diagonally.
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void DrawEllipse(Image& img, int cx, int cy, int rx, int ry, Rgb c) {
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            // The extra half pixel makes the shape 2 * rx + 1 wide with fuller ends, and keeps the
            // divisor above zero for radius 0, which draws one pixel. Radius 2 gives a 5 by 5
            // block without its corners.
            double nx = (x) / (rx + 0.5), ny = (y) / (ry + 0.5);
            if (nx * nx + ny * ny <= 1.0) img.Set(cx + x, cy + y, c);
        }
}

void DrawBandedGradient(Image& img, int y0, int y1, Rgb c0, Rgb c1, int bands) {
    bands = std::max(bands, 2);
    for (int y = y0; y <= y1; ++y) {
        double t = y1 == y0 ? 0.0 : static_cast<double>(y - y0) / (y1 - y0);
        double pos = t * (bands - 1);
        // The cap matters on the last row, where t is 1: the band stays at bands - 2 and frac
        // becomes 1, so the row is pure c1.
        int band = std::min(static_cast<int>(pos), bands - 2);
        double frac = pos - band;
        Rgb lo = Mix(c0, c1, static_cast<double>(band) / (bands - 1));
        Rgb hi = Mix(c0, c1, static_cast<double>(band + 1) / (bands - 1));
        // Only the last quarter of each band is dithered, so the bands stay broad and flat.
        double blend = std::clamp((frac - 0.75) * 4.0, 0.0, 1.0);
        for (int x = 0; x < img.Width(); ++x) {
            // At frac 0.875 blend is 0.5, and 8 exceeds eight of the sixteen thresholds, so half
            // the pixels take the upper colour. Blend 0 picks none and blend 1 picks all.
            bool upper = blend * 16.0 > BAYER[y & 3][x & 3];
            img.Set(x, y, upper ? hi : lo);
        }
    }
}

void DrawHills(Image& img, int seed, int base, int amplitude, int period, Rgb c, bool rim, Rgb rimColour,
               int treeSpacing) {
    double phase = seed * 1.7;
    std::vector<int> top(static_cast<std::size_t>(img.Width()));
    for (int x = 0; x < img.Width(); ++x) {
        double u = 2.0 * PI * x / period;
        // The weights add up to 1, so the ridge stays within amplitude of base. The uneven
        // frequencies keep the outline from repeating every period.
        double h = 0.6 * std::sin(u + phase) + 0.3 * std::sin(2.7 * u + phase * 2.3) + 0.1 * std::sin(6.1 * u + phase);
        top[static_cast<std::size_t>(x)] = base - static_cast<int>(std::lround(h * amplitude));
    }
    if (treeSpacing > 0) {
        // Round tree crowns along the ridge, raised into the skyline before the rim is drawn.
        std::uint32_t state = static_cast<std::uint32_t>(seed) * 747796405u + 3u;
        // Crowns are measured from the bare ridge; reading top instead would let overlapping trees
        // climb on each other.
        const std::vector<int> ground = top;
        // With a spacing of 10 the next tree stands 5 to 14 pixels further on.
        for (int x = static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(treeSpacing)); x < img.Width();
             x += treeSpacing / 2 + static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(treeSpacing))) {
            int r = 4 + static_cast<int>(NextRandom(state) % 4);
            for (int dx = -r; dx <= r; ++dx) {
                int xx = x + dx;
                if (xx < 0 || xx >= img.Width()) continue;
                // Only the upper half of the circle is needed, as the fill below covers the rest.
                // For r = 4 the crown rises 6 pixels above the ground in the middle and 2 at its
                // ends.
                int crown = ground[static_cast<std::size_t>(x)] + 2 - r -
                            static_cast<int>(std::lround(std::sqrt(static_cast<double>(r * r - dx * dx))));
                int& t = top[static_cast<std::size_t>(xx)];
                t = std::min(t, crown);
            }
        }
    }
    for (int x = 0; x < img.Width(); ++x) {
        int t = top[static_cast<std::size_t>(x)];
        for (int y = t; y < img.Height(); ++y) img.Set(x, y, c);
        if (rim) {
            img.Set(x, t, rimColour);
            // Steps between columns get a rim on their side too, so the edge reads as one line.
            int prev = x > 0 ? top[static_cast<std::size_t>(x - 1)] : t;
            // With t = 10 and prev = 14 rows 11 to 13 are painted; row 14 is the neighbour's own
            // rim. At the image's edges the neighbour equals t, so nothing is added.
            for (int y = t + 1; y < prev; ++y) img.Set(x, y, rimColour);
            int next = x + 1 < img.Width() ? top[static_cast<std::size_t>(x + 1)] : t;
            for (int y = t + 1; y < next; ++y) img.Set(x, y, rimColour);
        }
    }
}

// w and h must be positive, as they serve as moduli. Centres stay inside the box, but the arms of
// a cross can reach one pixel beyond it.
void DrawStars(Image& img, int seed, int count, int x, int y, int w, int h, Rgb c) {
    std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
    for (int i = 0; i < count; ++i) {
        int sx = x + static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(w));
        int sy = y + static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(h));
        img.Set(sx, sy, c);
        if (NextRandom(state) % 7 == 0) {  // a few bigger ones, as small crosses
            img.Set(sx - 1, sy, c);
            img.Set(sx + 1, sy, c);
            img.Set(sx, sy - 1, c);
            img.Set(sx, sy + 1, c);
        }
    }
}

// Builds the puffs on a scratch image, then copies them up to a flat base, so overlapping puffs
// share one shaded underside.
void DrawCloud(Image& img, int x, int bottom, int w, Rgb c, Rgb shade) {
    Image cloud(w + 2, w);
    int r = w / 5;
    // Puffs of different sizes along the width, the biggest slightly left of centre.
    const double puffs[][3] = {{0.18, 0.0, 0.8}, {0.40, 0.0, 1.35}, {0.64, 0.0, 1.1}, {0.84, 0.0, 0.75}};
    for (const auto& p : puffs) {
        int pr = static_cast<int>(r * p[2]);
        DrawEllipse(cloud, static_cast<int>(w * p[0]), w - 1 - pr / 2 - r / 2 + static_cast<int>(p[1]), pr, pr, c);
    }
    int flat = w - 1 - r / 3;
    Image out(w + 2, w);
    for (int yy = 0; yy < w; ++yy)
        for (int xx = 0; xx < w + 2; ++xx) {
            if (cloud.IsMask(xx, yy) || yy > flat) continue;
            // The lowest kept row is solid shade and the rows just above it a checkerboard. For w
            // = 20, flat is 18: row 18 is solid and row 17 alternates.
            bool lower = yy > flat - std::max(2, r / 3) && ((xx + yy) % 2 == 0 || yy > flat - 1);
            out.Set(xx, yy, lower ? shade : c);
        }
    // Places the row flat exactly on bottom.
    img.Draw(out, x, bottom - flat);
}

// Leaves the four corner pixels untouched, which rounds the panel. The light and dark edges stop
// short of each other, so the inner corners keep the fill colour.
void DrawPanel(Image& img, int x, int y, int w, int h, Rgb fill, Rgb border, Rgb light, Rgb dark) {
    img.FillRect(x + 1, y + 1, w - 2, h - 2, fill);
    img.FillRect(x + 1, y, w - 2, 1, border);
    img.FillRect(x + 1, y + h - 1, w - 2, 1, border);
    img.FillRect(x, y + 1, 1, h - 2, border);
    img.FillRect(x + w - 1, y + 1, 1, h - 2, border);
    img.FillRect(x + 2, y + 1, w - 4, 1, light);
    img.FillRect(x + 1, y + 2, 1, h - 4, light);
    img.FillRect(x + 2, y + h - 2, w - 4, 1, dark);
    img.FillRect(x + w - 2, y + 2, 1, h - 4, dark);
}

Image RenderStyledText(const PixelFont& font, const std::string& text, Rgb ink, Rgb inkBottom, bool outlined,
                       Rgb outline, bool shadowed, Rgb shadow, int dx, int dy) {
    int pad = outlined ? 1 : 0;
    // The bool counts as 0 or 1, so the offset widens the image only when there is a shadow.
    int w = font.TextWidth(text) + 2 * pad + std::abs(dx) * shadowed;
    int h = font.CellHeight() + 2 * pad + std::abs(dy) * shadowed;
    Image body(w, h);
    font.DrawText(body, pad, pad, text, ink);
    // Ramp over the rows that hold ink, so short words get the whole ramp too.
    int first = h, last = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!body.IsMask(x, y)) { first = std::min(first, y); last = std::max(last, y); }
    // Without any ink first stays above last and the loop does not run. A single inked row takes
    // plain ink, avoiding a division by zero.
    for (int y = first; y <= last; ++y) {
        Rgb c = Mix(ink, inkBottom, last == first ? 0.0 : static_cast<double>(y - first) / (last - first));
        for (int x = 0; x < w; ++x)
            if (!body.IsMask(x, y)) body.Set(x, y, c);
    }
    if (outlined) {
        // Neighbours are read from body and written to ring; working in place would let the
        // outline spread from its own pixels.
        Image ring = body;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!body.IsMask(x, y)) continue;
                bool near = false;
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) near = near || !body.IsMask(x + ox, y + oy);
                if (near) ring.Set(x, y, outline);
            }
        body = ring;
    }
    if (!shadowed) return body;
    // The shadow is cast from the outlined body, and the body goes on last to cover it.
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!body.IsMask(x, y)) out.Set(x + dx, y + dy, shadow);
    out.Draw(body, 0, 0);
    return out;
}

void DrawSpeckle(Image& img, int seed, int x, int y, int w, int h, Rgb c, int count) {
    std::uint32_t state = static_cast<std::uint32_t>(seed) * 2246822519u + 7u;
    for (int i = 0; i < count; ++i) {
        int sx = static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(w));
        int sy = static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(h));
        img.Set(x + sx, y + sy, c);
    }
}

// Pebbles are 2 to 4 pixels wide and 2 or 3 high, and later ones may cover earlier ones.
void DrawPebbles(Image& img, int seed, int x, int y, int w, int h, Rgb fill, Rgb light, Rgb dark, int count) {
    std::uint32_t state = static_cast<std::uint32_t>(seed) * 3266489917u + 11u;
    for (int i = 0; i < count; ++i) {
        int px = static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(w));
        int py = static_cast<int>(NextRandom(state) % static_cast<std::uint32_t>(h));
        int pw = 2 + static_cast<int>(NextRandom(state) % 3);
        int ph = 2 + static_cast<int>(NextRandom(state) % 2);
        for (int yy = 0; yy < ph; ++yy)
            for (int xx = 0; xx < pw; ++xx) {
                // Two-pixel-wide pebbles keep their corners, or nothing would be left of their end
                // rows.
                bool corner = (xx == 0 || xx == pw - 1) && (yy == 0 || yy == ph - 1) && pw > 2;
                if (corner) continue;
                Rgb c = yy == 0 ? light : yy == ph - 1 ? dark : fill;
                // Gives a 2 by 2 pebble one fill pixel at the lower left; wider two-row pebbles
                // have lost that corner and stay dark below.
                if (ph == 2 && yy == 1) c = xx == 0 ? fill : dark;
                // Wrapping carries a pebble over the box's edge: in a box 16 wide, one starting at
                // column 15 continues at 0.
                img.Set(x + (px + xx) % w, y + (py + yy) % h, c);
            }
    }
}

void DrawBlocks(Image& img, int x, int y, int w, int h, int bw, int bh, int offset, Rgb mortar, Rgb face, Rgb light,
                Rgb dark) {
    for (int yy = 0; yy < h; ++yy) {
        int row = yy / bh, inRowY = yy % bh;
        int shift = (row % 2) * offset;
        for (int xx = 0; xx < w; ++xx) {
            // The second modulo keeps the result from going negative: offset -4 with bw 8 starts
            // odd rows at 4.
            int inBlockX = ((xx + shift) % bw + bw) % bw;
            Rgb c = face;
            // Mortar takes only the bottom row and right column of a block, so joints are one
            // pixel thick. The order of the tests lets mortar win over light, and light over dark.
            if (inRowY == bh - 1 || inBlockX == bw - 1) c = mortar;
            else if (inRowY == 0 || inBlockX == 0) c = light;
            else if (inRowY == bh - 2 || inBlockX == bw - 2) c = dark;
            img.Set(x + xx, y + yy, c);
        }
    }
}

void DrawPolygon(Image& img, const std::vector<int>& xy, Rgb c) {
    std::size_t n = xy.size() / 2;
    for (int y = 0; y < img.Height(); ++y) {
        double py = y + 0.5;
        for (int x = 0; x < img.Width(); ++x) {
            double px = x + 0.5;
            bool inside = false;
            // j trails i and starts at the last vertex, which closes the polygon.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
                // Counts edges crossed to the right of the centre. Horizontal edges fail the first
                // test, so the division never sees zero; whole-number vertices never lie on a row
                // of centres.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            if (inside) img.Set(x, y, c);
        }
    }
}

void DrawRing(Image& img, Rgb c, bool diagonal) {
    // Tests read the copy, so the ring stays one pixel thick. IsMask is also asked one pixel
    // outside the image.
    Image src = img;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            if (!src.IsMask(x, y)) continue;
            bool near = !src.IsMask(x - 1, y) || !src.IsMask(x + 1, y) || !src.IsMask(x, y - 1) || !src.IsMask(x, y + 1);
            if (diagonal)
                near = near || !src.IsMask(x - 1, y - 1) || !src.IsMask(x + 1, y - 1) || !src.IsMask(x - 1, y + 1) ||
                       !src.IsMask(x + 1, y + 1);
            if (near) img.Set(x, y, c);
        }
}
