// The art compiler's PNG writer: its files decode, by a reader not ours (ImageMagick's), to the
// pixels written, and are compressed; the desktop icons the build draws stay small.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/tiny_level.h"

// The writer is a build tool's, not part of the game library: compile it in here.
#include "../../../tools/artc/png_file.cpp"

namespace {

// What a command prints, bytes as they come.
std::vector<std::uint8_t> Output(const std::string& command)
{
    std::vector<std::uint8_t> bytes;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return bytes;
    }
    std::uint8_t chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    pclose(pipe);
    return bytes;
}

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Squares of 8 by 8 pixels, no two alike: see-through, half and fully opaque, as icons have.
std::vector<std::uint8_t> Squares(int width, int height)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int square = (y / 8) * (width / 8) + x / 8;
            const int alpha = square % 3 == 0 ? 0 : square % 3 == 1 ? 128 : 255;
            const bool seeThrough = alpha == 0;
            rgba.push_back(static_cast<std::uint8_t>(seeThrough ? 0 : square * 37));
            rgba.push_back(static_cast<std::uint8_t>(seeThrough ? 0 : 255 - square * 11));
            rgba.push_back(static_cast<std::uint8_t>(seeThrough ? 0 : square * 5 + x));
            rgba.push_back(static_cast<std::uint8_t>(alpha));
        }
    }
    return rgba;
}

TEST(PngWriter, FileDecodesToThePixelsWrittenAndIsCompressed)
{
    ScratchDir scratch;
    // Wider than high, so that a swapped width and height shows.
    constexpr int WIDTH = 96;
    constexpr int HEIGHT = 64;
    const std::vector<std::uint8_t> rgba = Squares(WIDTH, HEIGHT);
    ASSERT_TRUE(SavePngRgba("squares.png", WIDTH, HEIGHT, rgba));

    EXPECT_EQ(Text(Output("identify -format '%w %h %[channels]' squares.png 2>&1")), "96 64 srgba");
    EXPECT_EQ(Output("convert squares.png -depth 8 rgba:- 2>/dev/null"), rgba);
    // Stored blocks would take more than the pixels themselves.
    EXPECT_LT(ReadFileBytes("squares.png").size(), rgba.size() / 8);
}

TEST(PngWriter, BuiltIconsAreSmallSquaresOfTheirFoldersSize)
{
    int icons = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("gen/icons")) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        ++icons;
        const std::string size = entry.path().parent_path().parent_path().filename().string();  // e.g. 48x48
        const std::string path = entry.path().string();
        EXPECT_LT(entry.file_size(), 16u * 1024) << path;
        EXPECT_EQ(Text(Output("identify -format '%wx%h' '" + path + "' 2>&1")), size) << path;
    }
    EXPECT_GT(icons, 0);
}

}  // namespace
