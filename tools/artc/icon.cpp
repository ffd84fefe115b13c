// The desktop icons: one picture of the art set, cropped and scaled into square RGBA PNGs.
#include "icon.h"

#include "png_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The sizes desktops look for in the hicolor theme.
constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Samples per source pixel edge when a picture is shrunk.
constexpr int SHRINK_SAMPLES = 4;

// Half open, so x1 - x0 is the width and y1 - y0 the height.
struct Box {
    int x0, y0, x1, y1;  // x1, y1 one past the last opaque pixel
};

Box OpaqueBox(const Image& image) {
    // Starts inside out, so the first opaque pixel sets all four edges. With no opaque pixel x1
    // stays 0, which DrawIcons uses to detect an empty picture.
    Box box{image.Width(), image.Height(), 0, 0};
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.IsMask(x, y)) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    return box;
}

void PutPixel(std::vector<std::uint8_t>& rgba, int size, int x, int y, Rgb c, int alpha) {
    // Rows from the top, four bytes a pixel: at size 16 the pixel (2,1) starts at (16 + 2) * 4 =
    // 72. Nothing checks the range, so callers must keep x and y below size.
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
    rgba[at] = c.r;
    rgba[at + 1] = c.g;
    rgba[at + 2] = c.b;
    rgba[at + 3] = static_cast<std::uint8_t>(alpha);
}

std::vector<std::uint8_t> Enlarged(const Image& image, const Box& box, int size, int scale) {
    // All zero means fully transparent, so masked pixels and the border around the picture need no
    // writing.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4, 0);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Centres the picture. A 20x30 box at scale 2 in a 64-pixel icon covers 40x60, with 12 pixels
    // free on the left and 2 on top.
    const int left = (size - w * scale) / 2, top = (size - h * scale) / 2;
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            const int sx = box.x0 + x / scale, sy = box.y0 + y / scale;
            if (!image.IsMask(sx, sy)) PutPixel(rgba, size, left + x, top + y, image.Get(sx, sy), 255);
        }
    return rgba;
}

// Each icon pixel averages the opaque samples under it; its alpha is the share of them.
std::vector<std::uint8_t> Shrunk(const Image& image, const Box& box, int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4, 0);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Source pixels per icon pixel, taken from the longer side so that both sides fit and the
    // proportions hold.
    const double factor = static_cast<double>(std::max(w, h)) / size;
    // A very thin picture keeps at least one pixel. A 100x30 box at size 16 has factor 6.25 and
    // becomes 16x4.
    const int outW = std::max(1, static_cast<int>(w / factor)), outH = std::max(1, static_cast<int>(h / factor));
    const int left = (size - outW) / 2, top = (size - outH) / 2;
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            int r = 0, g = 0, b = 0, opaque = 0;
            for (int j = 0; j < SHRINK_SAMPLES; ++j)
                for (int i = 0; i < SHRINK_SAMPLES; ++i) {
                    // Samples sit in the middle of quarter steps: with factor 6.25 the first icon
                    // pixel reads source columns 0, 2, 3 and 5.
                    const int sx = box.x0 + static_cast<int>((x + (i + 0.5) / SHRINK_SAMPLES) * factor);
                    const int sy = box.y0 + static_cast<int>((y + (j + 0.5) / SHRINK_SAMPLES) * factor);
                    if (image.IsMask(sx, sy)) continue;
                    const Rgb c = image.Get(sx, sy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++opaque;
                }
            // Leaves the pixel transparent and avoids dividing by zero below.
            if (opaque == 0) continue;
            // Divides by the opaque samples only, so the mask colour doesn't tint the edges.
            // Coverage goes into the alpha instead: 4 of 16 samples give 255 * 4 / 16 = 63.
            const Rgb mean{static_cast<std::uint8_t>(r / opaque), static_cast<std::uint8_t>(g / opaque),
                           static_cast<std::uint8_t>(b / opaque)};
            PutPixel(rgba, size, left + x, top + y, mean, 255 * opaque / (SHRINK_SAMPLES * SHRINK_SAMPLES));
        }
    return rgba;
}

}  // namespace

bool DrawIcons(const ArtSet& art, const std::string& picture, const std::string& outDir, const std::string& name) {
    const Image* image = art.Find(picture);
    if (image == nullptr) {
        std::fprintf(stderr, "artc: no picture '%s' for the icons\n", picture.c_str());
        return false;
    }
    const Box box = OpaqueBox(*image);
    // Checking x is enough, since an opaque pixel sets both directions. It also keeps the longest
    // side above zero for the division below.
    if (box.x1 <= box.x0) {
        std::fprintf(stderr, "artc: picture '%s' is all mask colour\n", picture.c_str());
        return false;
    }
    const int longest = std::max(box.x1 - box.x0, box.y1 - box.y0);
    for (int size : ICON_SIZES) {
        // Whole multiples keep the pixels square and sharp. With a longest side of 30, size 24
        // gives 0 and is shrunk, 48 gives 1 and 64 gives 2.
        const int scale = size / longest;
        const auto rgba = scale >= 1 ? Enlarged(*image, box, size, scale) : Shrunk(*image, box, size);
        const std::filesystem::path folder =
            std::filesystem::path(outDir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        // Stops at the first icon that can't be saved; the smaller ones already written stay on
        // disk.
        if (!SavePngRgba((folder / (name + ".png")).string(), size, size, rgba)) return false;
    }
    return true;
}
