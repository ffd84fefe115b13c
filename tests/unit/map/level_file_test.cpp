// Level files: round trip, byte layout, camera after a load, refused files and safe saving.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "map/level_file.h"
#include "map/tile_map.h"
#include "platform/files/sha256.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"
#include "support/unprivileged.h"

namespace {

// Checks how a level goes from the shared tileMap, enemies and items to a file and back. Tests
// fill those globals by hand or write a file with TinyLevelFile, call SaveLevelFile or
// LoadLevelFile, and then look at the globals or at the raw bytes, which the two readers here
// decode as little-endian values. Much of the rest covers refusals: a load that fails must leave
// map, camera and pools as they were, and a save that fails must leave the old file whole. A load
// needs a map that already has a grid, so the fixture allocates one before each test.
std::int32_t I32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint32_t bits = static_cast<std::uint32_t>(bytes.at(offset)) |
                         static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8 |
                         static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16 |
                         static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
    std::int32_t value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Takes the same four bytes as I32At and copies their bits into a float; a cast would convert the
// number instead. The offset need not be a multiple of 4, which matters because records of 14 and
// 13 bytes put their floats anywhere.
float F32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    const std::int32_t bits = I32At(bytes, offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Goes through the whole pool and not just up to the first free slot, since removing an enemy
// leaves a hole.
int ActiveEnemies()
{
    int count = 0;
    for (const Enemy& enemy : enemies) {
        count += enemy.active ? 1 : 0;
    }
    return count;
}

int ActiveItems()
{
    int count = 0;
    for (const Item& item : items) {
        count += item.active ? 1 : 0;
    }
    return count;
}

// A save's temporary copy of the file still in the working folder.
bool TemporaryLeftBeside(const std::string& name)
{
    // A search of the working folder is enough because the tests save under bare names there. The
    // temporary's ending varies, so only its beginning is compared: for "full.map" that is
    // ".full.map.save-".
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().filename().string().rfind("." + name + ".save-", 0) == 0) {
            return true;
        }
    }
    return false;
}

// The scratch folder is a member, so it is in place before SetUp runs and until after the test
// body. Map and pools are globals that keep what the last test did, so SetUp resets the parts that
// tests rely on.
class LevelFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ResetEnemyPool();
        ResetItemPool();
        // Loading into a map without a grid is refused before the file is opened, so without this
        // the load tests would fail for the wrong reason.
        tileMap.AllocateLayers(3, 100, 100);
        tileMap.Fill(0);
        tileMap.camera.x = 0;
        tileMap.camera.y = 0;
        tileMap.checkpointReached = false;
        tileMap.editorView = false;
    }

    // Files go to the scratch folder, which is the working directory during the test.
    static std::string Path(const char* name) { return name; }

    // A recognisable map with a few actors, as the editor would leave it.
    void MakeEditedMap()
    {
        // Gives the other tests known values: three enemies of which the first is removed, leaving
        // slots 1 and 2 in use, and items in slots 0 and 1. Types go to layer 0 and tiles to
        // layers 1 and 2, with cells in opposite corners so that swapped columns and rows would
        // show.
        tileMap.AllocateLayers(3, 100, 100);
        tileMap.Fill(0);
        tileMap.SetType(0, 0, TILE_SOLID);
        tileMap.SetType(99, 99, TILE_EXIT);
        tileMap.SetType(5, 7, 9);
        tileMap.SetTile(1, 3, 4, 17);
        tileMap.SetTile(2, 98, 1, 45);
        tileMap.startX = 900.5f;
        tileMap.startY = 600.0f;
        tileMap.checkpointX = 1234.25f;
        tileMap.checkpointY = -3.0f;
        SpawnEnemy(10.0f, 20.0f, 3, true);
        SpawnEnemy(30.5f, 40.0f, 15, true);
        SpawnEnemy(1.0f, 2.0f, 0, false);
        RemoveEnemy(0);  // leaves a hole at slot 0
        SpawnItem(50.0f, 60.0f, ITEM_COIN);
        SpawnItem(70.0f, 80.0f, ITEM_EXTRA_LIFE);
    }

    ScratchDir scratch;
};

TEST_F(LevelFile, SavedMapLoadsBackWithActorsPackedIntoLowSlots)
{
    MakeEditedMap();
    // A copy, since the grid is allocated anew and cleared before the load that has to bring these
    // cells back.
    const std::vector<std::int32_t> cells = tileMap.layers;
    const std::string path = Path("round.map");
    ASSERT_TRUE(SaveLevelFile(path.c_str()));

    // Map and pools are emptied first, so what is found after the load can only have come from the
    // file.
    ResetEnemyPool();
    ResetItemPool();
    tileMap.AllocateLayers(3, 100, 100);
    tileMap.Fill(0);
    tileMap.startX = 0.0f;
    ASSERT_TRUE(LoadLevelFile(path.c_str()));

    EXPECT_EQ(tileMap.width, 100);
    EXPECT_EQ(tileMap.height, 100);
    EXPECT_EQ(tileMap.layerCount, 3);
    EXPECT_FLOAT_EQ(tileMap.startX, 900.5f);
    EXPECT_FLOAT_EQ(tileMap.startY, 600.0f);
    EXPECT_FLOAT_EQ(tileMap.checkpointX, 1234.25f);
    EXPECT_FLOAT_EQ(tileMap.checkpointY, -3.0f);
    EXPECT_EQ(tileMap.layers, cells);
    EXPECT_EQ(tileMap.GetType(5, 7), 9);
    EXPECT_EQ(ActiveEnemies(), 2);
    EXPECT_EQ(enemies[0].kind, 15);  // slot 1 of the saved pool moved down to slot 0
    EXPECT_FLOAT_EQ(enemies[0].x, 30.5f);
    EXPECT_TRUE(enemies[0].facingRight);
    EXPECT_FALSE(enemies[1].facingRight);
    EXPECT_EQ(enemies[1].kind, 0);
    EXPECT_EQ(ActiveItems(), 2);
    EXPECT_EQ(items[0].kind, ITEM_COIN);
    EXPECT_FLOAT_EQ(items[1].y, 80.0f);

    // Saved again, the file is the same byte for byte except for the packed enemy records.
    const std::string again = Path("again.map");
    // Only the sizes can be compared: the first file has its empty enemy record at slot 0, the
    // second has it after the two packed ones. The size stays the same because unused slots are
    // written too.
    ASSERT_TRUE(SaveLevelFile(again.c_str()));
    EXPECT_EQ(ReadFileBytes(again).size(), ReadFileBytes(path).size());
}

// What a level's digest is taken of before it is saved: the file's bytes, read back as the file is.
TEST_F(LevelFile, BytesMadeInMemoryAreTheFileAndReadBackAsItIs)
{
    MakeEditedMap();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(LevelFileBytes(bytes));
    ASSERT_TRUE(SaveLevelFile(Path("made.map").c_str()));
    EXPECT_EQ(ReadFileBytes(Path("made.map")), bytes);

    ResetEnemyPool();
    ResetItemPool();
    tileMap.AllocateLayers(3, 100, 100);
    ASSERT_TRUE(LoadLevelFile(Path("made.map").c_str()));
    // The digest covers the file's bytes from first to last, header and unused records included,
    // so it can be worked out from memory before anything is saved.
    EXPECT_EQ(tileMap.LoadedDigest(), Sha256OfBytes(bytes.data(), bytes.size()));
    const std::vector<std::int32_t> cells = tileMap.layers;
    const Camera camera = tileMap.camera;
    std::vector<std::uint8_t> again;
    ASSERT_TRUE(LevelFileBytes(again));

    ResetEnemyPool();
    ResetItemPool();
    tileMap.AllocateLayers(3, 100, 100);
    // Camera and start are moved away from the expected values, so that a load from memory which
    // skipped either would be noticed.
    tileMap.camera.x = 7;
    tileMap.startX = 0.0f;
    ASSERT_TRUE(LoadLevelBytes(bytes));
    EXPECT_EQ(tileMap.layers, cells);
    EXPECT_FLOAT_EQ(tileMap.startX, 900.5f);
    EXPECT_EQ(tileMap.camera.x, camera.x);
    EXPECT_EQ(tileMap.camera.y, camera.y);
    std::vector<std::uint8_t> fromMemory;
    ASSERT_TRUE(LevelFileBytes(fromMemory));
    EXPECT_EQ(fromMemory, again) << "the pools packed as a file read packs them";

    const std::string digest = tileMap.LoadedDigest();
    // One byte less than the header calls for is enough for a refusal. The tile set next marks the
    // map as it stood, so a load that wrote cells before checking the length would wipe it, and
    // the digest must still be that of the last good load.
    bytes.resize(bytes.size() - 1);
    tileMap.SetType(1, 1, TILE_HURT);
    EXPECT_FALSE(LoadLevelBytes(bytes)) << "short of what the header promises";
    EXPECT_EQ(tileMap.GetType(1, 1), TILE_HURT) << "the map as it was";
    EXPECT_EQ(tileMap.LoadedDigest(), digest);
}

// The header is 36 bytes: five 32-bit integers, then four floats for start and checkpoint. The
// 30000 cells take 120000 bytes, so the enemies begin at 120036, the items 1400 bytes later at
// 121436, and the file ends at 122736. Levels already saved depend on these offsets, so a change
// that breaks this test also stops such files from loading properly.
TEST_F(LevelFile, ByteLayoutOfAThreeByHundredByHundredFile)
{
    MakeEditedMap();
    const std::string path = Path("layout.map");
    ASSERT_TRUE(SaveLevelFile(path.c_str()));
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);

    const std::size_t entities = 36 + 4 * 3 * 100 * 100;
    const std::size_t itemRecords = entities + 1400;
    ASSERT_EQ(bytes.size(), itemRecords + 1300);

    EXPECT_EQ(I32At(bytes, 0), 100);
    EXPECT_EQ(I32At(bytes, 4), 100);
    EXPECT_EQ(I32At(bytes, 8), 3);
    EXPECT_EQ(I32At(bytes, 12), 32);
    EXPECT_EQ(I32At(bytes, 16), 32);
    EXPECT_FLOAT_EQ(F32At(bytes, 20), 900.5f);
    EXPECT_FLOAT_EQ(F32At(bytes, 32), -3.0f);
    // Cell (layer L, column c, row r) at 36 + 4 * ((L * width + c) * height + r).
    EXPECT_EQ(I32At(bytes, 36), TILE_SOLID);
    // Cells run down a column before going on to the next. Layer 0, column 5, row 7 is cell 507,
    // at byte 36 + 4 * 507 = 2064.
    EXPECT_EQ(I32At(bytes, 36 + 4 * ((0 * 100 + 5) * 100 + 7)), 9);
    EXPECT_EQ(I32At(bytes, 36 + 4 * ((0 * 100 + 99) * 100 + 99)), TILE_EXIT);
    EXPECT_EQ(I32At(bytes, 36 + 4 * ((1 * 100 + 3) * 100 + 4)), 17);
    EXPECT_EQ(I32At(bytes, 36 + 4 * ((2 * 100 + 98) * 100 + 1)), 45);

    // Enemy slot 0 was removed: 14 zero bytes. Slot 1: used, facing right, x, y, kind.
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(bytes[entities + i], 0) << "byte " << i;
    }
    EXPECT_EQ(bytes[entities + 14], 1);
    EXPECT_EQ(bytes[entities + 15], 1);
    EXPECT_FLOAT_EQ(F32At(bytes, entities + 16), 30.5f);
    EXPECT_FLOAT_EQ(F32At(bytes, entities + 20), 40.0f);
    EXPECT_EQ(I32At(bytes, entities + 24), 15);
    EXPECT_EQ(bytes[entities + 28], 1);
    EXPECT_EQ(bytes[entities + 29], 0);  // slot 2 faces left
    // Item records are 13 bytes: used, x, y, kind.
    EXPECT_EQ(bytes[itemRecords], 1);
    EXPECT_FLOAT_EQ(F32At(bytes, itemRecords + 1), 50.0f);
    EXPECT_EQ(I32At(bytes, itemRecords + 9), ITEM_COIN);
    EXPECT_EQ(bytes[itemRecords + 13], 1);
    EXPECT_EQ(I32At(bytes, itemRecords + 13 + 9), ITEM_EXTRA_LIFE);
    EXPECT_EQ(bytes[itemRecords + 26], 0);
}

// Builds the file without the game's own writer, so a mistake made alike in saving and loading
// cannot hide. An unused record takes no slot, which puts the enemy of kind 99 in slot 1, while a
// kind out of range still takes one and is left without sprites or size.
TEST_F(LevelFile, HandBuiltFileLoadsCellsAndActors)
{
    TinyLevelFile file(4, 3, 2);
    file.SetTypes({"#..E", ".*..", "^^^^"});
    file.SetCell(1, 2, 1, 33);
    file.startX = 40.0f;
    file.AddEnemy(64.0f, 0.0f, 13, true);
    file.enemies.push_back({0, 1, 5.0f, 5.0f, 5});  // not used: skipped
    file.AddEnemy(96.0f, 0.0f, 99, false);         // kind out of range: slot taken, no sprites
    file.AddItem(8.0f, 8.0f, ITEM_HEALTH);
    file.AddItem(9.0f, 9.0f, 7);                    // kind out of range: slot taken, no size
    const std::string path = Path("hand.map");
    file.WriteTo(path);

    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    EXPECT_EQ(tileMap.width, 4);
    EXPECT_EQ(tileMap.height, 3);
    EXPECT_EQ(tileMap.layerCount, 2);
    EXPECT_EQ(tileMap.GetType(0, 0), TILE_SOLID);
    EXPECT_EQ(tileMap.GetType(3, 0), TILE_EXIT);
    EXPECT_EQ(tileMap.GetType(1, 1), TILE_BOUNCE);
    EXPECT_EQ(tileMap.GetType(2, 2), TILE_HURT);
    EXPECT_EQ(tileMap.GetCode(1, 2, 1), 33);
    ASSERT_EQ(ActiveEnemies(), 2);
    EXPECT_EQ(enemies[0].behaviour, AI_SMARTRUN);
    EXPECT_TRUE(enemies[0].movingRight);
    EXPECT_EQ(enemies[1].kind, 99);
    EXPECT_EQ(enemies[1].sprites, nullptr);
    EXPECT_FLOAT_EQ(enemies[1].width, 0.0f);
    ASSERT_EQ(ActiveItems(), 2);
    EXPECT_FLOAT_EQ(items[0].width, 31.0f);
    EXPECT_EQ(items[1].kind, 7);
    EXPECT_FLOAT_EQ(items[1].width, 0.0f);
}

// The two pools are treated differently: a load clears the enemies itself, but items already there
// stay. A caller who wants only the new level's items has to reset that pool first.
TEST_F(LevelFile, LoadEmptiesTheEnemyPoolButLeavesItemsToTheCaller)
{
    SpawnEnemy(1.0f, 1.0f, 0, false);
    SpawnEnemy(2.0f, 1.0f, 0, false);
    SpawnItem(3.0f, 3.0f, ITEM_COIN);
    const std::string path = Path("empty.map");
    TinyLevelFile(100, 100).WriteTo(path);
    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_EQ(ActiveItems(), 1);
}

// A start position with the camera position expected after the load. The camera is at 7, 9
// beforehand, so those numbers in a case mean that the load left it alone.
struct CameraCase {
    const char* name;
    float startX;
    float startY;
    std::int32_t expectX;
    std::int32_t expectY;
};

// GoogleTest finds this by the type of its argument and prints the case's name in messages instead
// of the bytes of the struct.
void PrintTo(const CameraCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class LevelFileCamera : public LevelFile, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(LevelFileCamera, CentresTheStart)
{
    const CameraCase& scenario = GetParam();
    tileMap.camera.x = 7;
    tileMap.camera.y = 9;
    TinyLevelFile file(100, 100);
    file.startX = scenario.startX;
    file.startY = scenario.startY;
    const std::string path = Path("camera.map");
    file.WriteTo(path);
    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    // The map is 100 tiles of 32 pixels each way, 3200 in all, and the camera's limits are that
    // less a view of 640 by 480: 2560 and 2720.
    EXPECT_EQ(tileMap.camera.maxX, 3200 - 640);
    EXPECT_EQ(tileMap.camera.maxY, 3200 - 480);
    EXPECT_EQ(tileMap.camera.x, scenario.expectX);
    EXPECT_EQ(tileMap.camera.y, scenario.expectY);
}

// The camera goes 320 left of the start and 340 above it: 900.5 gives 580.5, cut to 580, and 600
// gives 260. From 10 the results are negative and become 0. From 3190 they are 2870 and 2850,
// beyond the limits of 2560 and 2720. A start that is not a number gives 0 on its own axis and
// does not disturb the other.
const CameraCase CAMERA_CASES[] = {
    {"Middle", 900.5f, 600.0f, 580, 260},
    {"NearTheTopLeftClampsToZero", 10.0f, 10.0f, 0, 0},
    // At or past a limit the request is refused whole and the old position stays.
    {"PastBothLimitsKeepsThePosition", 3190.0f, 3190.0f, 7, 9},
    {"NanStartKeepsTheMapUsable", std::numeric_limits<float>::quiet_NaN(), 600.0f, 0, 260},
};

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Starts, LevelFileCamera, ::testing::ValuesIn(CAMERA_CASES),
                         [](const ::testing::TestParamInfo<CameraCase>& param) { return param.param.name; });

// Five tiles are 160 pixels, less than the view, so the limits would come out negative. The ones
// set here beforehand stay in force instead.
TEST_F(LevelFile, SmallMapKeepsTheOldCameraLimits)
{
    tileMap.camera.SetLimits(2560, 2720);
    TinyLevelFile file(5, 5);
    const std::string path = Path("small.map");
    file.WriteTo(path);
    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    EXPECT_EQ(tileMap.camera.maxX, 2560);
    EXPECT_EQ(tileMap.camera.maxY, 2720);
}

// Neither flag is stored in the file and the load does not touch them; a caller moving on to a new
// level has to clear checkpointReached itself.
TEST_F(LevelFile, LoadKeepsCheckpointReachedAndEditorView)
{
    tileMap.checkpointReached = true;
    tileMap.editorView = true;
    const std::string path = Path("flags.map");
    TinyLevelFile(10, 10).WriteTo(path);
    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    EXPECT_TRUE(tileMap.checkpointReached);
    EXPECT_TRUE(tileMap.editorView);
}

// A width of 0 means no cells, so the 2700 bytes of actor records follow the header directly. The
// load succeeds and brings the actors, but the old grid is gone: reading a cell gives TILE_EMPTY,
// and the map cannot be saved until it has a grid again.
TEST_F(LevelFile, CountBelowOneLeavesNoGridAndReadsRecordsAfterTheHeader)
{
    TinyLevelFile file(0, 100);
    file.AddEnemy(64.0f, 32.0f, 1, true);
    file.AddItem(5.0f, 6.0f, ITEM_COIN);
    ASSERT_EQ(file.Bytes().size(), 36u + 2700u);
    const std::string path = Path("nogrid.map");
    file.WriteTo(path);
    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    EXPECT_FALSE(tileMap.HasLayers());
    EXPECT_EQ(tileMap.width, 0);
    EXPECT_EQ(tileMap.GetType(0, 0), TILE_EMPTY);
    EXPECT_EQ(ActiveEnemies(), 1);
    EXPECT_EQ(ActiveItems(), 1);
    EXPECT_FALSE(SaveLevelFile(Path("nogrid-save.map").c_str()));
}

TEST_F(LevelFile, NegativeCountsDoNotMultiplyIntoAGrid)
{
    // -1 x -1 x 3 would be 3 cells if the counts were simply multiplied.
    TinyLevelFile file(-1, -1, 3);
    const std::string path = Path("negative.map");
    file.WriteTo(path);
    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    EXPECT_FALSE(tileMap.HasLayers());
}

// The header sets the least length a file may have, not the exact one: 100 bytes too many do no
// harm, while a single byte too few is refused.
TEST_F(LevelFile, TrailingBytesAreIgnored)
{
    TinyLevelFile file(3, 3);
    file.SetTypes({"###"});
    std::vector<std::uint8_t> bytes = file.Bytes();
    bytes.insert(bytes.end(), 100, 0xAB);
    const std::string path = Path("trailing.map");
    WriteFileBytes(path, bytes);
    ASSERT_TRUE(LoadLevelFile(path.c_str()));
    EXPECT_EQ(tileMap.GetType(2, 0), TILE_SOLID);
}

struct BrokenFile {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    std::int32_t layerCount;
    std::int32_t tileWidth;
    std::int32_t tileHeight;
    std::size_t cutTo;  // bytes kept of the file, or SIZE_MAX for all
};

void PrintTo(const BrokenFile& broken, std::ostream* out)
{
    *out << broken.name;
}

class RefusedLevelFile : public LevelFile, public ::testing::WithParamInterface<BrokenFile> {};

// The map, camera and pools are filled with values the broken file does not have, so anything
// written before the refusal shows up in the checks below.
TEST_P(RefusedLevelFile, LeavesMapAndPoolsAsTheyWere)
{
    const BrokenFile& broken = GetParam();
    MakeEditedMap();
    tileMap.camera.x = 123;
    tileMap.camera.y = 45;
    const std::vector<std::int32_t> cells = tileMap.layers;

    // Cells for a 4 by 4 grid at most: the header may promise far more than the file holds.
    TinyLevelFile file(std::clamp(broken.width, 1, 4), std::clamp(broken.height, 1, 4),
                       std::clamp(broken.layerCount, 1, 3));
    // The header is overwritten after the small grid is made, so it can promise sizes that the
    // file's cells do not match.
    file.width = broken.width;
    file.height = broken.height;
    file.layerCount = broken.layerCount;
    file.tileWidth = broken.tileWidth;
    file.tileHeight = broken.tileHeight;
    // A file with a count below 1 has no cells at all; keeping them would move the actor records
    // away from where the reader looks, and the case would no longer test a cut in the records.
    if (broken.width < 1 || broken.height < 1 || broken.layerCount < 1) {
        file.cells.clear();
    }
    file.AddEnemy(1.0f, 1.0f, 2, true);
    file.startX = 5.0f;
    const std::string path = Path("broken.map");
    file.WriteTo(path, broken.cutTo);

    EXPECT_FALSE(LoadLevelFile(path.c_str()));
    EXPECT_EQ(tileMap.layers, cells);
    EXPECT_EQ(tileMap.width, 100);
    EXPECT_EQ(tileMap.layerCount, 3);
    EXPECT_EQ(tileMap.tileWidth, 32);
    EXPECT_FLOAT_EQ(tileMap.startX, 900.5f);
    EXPECT_EQ(tileMap.camera.x, 123);
    EXPECT_EQ(tileMap.camera.y, 45);
    EXPECT_EQ(ActiveEnemies(), 2);
    EXPECT_EQ(enemies[1].kind, 15);
    EXPECT_EQ(ActiveItems(), 2);
}

// The full length is 36 + 192 + 2700 = 2928 bytes, so the last cut case keeps 2927. Cutting at 36
// + 192 + 700 falls after 50 of the 100 enemy records, and 36 + 2000 without a grid falls 600
// bytes into the items.
const std::size_t FULL_4X4 = 36 + 4 * 3 * 4 * 4 + 2700;
const BrokenFile BROKEN_FILES[] = {
    {"Empty", 4, 4, 3, 32, 32, 0},
    {"CutInsideTheHeader", 4, 4, 3, 32, 32, 20},
    {"CutInsideTheCells", 4, 4, 3, 32, 32, 36 + 10},
    {"CutInsideTheEnemyRecords", 4, 4, 3, 32, 32, 36 + 4 * 48 + 700},
    {"OneByteShortOfTheLastItem", 4, 4, 3, 32, 32, FULL_4X4 - 1},
    {"NoGridAndCutRecords", 0, 4, 3, 32, 32, 36 + 2000},
    {"TileWidth16", 4, 4, 3, 16, 32, static_cast<std::size_t>(-1)},
    {"TileHeight64", 4, 4, 3, 32, 64, static_cast<std::size_t>(-1)},
    {"TileWidthZero", 4, 4, 3, 0, 32, static_cast<std::size_t>(-1)},
    // Headers promising grids far beyond the file (or beyond memory) are refused before any allocation.
    {"HugeGrid", 100000, 100000, 3, 32, 32, static_cast<std::size_t>(-1)},
    {"GridOverflowing64Bits", 2147483647, 2147483647, 2147483647, 32, 32, static_cast<std::size_t>(-1)},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedLevelFile, ::testing::ValuesIn(BROKEN_FILES),
                         [](const ::testing::TestParamInfo<BrokenFile>& param) { return param.param.name; });

// The file is as long as its header asks, so the check on length passes and the refusal has to
// come from the map. At 4097 by 4096 the grid has 16781312 cells, over 67 million bytes; resizing
// the file gives it that length without writing them.
TEST_F(LevelFile, GridTheMapCannotBuildIsRefusedWithTheMapUnchanged)
{
    MakeEditedMap();
    const std::vector<std::int32_t> cells = tileMap.layers;
    // A complete file (sparse, all zero past the header) for a grid beyond what the map will build.
    TinyLevelFile file(1, 1, 1);
    file.width = 4097;
    file.height = 4096;
    file.cells.clear();
    const std::string path = Path("vast.map");
    file.WriteTo(path, 36);
    std::filesystem::resize_file(path, 36 + 4ull * 4097 * 4096 + 2700);

    EXPECT_FALSE(LoadLevelFile(path.c_str()));
    EXPECT_EQ(tileMap.layers, cells);
    EXPECT_EQ(tileMap.width, 100);
    EXPECT_EQ(ActiveEnemies(), 2);
}

// Loads 300 damaged copies of one good file. Either answer is allowed, since a changed byte may
// still leave a valid level; what counts is that the reader survives and that an accepted level
// has tiles 32 wide and no more than 100 enemies.
TEST_F(LevelFile, CorruptedFilesNeverCrashTheReader)
{
    TinyLevelFile file(6, 5);
    file.SetTypes({"#....E", "..*^.."});
    file.AddEnemy(40.0f, 0.0f, 4, true);
    file.AddItem(8.0f, 8.0f, ITEM_COIN);
    const std::vector<std::uint8_t> good = file.Bytes();
    // A fixed seed gives the same damage on each run, so a round that fails can be repeated.
    std::mt19937 random(12345);
    const std::string path = Path("fuzz.map");
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) {
            // Mostly the header, where a flipped bit changes what the rest of the file means.
            const std::size_t at = random() % 2 == 0 ? random() % 36 : random() % bytes.size();
            bytes[at] = static_cast<std::uint8_t>(random());
        }
        if (random() % 4 == 0) {
            // The remainder is always below the present size, so this really shortens the file, at
            // times to nothing.
            bytes.resize(random() % bytes.size());
        }
        WriteFileBytes(path, bytes);
        // A round whose header has a count below 1 can load and leave the map without a grid, and
        // each later load would then be refused unread. The items are reset as well, because a
        // load does not empty them.
        tileMap.AllocateLayers(3, 100, 100);
        tileMap.Fill(0);
        ResetItemPool();
        if (LoadLevelFile(path.c_str())) {
            EXPECT_EQ(tileMap.tileWidth, 32);
            EXPECT_LE(ActiveEnemies(), 100);
        }
    }
}

TEST_F(LevelFile, MissingFileOrNoPathIsRefused)
{
    EXPECT_FALSE(LoadLevelFile(nullptr));
    EXPECT_FALSE(LoadLevelFile(Path("absent.map").c_str()));
    EXPECT_FALSE(SaveLevelFile(nullptr));
}

// The file is good, so the refusal comes from the map alone. The save is refused early enough that
// not even an empty file is created.
TEST_F(LevelFile, NoGridRefusesBeforeOpeningTheFile)
{
    const std::string path = Path("good.map");
    TinyLevelFile(5, 5).WriteTo(path);
    tileMap.FreeLayers();
    EXPECT_FALSE(LoadLevelFile(path.c_str()));
    const std::string target = Path("never.map");
    EXPECT_FALSE(SaveLevelFile(target.c_str()));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(LevelFile, SaveOverAWriteProtectedLevelIsRefusedAndKeepsIt)
{
    const std::string path = Path("old.map");
    const std::vector<std::uint8_t> old = {1, 2, 3, 4, 5};
    WriteFileBytes(path, old);
    // Renaming a new file over an old one asks for rights to the folder, not to the old file. With
    // the folder open to everybody, only a check of the level's own write protection can stop the
    // save. It runs unprivileged because root is not held back by these bits.
    chmod(path.c_str(), 0444);
    chmod(scratch.Path().c_str(), 0777);
    MakeEditedMap();
    // The folder would take a temporary; the protected level itself refuses the save.
    EXPECT_TRUE(AsUnprivileged([&] { return !SaveLevelFile(path.c_str()); }));
    EXPECT_EQ(ReadFileBytes(path), old);
}

TEST_F(LevelFile, SaveThatRunsOutOfSpaceLeavesTheOldFileAndNoTemporary)
{
    const std::string path = Path("full.map");
    const std::vector<std::uint8_t> old(200000, 0x5A);
    WriteFileBytes(path, old);
    MakeEditedMap();

    // A file-size limit makes the writes fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
    // the write returns an error that the save can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it may be raised again without special rights. At 50000
    // bytes it falls inside the 122736 the level needs, so the save starts well and fails part
    // way.
    small.rlim_cur = 50000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = SaveLevelFile(path.c_str());
    // The limit is lifted before the signal gets its old handler back, and both before any check,
    // so neither the test's own output nor its reading is affected.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_FALSE(TemporaryLeftBeside(path));
}

TEST_F(LevelFile, SaveReplacesAnExistingFile)
{
    const std::string path = Path("replace.map");
    WriteFileBytes(path, std::vector<std::uint8_t>(10, 7));
    MakeEditedMap();
    ASSERT_TRUE(SaveLevelFile(path.c_str()));
    // Header, 30000 cells of 4 bytes and the actor records, with nothing left of the ten bytes
    // that were there.
    EXPECT_EQ(ReadFileBytes(path).size(), 36u + 120000u + 2700u);
    EXPECT_FALSE(TemporaryLeftBeside(path));
}

// With no reader or writer given, both calls return false instead of using the null pointer.
TEST_F(LevelFile, EntitySectionNeedsAReaderOrWriter)
{
    LevelSpawnRecords records;
    EXPECT_FALSE(tileMap.LoadEntities(nullptr, records));
    EXPECT_FALSE(tileMap.SaveEntities(nullptr, records));
}

}  // namespace
