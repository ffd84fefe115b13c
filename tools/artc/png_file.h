// A PNG writer for pictures with an alpha channel (the desktop icons), compressed with zlib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height RGBA pixels (4 bytes each, rows top to bottom) as an 8-bit RGBA PNG.
// The same pixels always give the same bytes: a fixed compression level and no time stamp.
// False with a message on a write error.
bool SavePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
