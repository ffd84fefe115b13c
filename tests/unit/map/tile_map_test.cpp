// The tile map model: grid allocation and its refusals, cell setters and the collision query,
// the camera's limits, and the tile set's picture look-up.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/files/sha256.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::int32_t INT32_MAXIMUM = std::numeric_limits<std::int32_t>::max();

// Gives each test its own map of three 100 x 100 layers filled with 0, so a test may free, refill
// or reallocate it freely. Many expected numbers below rest on that size.
class TileMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartHeadlessAllegro(); }

    void SetUp() override
    {
        ASSERT_TRUE(map.AllocateLayers(3, 100, 100));
        ASSERT_TRUE(map.Fill(0));
    }

    TileMap map;
};

// Uses no fixture, because SetUp would already have allocated a grid. Asking a map without a grid
// for a type answers TILE_EMPTY instead of indexing an empty vector.
TEST(TileMapConstruction, StartsEmptyWithThirtyTwoPixelCells)
{
    const TileMap fresh;
    EXPECT_EQ(fresh.width, 0);
    EXPECT_EQ(fresh.height, 0);
    EXPECT_EQ(fresh.layerCount, 0);
    EXPECT_EQ(fresh.tileWidth, 32);
    EXPECT_EQ(fresh.tileHeight, 32);
    EXPECT_FALSE(fresh.HasLayers());
    EXPECT_FALSE(fresh.tileSet.IsLoaded());
    EXPECT_EQ(fresh.camera.GetPosition(), std::make_pair(0, 0));
    EXPECT_EQ(fresh.GetType(0, 0), TILE_EMPTY);
}

// 3 * 100 * 100 cells make 30000. With 20 x 15 cells of 32 pixels on screen, the camera limits are
// the cells that do not fit, in pixels: (100 - 20) * 32 = 2560 across and (100 - 15) * 32 = 2720
// down.
TEST_F(TileMapTest, AllocationSetsSizesAndCameraLimits)
{
    EXPECT_EQ(map.width, 100);
    EXPECT_EQ(map.height, 100);
    EXPECT_EQ(map.layerCount, 3);
    EXPECT_EQ(map.layers.size(), 30000u);
    EXPECT_EQ(map.screenTilesX, 20);
    EXPECT_EQ(map.screenTilesY, 15);
    EXPECT_EQ(map.camera.maxX, 2560);
    EXPECT_EQ(map.camera.maxY, 2720);
}

struct BadSize {
    std::int32_t layerCount;
    std::int32_t width;
    std::int32_t height;
};

TEST_F(TileMapTest, RefusedAllocationLeavesNoGridAndKeepsTheOldSizes)
{
    // The last four cases have positive sizes, so a sign check does not catch them. 65536 * 65536
    // = 2^32 and 2^20 * 2^20 = 2^40 both wrap to 0 in 32 bits. 2 * 2^23 * 2 = 2^25 does fit, so
    // refusing it takes a limit on the total number of cells.
    const BadSize cases[] = {
        {0, 100, 100},
        {3, 0, 100},
        {3, 100, -1},
        {-3, 100, 100},
        {INT32_MAXIMUM, INT32_MAXIMUM, INT32_MAXIMUM},  // overflows even 64 bits multiplied naively
        {1, 65536, 65536},                               // 2^32 cells
        {2, 1 << 23, 2},                                 // fits the width, not the total
        {1 << 20, 1, 1 << 20},
    };
    for (const BadSize& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layerCount << " x " << c.width << " x " << c.height);
        // Allocates a good grid before each bad request, so that the refusal is seen to release a
        // grid that was held.
        ASSERT_TRUE(map.AllocateLayers(3, 100, 100));
        EXPECT_FALSE(map.AllocateLayers(c.layerCount, c.width, c.height));
        EXPECT_FALSE(map.HasLayers());
        EXPECT_TRUE(map.layers.empty());
        // The sizes still say 100 x 100 although no cells exist, so code that reaches into the
        // grid must ask HasLayers and not rely on width and height. Cell (0, 0) is inside the old
        // sizes, yet both setters below refuse it.
        EXPECT_EQ(map.width, 100);
        EXPECT_EQ(map.height, 100);
        EXPECT_EQ(map.layerCount, 3);
        EXPECT_FALSE(map.Fill(0));
        EXPECT_FALSE(map.SetType(0, 0, TILE_SOLID));
        EXPECT_FALSE(map.SetTile(1, 0, 0, 5));
        EXPECT_EQ(map.GetType(0, 0), TILE_EMPTY);
        EXPECT_EQ(map.GetCode(1, 0, 0), 0);
        EXPECT_FALSE(map.FreeLayers());
    }
}

// The new limits are 640 and 480, well below the position of 2000, which reallocation does not
// clamp. Code that resizes the map has to place the camera itself if it needs a position inside
// the new grid.
TEST_F(TileMapTest, ReallocationReplacesTheGridAndKeepsTheCameraPosition)
{
    map.camera.SetPosition(2000, 2000);
    ASSERT_TRUE(map.AllocateLayers(2, 40, 30));
    EXPECT_EQ(map.layers.size(), 2400u);
    EXPECT_EQ(map.camera.maxX, (40 - 20) * 32);
    EXPECT_EQ(map.camera.maxY, (30 - 15) * 32);
    // Past the new limits until next moved or set.
    EXPECT_EQ(map.camera.GetPosition(), std::make_pair(2000, 2000));
}

TEST_F(TileMapTest, ScreenSizedMapPinsTheCameraAtZero)
{
    ASSERT_TRUE(map.AllocateLayers(3, 20, 15));
    EXPECT_EQ(map.camera.maxX, 0);
    EXPECT_EQ(map.camera.maxY, 0);
    // SetPosition refuses a coordinate equal to the limit, so with limits of 0 even (0, 0) is
    // turned down.
    EXPECT_FALSE(map.camera.SetPosition(0, 0));
    // The result says that the request was valid, not that the camera moved: 0 + 10 is clamped
    // back to 0 and still counts as accepted.
    EXPECT_TRUE(map.Scroll(SCROLL_RIGHT, 10));
    EXPECT_TRUE(map.Scroll(SCROLL_DOWN, 10));
    EXPECT_EQ(map.camera.GetPosition(), std::make_pair(0, 0));
}

// Ten columns are fewer than the 20 on screen, so the horizontal limit would be (10 - 20) * 32 =
// -320. The allocation still succeeds, and the limits of the 100 x 100 grid stay.
TEST_F(TileMapTest, MapSmallerThanTheScreenKeepsTheOldLimits)
{
    ASSERT_TRUE(map.AllocateLayers(3, 10, 100));
    EXPECT_EQ(map.camera.maxX, 2560);
    EXPECT_EQ(map.camera.maxY, 2720);
}

// A cell sits at (layer * width + column) * height + row. Layer 2, column 5, row 7 is (200 + 5) *
// 100 + 7 = 20507, while column 7, row 5 is 20705.
TEST_F(TileMapTest, GridIsColumnMajorInsideEachLayer)
{
    ASSERT_TRUE(map.SetTile(2, 5, 7, 42));
    ASSERT_TRUE(map.SetType(99, 0, TILE_EXIT));
    EXPECT_EQ(map.layers[(2 * 100 + 5) * 100 + 7], 42);
    EXPECT_EQ(map.layers[(0 * 100 + 99) * 100 + 0], TILE_EXIT);
    EXPECT_EQ(map.GetCode(2, 5, 7), 42);
    EXPECT_EQ(map.GetCode(2, 7, 5), 0);
    EXPECT_EQ(map.GetType(99, 0), TILE_EXIT);
}

// Solid cells everywhere make a stray read show. Row 100 of column 0 would be index 100, which is
// column 1, row 0, and column 100 would be the first cell of layer 1, so a check on the vector's
// size alone would let both through.
TEST_F(TileMapTest, GetTypeOutsideTheMapIsEmpty)
{
    ASSERT_TRUE(map.Fill(TILE_SOLID));
    const std::pair<std::int32_t, std::int32_t> outside[] = {
        {-1, 0}, {0, -1}, {100, 0}, {0, 100}, {INT32_MAXIMUM, 0}, {std::numeric_limits<std::int32_t>::min(), 5}};
    for (const auto& [column, row] : outside) {
        EXPECT_EQ(map.GetType(column, row), TILE_EMPTY) << column << "," << row;
    }
    EXPECT_EQ(map.GetType(99, 99), TILE_SOLID);
    EXPECT_EQ(map.GetType(0, 0), TILE_SOLID);
}

// Shared by the SetTile and SetType tests. SetType takes no layer, so its cases leave that field
// at 0.
struct CellWrite {
    std::int32_t layer;
    std::int32_t column;
    std::int32_t row;
    std::int32_t code;
    bool accepted;
};

// Layer 0 holds the types and is refused here. Some bad coordinates would still land inside the
// vector: layer 1, column 100, row 4 computes to 20004, which is in layer 2, so column and row
// need checks of their own.
TEST_F(TileMapTest, SetTileWritesOnlyPictureLayersInsideTheMap)
{
    const CellWrite cases[] = {
        {1, 0, 0, 5, true},      {2, 99, 99, 45, true},   {1, 3, 4, 0, true},
        {0, 3, 4, 5, false},     {3, 3, 4, 5, false},     {-1, 3, 4, 5, false},
        {1, -1, 4, 5, false},    {1, 100, 4, 5, false},   {1, 3, -1, 5, false},
        {1, 3, 100, 5, false},   {1, 3, 4, -1, false},
    };
    for (const CellWrite& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layer << "," << c.column << "," << c.row << " <- " << c.code);
        ASSERT_TRUE(map.Fill(9));
        const std::vector<std::int32_t> before = map.layers;
        EXPECT_EQ(map.SetTile(c.layer, c.column, c.row, c.code), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(map.GetCode(c.layer, c.column, c.row), c.code);
            std::vector<std::int32_t> expected = before;
            expected[static_cast<std::size_t>((c.layer * 100 + c.column) * 100 + c.row)] = c.code;
            EXPECT_EQ(map.layers, expected);
        } else {
            EXPECT_EQ(map.layers, before);
        }
    }
}

TEST_F(TileMapTest, SetTypeWritesOnlyTheTypeLayerInsideTheMap)
{
    const CellWrite cases[] = {
        {0, 0, 0, TILE_SOLID, true}, {0, 99, 99, TILE_EXIT, true}, {0, 4, 4, 7, true},
        {0, 4, 4, TILE_EMPTY, true}, {0, -1, 0, 1, false},          {0, 100, 0, 1, false},
        {0, 0, -1, 1, false},        {0, 0, 100, 1, false},         {0, 4, 4, -1, false},
    };
    for (const CellWrite& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " <- " << c.code);
        ASSERT_TRUE(map.Fill(9));
        const std::vector<std::int32_t> before = map.layers;
        EXPECT_EQ(map.SetType(c.column, c.row, c.code), c.accepted);
        if (c.accepted) {
            std::vector<std::int32_t> expected = before;
            expected[static_cast<std::size_t>(c.column * 100 + c.row)] = c.code;
            EXPECT_EQ(map.layers, expected);
            EXPECT_EQ(map.GetType(c.column, c.row), c.code);
        } else {
            EXPECT_EQ(map.layers, before);
        }
    }
}

TEST_F(TileMapTest, FillSetsEveryCellOfEveryLayerAndRefusesNegativeCodes)
{
    ASSERT_TRUE(map.Fill(7));
    EXPECT_EQ(map.layers, std::vector<std::int32_t>(30000, 7));
    EXPECT_FALSE(map.Fill(-1));
    EXPECT_EQ(map.layers, std::vector<std::int32_t>(30000, 7));
}

TEST_F(TileMapTest, FreeLayersReleasesOnceThenReportsNothingToRelease)
{
    EXPECT_TRUE(map.FreeLayers());
    EXPECT_FALSE(map.HasLayers());
    // A capacity of 0 means the memory itself was given back. A plain clear() would empty the
    // vector and keep its storage.
    EXPECT_EQ(map.layers.capacity(), 0u);
    EXPECT_FALSE(map.FreeLayers());
    EXPECT_EQ(map.GetType(0, 0), TILE_EMPTY);
}

TEST_F(TileMapTest, ComputeScreenTilesDividesByTheCellSize)
{
    map.ComputeScreenTiles(640, 480);
    EXPECT_EQ(map.screenTilesX, 20);
    EXPECT_EQ(map.screenTilesY, 15);
    map.ComputeScreenTiles(650, 470);
    EXPECT_EQ(map.screenTilesX, 20);
    EXPECT_EQ(map.screenTilesY, 14);
    // A zero cell size from a broken level file must not divide by zero.
    map.tileWidth = 0;
    map.tileHeight = 0;
    map.ComputeScreenTiles(640, 480);
    EXPECT_EQ(map.screenTilesX, 0);
    EXPECT_EQ(map.screenTilesY, 0);
}

// A refused pair stores neither value, so the good half of it is not kept. Zero is valid, as a map
// of exactly the screen's size needs it.
TEST(CameraTest, SetLimitsRefusesNegativeLimitsWhole)
{
    Camera camera;
    EXPECT_TRUE(camera.SetLimits(2560, 2720));
    EXPECT_FALSE(camera.SetLimits(-1, 100));
    EXPECT_FALSE(camera.SetLimits(100, -1));
    EXPECT_EQ(camera.maxX, 2560);
    EXPECT_EQ(camera.maxY, 2720);
    EXPECT_TRUE(camera.SetLimits(0, 0));
}

struct PositionCase {
    std::int32_t x;
    std::int32_t y;
    bool accepted;
    std::int32_t expectX;
    std::int32_t expectY;
};

// The limit is exclusive here: 2559 is taken and 2560 refused, though Move may stop on 2560
// itself. A negative coordinate becomes 0, but not when the other one is refused: (5000, -5)
// changes nothing.
TEST(CameraTest, SetPositionRaisesNegativesAndRefusesLimitsWhole)
{
    const PositionCase cases[] = {
        {-50, 10, true, 0, 10},        {-5, -5, true, 0, 0},          {2559, 2719, true, 2559, 2719},
        {2560, 10, false, 100, 200},   {10, 2720, false, 100, 200},   {5000, -5, false, 100, 200},
        {INT32_MAXIMUM, 0, false, 100, 200},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Camera camera;
        ASSERT_TRUE(camera.SetLimits(2560, 2720));
        ASSERT_TRUE(camera.SetPosition(100, 200));
        EXPECT_EQ(camera.SetPosition(c.x, c.y), c.accepted);
        EXPECT_EQ(camera.GetPosition(), std::make_pair(c.expectX, c.expectY));
    }
}

struct MoveCase {
    std::int32_t startX;
    std::int32_t startY;
    std::int32_t direction;
    std::int32_t pixels;
    bool accepted;
    std::int32_t expectX;
    std::int32_t expectY;
};

TEST(CameraTest, MoveClampsToTheLimitsAndRefusesBadRequests)
{
    // Steps past an edge are cut to it and accepted: 2558 + 6 = 2564 becomes 2560, and 3 - 6
    // becomes 0. A step of INT32_MAXIMUM must stop at the edge too, so the sum cannot be allowed
    // to overflow 32 bits. Refused requests leave the position alone.
    const MoveCase cases[] = {
        {2558, 10, SCROLL_RIGHT, 6, true, 2560, 10},
        {100, 10, SCROLL_RIGHT, 6, true, 106, 10},
        {100, 10, SCROLL_LEFT, 6, true, 94, 10},
        {3, 10, SCROLL_LEFT, 6, true, 0, 10},
        {100, 4, SCROLL_UP, 6, true, 100, 0},
        {100, 2718, SCROLL_DOWN, 6, true, 100, 2720},
        {100, 10, SCROLL_DOWN, 6, true, 100, 16},
        {100, 10, SCROLL_RIGHT, INT32_MAXIMUM, true, 2560, 10},
        {100, 10, SCROLL_UP, INT32_MAXIMUM, true, 100, 0},
        {100, 10, SCROLL_LEFT, 0, false, 100, 10},
        {100, 10, SCROLL_RIGHT, -6, false, 100, 10},
        {100, 10, 4, 6, false, 100, 10},
        {100, 10, -1, 6, false, 100, 10},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.startX << "," << c.startY << " dir " << c.direction
                                        << " by " << c.pixels);
        Camera camera;
        ASSERT_TRUE(camera.SetLimits(2560, 2720));
        camera.x = c.startX;
        camera.y = c.startY;
        EXPECT_EQ(camera.Move(c.direction, c.pixels), c.accepted);
        EXPECT_EQ(camera.GetPosition(), std::make_pair(c.expectX, c.expectY));
    }
}

TEST_F(TileMapTest, ScrollMovesTheMapsCamera)
{
    EXPECT_TRUE(map.Scroll(SCROLL_RIGHT, 40));
    EXPECT_TRUE(map.Scroll(SCROLL_DOWN, 8));
    EXPECT_FALSE(map.Scroll(SCROLL_UP, 0));
    EXPECT_EQ(map.camera.GetPosition(), std::make_pair(40, 8));
}

// A datafile built in memory: the tile set only reads the object array.
class HandMadeDatafile {
public:
    // Builds one object per entry of types, in order. The caller supplies the DAT_END entry and
    // must have started Allegro before asking for bitmaps.
    explicit HandMadeDatafile(const std::vector<std::int32_t>& types)
    {
        for (std::int32_t type : types) {
            void* dat = nullptr;
            if (type == DAT_BITMAP) {
                bitmaps.push_back(create_bitmap(32, 32));
                dat = bitmaps.back();
            } else if (type != DAT_END) {
                // Not null, so that handing out this object as a picture would show up as a wrong
                // answer.
                dat = &payload;
            }
            objects.push_back(DATAFILE{dat, type, 0, nullptr});
        }
    }
    ~HandMadeDatafile()
    {
        for (BITMAP* bitmap : bitmaps) {
            destroy_bitmap(bitmap);
        }
    }
    // A copy would hold the same bitmap pointers and destroy them a second time.
    HandMadeDatafile(const HandMadeDatafile&) = delete;
    HandMadeDatafile& operator=(const HandMadeDatafile&) = delete;

    // Points into the vector's storage, so it is good for as long as this object lives.
    DATAFILE* Objects() { return objects.data(); }

private:
    std::vector<BITMAP*> bitmaps;
    std::vector<DATAFILE> objects;
    int payload = 0;
};

TEST(TileSetTest, GetBitmapAnswersOnlyForBitmapsInsideTheCapacity)
{
    StartHeadlessAllegro();
    // Entry 100 is a real bitmap ahead of the end marker, so its refusal below comes from the
    // capacity and not from the marker.
    std::vector<std::int32_t> types(101, DAT_BITMAP);
    types.push_back(DAT_END);
    HandMadeDatafile file(types);
    TileSet set;
    set.datafile = file.Objects();
    set.capacity = 100;
    EXPECT_EQ(set.GetBitmap(99), file.Objects()[99].dat);
    EXPECT_EQ(set.GetBitmap(0), file.Objects()[0].dat);
    EXPECT_EQ(set.GetBitmap(100), nullptr);
    EXPECT_EQ(set.GetBitmap(-1), nullptr);
    set.datafile = nullptr;
    EXPECT_EQ(set.GetBitmap(1), nullptr);
}

TEST(TileSetTest, GetBitmapNeverReadsPastTheEndMarkerOrReturnsOtherObjects)
{
    StartHeadlessAllegro();
    // The bitmap after the end marker stands for memory that is not part of the datafile.
    HandMadeDatafile file({DAT_BITMAP, DAT_BITMAP, DAT_DATA, DAT_FONT, DAT_END, DAT_BITMAP});
    TileSet set;
    set.datafile = file.Objects();
    // The capacity is far larger than the six entries here, so the look-up cannot go by it alone:
    // it has to stop at the marker at index 4 before touching index 5 or 99.
    set.capacity = 100;
    EXPECT_NE(set.GetBitmap(1), nullptr);
    EXPECT_EQ(set.GetBitmap(2), nullptr);
    EXPECT_EQ(set.GetBitmap(3), nullptr);
    EXPECT_EQ(set.GetBitmap(4), nullptr);
    EXPECT_EQ(set.GetBitmap(5), nullptr);
    EXPECT_EQ(set.GetBitmap(99), nullptr);
    set.datafile = nullptr;
}

// Packs 46 32x32 pictures (codes 0 to 45) into a real datafile with the library's own tool, at
// levels/tiles.dat below `dir`, with the sums line the game checks it against in `dir`.
std::string MakeTileDatafile(const std::string& dir)
{
    BITMAP* picture = create_bitmap(32, 32);
    clear_to_color(picture, makecol(200, 100, 0));
    std::string sources;
    for (int i = 0; i <= 45; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "/%02d_t.bmp", i);
        save_bitmap((dir + name).c_str(), picture, nullptr);
        sources += " " + dir + name;
    }
    destroy_bitmap(picture);
    mkdir((dir + "/levels").c_str(), 0700);
    const std::string path = dir + "/levels/tiles.dat";
    // When the tool is absent or fails, the empty path tells the caller to skip the rest of its
    // test.
    if (std::system(("dat " + path + " -bpp 32 -t BMP -a" + sources + " >/dev/null 2>&1").c_str()) != 0) {
        return std::string();
    }
    std::string digest;
    struct stat status {};
    if (!Sha256OfFile(path.c_str(), digest) || stat(path.c_str(), &status) != 0) {
        return std::string();
    }
    std::FILE* sums = std::fopen((dir + "/datafiles.sums").c_str(), "w");
    // The line holds the path relative to `dir`, the size in bytes and the digest, both taken from
    // the finished file.
    std::fprintf(sums, "levels/tiles.dat %lld %s\n", static_cast<long long>(status.st_size), digest.c_str());
    std::fclose(sums);
    return path;
}

TEST(TileSetTest, LoadAndUnloadThroughTheMap)
{
    StartHeadlessAllegro();
    TileMap map;
    EXPECT_FALSE(map.LoadTiles(nullptr));
    EXPECT_FALSE(map.LoadTiles(""));
    EXPECT_FALSE(map.LoadTiles("no//such//tiles.dat"));
    EXPECT_FALSE(map.tileSet.IsLoaded());
    EXPECT_FALSE(map.UnloadTiles());

    const TempFolder folder("tiles");
    const std::string path = MakeTileDatafile(folder.Path());
    if (path.empty()) {
        GTEST_SKIP() << "Allegro's dat tool is not available";
    }
    ASSERT_TRUE(map.LoadTiles(path.c_str()));
    // The capacity is 100 although the file holds 46 pictures, so it bounds the codes and does not
    // count the pictures.
    EXPECT_EQ(map.tileSet.capacity, 100);
    // Belongs to the loaded datafile, so it must not be used after the next LoadTiles replaces
    // that.
    BITMAP* second = map.tileSet.GetBitmap(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->w, 32);
    // Loading again replaces the held datafile instead of leaking it.
    ASSERT_TRUE(map.LoadTiles(path.c_str()));
    EXPECT_NE(map.tileSet.GetBitmap(0), nullptr);
    // A failed load after a good one leaves nothing held.
    EXPECT_FALSE(map.LoadTiles("no//such//tiles.dat"));
    EXPECT_FALSE(map.tileSet.IsLoaded());
    ASSERT_TRUE(map.LoadTiles(path.c_str()));
    EXPECT_TRUE(map.UnloadTiles());
    EXPECT_FALSE(map.tileSet.IsLoaded());
    EXPECT_FALSE(map.UnloadTiles());
}

}  // namespace
