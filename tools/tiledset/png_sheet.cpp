// Tile sheets as PNG: RGBA rows, zlib-compressed, the magenta mask colour as full transparency.
#include "png_sheet.h"

#include <allegro.h>
#include <zlib.h>

#include <cstdio>

#include "map/tile_map.h"
#include "output_file.h"

namespace {

// Most significant byte first, the order PNG uses for its integers: 256 goes out as 0, 0, 1, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

// Appends one PNG chunk: length, four-letter type, data, checksum. `type` must hold at least four
// characters, since exactly four are copied.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is out: the length counts the data alone, while the checksum covers
    // type and data but not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

int Sheet::Width() const
{
    return columns * TILE_SIZE;
}

int Sheet::Height() const
{
    return rows * TILE_SIZE;
}

Sheet SheetFor(int count)
{
    Sheet sheet;
    // 5 tiles give 5 columns, 12 give 12 and 16 give 8, so no row ends in cells that the count
    // does not cover.
    sheet.columns = count <= SHEET_COLUMNS || count % SHEET_COLUMNS != 0 ? count : SHEET_COLUMNS;
    // No tiles means no columns, which would otherwise be a division by zero. 16 tiles in 8
    // columns give (16 + 7) / 8 = 2 rows.
    sheet.rows = sheet.columns == 0 ? 0 : (count + sheet.columns - 1) / sheet.columns;
    return sheet;
}

// The sheet must have a cell for each entry of `pictures`, null ones included, because the pixel
// offsets below are not checked against the buffer.
bool WriteSheetPng(const std::string& path, const Sheet& sheet, const std::vector<BITMAP*>& pictures)
{
    const int width = sheet.Width();
    const int height = sheet.Height();
    // Each row starts with its filter byte (0, none); the pixels stay clear where no picture is.
    const std::size_t rowBytes = 1 + 4 * static_cast<std::size_t>(width);
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height), 0);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        BITMAP* picture = pictures[i];
        if (picture == nullptr) {
            continue;
        }
        // In 8 columns, picture 10 lands in column 2, row 1: left 64, top 32.
        const int left = static_cast<int>(i % static_cast<std::size_t>(sheet.columns)) * TILE_SIZE;
        const int top = static_cast<int>(i / static_cast<std::size_t>(sheet.columns)) * TILE_SIZE;
        // A smaller picture leaves the rest of its cell clear; a larger one is cut at the cell's
        // edge, so it never spills into its neighbour.
        for (int y = 0; y < TILE_SIZE && y < picture->h; ++y) {
            for (int x = 0; x < TILE_SIZE && x < picture->w; ++x) {
                const int colour = getpixel(picture, x, y);
                const int r = getr(colour);
                const int g = getg(colour);
                const int b = getb(colour);
                const bool mask = r == 255 && g == 0 && b == 255;
                // The 1 steps over the row's filter byte, then each pixel takes four bytes.
                std::uint8_t* pixel = &raw[static_cast<std::size_t>(top + y) * rowBytes + 1 +
                                           4 * static_cast<std::size_t>(left + x)];
                pixel[0] = mask ? 0 : static_cast<std::uint8_t>(r);
                pixel[1] = mask ? 0 : static_cast<std::uint8_t>(g);
                pixel[2] = mask ? 0 : static_cast<std::uint8_t>(b);
                pixel[3] = mask ? 0 : 255;
            }
        }
    }
    // The upper bound for the packed data; compress2 replaces it with the size really used, to
    // which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
        std::fprintf(stderr, "tiledset: cannot compress %s\n", path.c_str());
        return false;
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no filter set, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    // The empty closing chunk, which has to come last.
    PutChunk(png, "IEND", {});
    return WriteOutputFile("tiledset", path, png);
}
