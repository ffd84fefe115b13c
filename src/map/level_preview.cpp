// A level file's tile types sampled for a small picture: the header checked as the level reader
// checks it, then only the sampled cells of the type layer, a column or a cell at a time.
#include "map/level_preview.h"

#include <algorithm>
#include <cstddef>

#include "map/level_file.h"
#include "map/level_records.h"
#include "map/level_source.h"
#include "map/tile_map.h"
#include "platform/files/byte_io.h"
#include "platform/files/untrusted_file.h"

namespace {

// A column up to this size is read whole; the sampled cells of a taller one one by one.
constexpr std::uint64_t WHOLE_COLUMN_BYTES = 64 * 1024;

// Where the level's bytes are read from: the file itself, or a Tiled map's bytes once converted.
class LevelBytes {
public:
    explicit LevelBytes(UntrustedFile* source) : file(source) {}
    explicit LevelBytes(const std::vector<std::uint8_t>* source) : bytes(source) {}

    std::uint64_t Size() const { return file != nullptr ? file->Size() : bytes->size(); }

    bool ReadAt(std::uint64_t offset, void* out, std::size_t count)
    {
        if (file != nullptr) {
            return file->ReadAt(offset, out, count);
        }
        if (offset > bytes->size() || count > bytes->size() - offset) {
            return false;
        }
        std::copy_n(bytes->data() + offset, count, static_cast<std::uint8_t*>(out));
        return true;
    }

private:
    UntrustedFile* file = nullptr;
    const std::vector<std::uint8_t>* bytes = nullptr;
};

struct Shape {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t layerCount = 0;
};

// The checks the level reader makes before it reads a cell, with the same answers.
bool ReadShape(LevelBytes& file, Shape& shape)
{
    std::uint8_t bytes[LEVEL_HEADER_SIZE];
    if (!file.ReadAt(0, bytes, sizeof bytes)) {
        return false;
    }
    ByteReader reader(bytes, sizeof bytes);
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    reader.ReadI32(shape.width);
    reader.ReadI32(shape.height);
    reader.ReadI32(shape.layerCount);
    reader.ReadI32(tileWidth);
    reader.ReadI32(tileHeight);
    std::size_t promised = 0;
    std::size_t cells = 0;
    return tileWidth == TILE_SIZE && tileHeight == TILE_SIZE &&
           LevelFileSize(shape.layerCount, shape.width, shape.height, promised) &&
           LevelCellCount(shape.layerCount, shape.width, shape.height, cells) &&
           cells <= static_cast<std::uint64_t>(MAX_GRID_CELLS) && file.Size() >= promised;
}

std::int32_t CellAt(const std::uint8_t* bytes)
{
    ByteReader reader(bytes, CELL_SIZE);
    std::int32_t code = 0;
    reader.ReadI32(code);
    return code;
}

// Fills one column of the picture from level column `column` of the type layer.
bool SampleColumn(LevelBytes& file, const Shape& shape, std::int64_t column, int x, std::vector<std::uint8_t>& cells,
                  LevelPreview& preview)
{
    const std::uint64_t columnStart =
        LEVEL_HEADER_SIZE + CELL_SIZE * static_cast<std::uint64_t>(column) * static_cast<std::uint64_t>(shape.height);
    const std::uint64_t columnBytes = CELL_SIZE * static_cast<std::uint64_t>(shape.height);
    const bool whole = columnBytes <= WHOLE_COLUMN_BYTES;
    if (whole) {
        cells.resize(static_cast<std::size_t>(columnBytes));
        if (!file.ReadAt(columnStart, cells.data(), cells.size())) {
            return false;
        }
    }
    for (int y = 0; y < preview.pictureHeight; ++y) {
        const std::int64_t row = std::int64_t{y} * shape.height / preview.pictureHeight;
        std::uint8_t one[CELL_SIZE];
        const std::uint8_t* cell = one;
        if (whole) {
            cell = cells.data() + CELL_SIZE * static_cast<std::size_t>(row);
        } else if (!file.ReadAt(columnStart + CELL_SIZE * static_cast<std::uint64_t>(row), one, sizeof one)) {
            return false;
        }
        preview.types[static_cast<std::size_t>(y) * preview.pictureWidth + x] = CellAt(cell);
    }
    return true;
}

}  // namespace

bool ReadLevelPreview(const char* path, std::uint64_t maxBytes, int boxWidth, int boxHeight, LevelPreview& preview)
{
    preview = LevelPreview();
    if (path == nullptr || boxWidth < 1 || boxHeight < 1) {
        return false;
    }
    UntrustedFile opened;
    std::vector<std::uint8_t> converted;
    LevelBytes file(&opened);
    if (IsTmxPath(path)) {
        // A Tiled map holds no cell at a known place: it is read whole and converted first.
        TmxReport report;
        if (!ReadAnyLevelBytes(path, converted, report) || converted.size() > maxBytes) {
            return false;
        }
        file = LevelBytes(&converted);
    } else if (!opened.Open(path, std::min(maxBytes, LEVEL_FILE_MAX_BYTES))) {
        return false;
    }
    Shape shape;
    if (!ReadShape(file, shape) || shape.width < 1 || shape.height < 1) {
        return false;
    }
    // The whole map squeezed into the box with its own shape; in 64 bits, for a level of 400 000
    // cells by one times the box's sides does not fit in 32.
    const std::int64_t scaleOver =
        std::max(std::int64_t{shape.width} * boxHeight, std::int64_t{shape.height} * boxWidth);
    const std::int64_t box = std::int64_t{boxWidth} * boxHeight;
    preview.width = shape.width;
    preview.height = shape.height;
    preview.pictureWidth = static_cast<int>(std::max<std::int64_t>(1, shape.width * box / scaleOver));
    preview.pictureHeight = static_cast<int>(std::max<std::int64_t>(1, shape.height * box / scaleOver));
    preview.types.assign(static_cast<std::size_t>(preview.pictureWidth) * preview.pictureHeight, TILE_EMPTY);
    if (shape.layerCount < 1) {
        // A level without a grid is all empty, as the map answers outside its grid.
        return true;
    }
    std::vector<std::uint8_t> cells;
    std::int64_t previousColumn = -1;
    for (int x = 0; x < preview.pictureWidth; ++x) {
        const std::int64_t column = std::int64_t{x} * shape.width / preview.pictureWidth;
        if (column == previousColumn) {
            // A level narrower than the picture: the pixel column repeats the last one.
            for (int y = 0; y < preview.pictureHeight; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * preview.pictureWidth + x;
                preview.types[at] = preview.types[at - 1];
            }
            continue;
        }
        previousColumn = column;
        if (!SampleColumn(file, shape, column, x, cells, preview)) {
            preview = LevelPreview();
            return false;
        }
    }
    return true;
}
