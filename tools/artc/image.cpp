// A plain RGB picture with the magenta mask colour as transparency, and its BMP output.
#include "image.h"

#include <allegro.h>
#include <cstdio>

#include "bitmap_file.h"

// Holds pictures as one row-major array of RGB pixels and moves them to and from Allegro bitmaps.
// Drawing ends in Set, which drops pixels outside the picture, so shapes may hang over an edge.
// Magenta is an ordinary stored colour that only Draw skips and the font-grid writer maps to index
// 0. Both savers build a temporary bitmap, hand it to SaveBmpFile and destroy it whether or not
// the write succeeded.
Image::Image(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

void Image::Fill(Rgb c) {
    for (auto& p : pixels) p = c;
}

void Image::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) Set(xx, yy, c);
}

// Source pixels are read while the target is being written, so src should be a different image
// from the target.
void Image::Draw(const Image& src, int x, int y, int scale, bool flipX) {
    for (int sy = 0; sy < src.Height(); ++sy) {
        for (int sx = 0; sx < src.Width(); ++sx) {
            // With flipX and a width of 4, columns 0, 1, 2, 3 read from 3, 2, 1, 0.
            int fx = flipX ? src.Width() - 1 - sx : sx;
            if (src.IsMask(fx, sy)) continue;
            FillRect(x + sx * scale, y + sy * scale, scale, scale, src.Get(fx, sy));
        }
    }
}

Image Image::FlippedX() const {
    Image out(width, height);
    // Draw skips mask pixels, so this relies on out starting filled with the mask colour.
    out.Draw(*this, 0, 0, 1, true);
    return out;
}

Image Image::FlippedY() const {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.Set(x, height - 1 - y, Get(x, y));
    return out;
}

bool SaveBmp(const Image& image, const std::string& path) {
    BITMAP* bmp = create_bitmap_ex(32, image.Width(), image.Height());
    if (!bmp) {
        std::fprintf(stderr, "artc: cannot create a %dx%d bitmap\n", image.Width(), image.Height());
        return false;
    }
    // makecol32/getr32 follow the layout of the moment, so the file gets the colours we asked for.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            Rgb c = image.Get(x, y);
            putpixel(bmp, x, y, makecol32(c.r, c.g, c.b));
        }
    const bool saved = SaveBmpFile("artc", path, bmp, nullptr);
    destroy_bitmap(bmp);
    return saved;
}

bool SaveFontGridBmp(const Image& image, const std::string& path) {
    // An 8-bit grid with background 0, borders 255 and every glyph pixel 1 becomes a one-colour
    // font, which the game can draw in any colour (the HUD's grey shadow under white text).
    BITMAP* bmp = create_bitmap_ex(8, image.Width(), image.Height());
    if (!bmp) {
        std::fprintf(stderr, "artc: cannot create a %dx%d bitmap\n", image.Width(), image.Height());
        return false;
    }
    // Allegro palette channels run from 0 to 63, so 63 is full brightness.
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) palette[i] = RGB{0, 0, 0, 0};
    palette[1] = RGB{63, 63, 63, 0};
    palette[255] = RGB{63, 63, 0, 0};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            Rgb c = image.Get(x, y);
            // Any colour other than pure yellow or the mask counts as glyph ink, whatever its
            // shade.
            int index = 1;
            if (c.r == 255 && c.g == 255 && c.b == 0) index = 255;
            else if (image.IsMask(x, y)) index = 0;
            putpixel(bmp, x, y, index);
        }
    const bool saved = SaveBmpFile("artc", path, bmp, palette);
    destroy_bitmap(bmp);
    return saved;
}

bool LoadPicture(const std::string& path, Image& out) {
    BITMAP* bmp = load_bitmap(path.c_str(), nullptr);
    // A failed load leaves out as it was.
    if (!bmp) return false;
    out = Image(bmp->w, bmp->h);
    // Channels are unpacked by the bitmap's own depth, since load_bitmap may convert the picture
    // to another one.
    int depth = bitmap_color_depth(bmp);
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) {
            int c = getpixel(bmp, x, y);
            out.Set(x, y, Rgb{static_cast<std::uint8_t>(getr_depth(depth, c)),
                              static_cast<std::uint8_t>(getg_depth(depth, c)),
                              static_cast<std::uint8_t>(getb_depth(depth, c))});
        }
    destroy_bitmap(bmp);
    return true;
}
