// A plain RGB picture with the magenta mask colour as transparency, and its BMP output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// Allegro's mask colour in true-colour pictures: drawn masked, these pixels stay transparent.
constexpr Rgb MASK_RGB{255, 0, 255};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = MASK_RGB);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb Get(int x, int y) const { return pixels[Index(x, y)]; }
    bool IsMask(int x, int y) const { return !Inside(x, y) || Get(x, y) == MASK_RGB; }
    void Set(int x, int y, Rgb c) {
        if (Inside(x, y)) pixels[Index(x, y)] = c;
    }
    void Fill(Rgb c);
    void FillRect(int x, int y, int w, int h, Rgb c);
    // Draws every non-mask pixel of src at (x, y), each as a scale-by-scale block.
    void Draw(const Image& src, int x, int y, int scale = 1, bool flipX = false);
    Image FlippedX() const;
    Image FlippedY() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

// Writes a 24-bit BMP through Allegro; false (with a message on stderr) on failure.
bool SaveBmp(const Image& image, const std::string& path);
// A font grid as an 8-bit BMP that the dat tool grabs as a one-colour font.
bool SaveFontGridBmp(const Image& image, const std::string& path);
// Reads a picture through Allegro (any format load_bitmap knows).
bool LoadPicture(const std::string& path, Image& out);
