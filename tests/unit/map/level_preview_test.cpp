// The sampled read of a level's types for the Levels screen: it takes exactly the files the level
// reader takes (apart from those without cells to show), samples the cells the reader would give,
// and keeps the level's shape however long and thin it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "map/level_file.h"
#include "map/level_preview.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

// A size limit of 2^40 bytes, far above the files written here, so the size check decides nothing
// unless a test passes a smaller limit.
constexpr std::uint64_t ANY_SIZE = std::uint64_t{1} << 40;

// Gives the expected answer for the preview from the level reader itself. The && chain looks at
// width and height only after a successful load, and a level that loads with either below 1 counts
// as refused, because it has no cell to sample.
bool LoadsWithCells(const std::string& path, TileMap& level)
{
    LevelSpawnRecords actors;
    return level.AllocateLayers(1, 1, 1) && level.Load(path.c_str(), actors) && level.width >= 1 && level.height >= 1;
}

// Fills layer 0 so that neighbouring cells differ: one column on adds 3 modulo 5 and one row down
// adds 1. Cell (4, 2) holds 14 % 5 = 4, (5, 2) holds 2 and (4, 3) holds 0, so a sample taken one
// cell off shows up as a wrong type.
TinyLevelFile Patterned(std::int32_t width, std::int32_t height, std::int32_t layers)
{
    TinyLevelFile level(width, height, layers);
    for (std::int32_t column = 0; column < width; ++column) {
        for (std::int32_t row = 0; row < height; ++row) {
            level.SetCell(0, column, row, (column * 3 + row) % 5);
        }
    }
    return level;
}

class LevelPreviewTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessAllegro(); }
    ScratchDir scratch;
};

TEST_F(LevelPreviewTest, TakesWhatTheLevelReaderTakesAndSamplesTheSameCells)
{
    // Length of the unaltered file, so that whole - 1 loses exactly its last byte.
    const std::size_t whole = Patterned(30, 20, 3).Bytes().size();
    const struct {
        const char* what;
        std::function<void(TinyLevelFile&)> change;
        std::size_t keep;
    } cases[] = {
        {"a level", [](TinyLevelFile&) {}, whole},
        {"a level longer than its records", [](TinyLevelFile&) {}, whole},
        {"cut in the records", [](TinyLevelFile&) {}, whole - 1},
        {"cut in the cells", [](TinyLevelFile&) {}, 400},
        {"cut in the header", [](TinyLevelFile&) {}, 20},
        {"16-pixel cells", [](TinyLevelFile& level) { level.tileWidth = 16; }, whole},
        {"no layers", [](TinyLevelFile& level) { level.layerCount = 0; }, whole},
        {"no width", [](TinyLevelFile& level) { level.width = 0; }, whole},
        {"a negative height", [](TinyLevelFile& level) { level.height = -20; }, whole},
        {"more cells than any map holds", [](TinyLevelFile& level) { level.width = 1 << 20; }, whole},
        {"a size that overflows", [](TinyLevelFile& level) { level.width = level.height = 1 << 30; }, whole},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TinyLevelFile file = Patterned(30, 20, 3);
        test.change(file);
        std::vector<std::uint8_t> bytes = file.Bytes();
        if (std::string(test.what) == "a level longer than its records") {
            bytes.resize(bytes.size() + 100, 7);
        }
        bytes.resize(std::min(bytes.size(), test.keep));
        WriteFileBytes("level.map", bytes);
        TileMap level;
        // The table has no column for the expected result: both readers get the same file and must
        // agree, so a change in what the level reader accepts moves the expectation with it.
        const bool loads = LoadsWithCells("level.map", level);
        LevelPreview preview;
        ASSERT_EQ(ReadLevelPreview("level.map", ANY_SIZE, 128, 96, preview), loads);
        if (!loads) {
            continue;
        }
        EXPECT_EQ(preview.width, level.width);
        for (int y = 0; y < preview.pictureHeight; ++y) {
            for (int x = 0; x < preview.pictureWidth; ++x) {
                // Truncating division picks the cell. The 30 by 20 level becomes 128 by 85 pixels,
                // so x 4 gives 120 / 128 = 0, x 5 gives 150 / 128 = 1, and the last pixel (127,
                // 84) gives cell (29, 19), still inside the grid.
                ASSERT_EQ(preview.Type(x, y), level.GetType(x * level.width / preview.pictureWidth,
                                                            y * level.height / preview.pictureHeight))
                    << x << "," << y;
            }
        }
    }
}

TEST_F(LevelPreviewTest, RefusesWhatIsNoFileOrLargerThanAsked)
{
    LevelPreview preview;
    Patterned(30, 20, 3).WriteTo("level.map");
    std::filesystem::create_directory("folder.map");
    // The accepted case comes first, so each refusal below is down to the one argument that
    // changed.
    EXPECT_TRUE(ReadLevelPreview("level.map", ANY_SIZE, 128, 96, preview));
    EXPECT_FALSE(ReadLevelPreview("level.map", 1000, 128, 96, preview));
    EXPECT_FALSE(ReadLevelPreview("folder.map", ANY_SIZE, 128, 96, preview));
    EXPECT_FALSE(ReadLevelPreview("missing.map", ANY_SIZE, 128, 96, preview));
    EXPECT_FALSE(ReadLevelPreview("level.map", ANY_SIZE, 0, 96, preview));
}

TEST_F(LevelPreviewTest, KeepsTheLevelsShapeInTheBox)
{
    // The tighter side sets the scale and the other is rounded down, but not below 1. For 30 by 20
    // the width gives 20 * 128 / 30 = 85; for 400000 by 1 the height would come to 0 and is held
    // at 1.
    const struct {
        std::int32_t width;
        std::int32_t height;
        int pictureWidth;
        int pictureHeight;
    } cases[] = {
        {100, 100, 96, 96}, {200, 50, 128, 32}, {30, 20, 128, 85}, {400000, 1, 128, 1}, {1, 400000, 1, 96},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.width) + " x " + std::to_string(test.height));
        Patterned(test.width, test.height, 1).WriteTo("level.map");
        LevelPreview preview;
        ASSERT_TRUE(ReadLevelPreview("level.map", ANY_SIZE, 128, 96, preview));
        EXPECT_EQ(preview.pictureWidth, test.pictureWidth);
        EXPECT_EQ(preview.pictureHeight, test.pictureHeight);
        // Works out the Patterned value for the cell under the last pixel. Each division must
        // truncate before the * 3 and the sum: for 1 by 400000 the row is 95 * 400000 / 96 =
        // 395833, and 395833 % 5 = 3.
        EXPECT_EQ(preview.Type(preview.pictureWidth - 1, preview.pictureHeight - 1),
                  ((preview.pictureWidth - 1) * std::int64_t{test.width} / preview.pictureWidth * 3 +
                   (preview.pictureHeight - 1) * std::int64_t{test.height} / preview.pictureHeight) % 5);
    }
}

}  // namespace
