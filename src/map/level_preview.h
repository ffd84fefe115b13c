// A level file's tile types sampled for a small picture, read without holding the level: the
// header is checked as the level reader checks it, then only the cells the picture shows are read.
#pragma once

#include <cstdint>
#include <vector>

struct LevelPreview {
    // The level's size in cells.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The part of the picture the level fills with its own shape, at least a pixel each way.
    int pictureWidth = 0;
    int pictureHeight = 0;
    // The type under each pixel of that part, row by row.
    std::vector<std::int32_t> types;

    std::int32_t Type(int x, int y) const { return types[static_cast<std::size_t>(y) * pictureWidth + x]; }
};

// The level squeezed into a box of boxWidth x boxHeight pixels. False for a file the level reader
// would refuse, one without cells to show (no width or height), and one larger than maxBytes.
bool ReadLevelPreview(const char* path, std::uint64_t maxBytes, int boxWidth, int boxHeight, LevelPreview& preview);
