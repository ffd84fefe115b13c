// Levels to Tiled maps and back: byte for byte for the shipped levels, the editor's saves and odd
// files; a map read and written again keeps every layer and object; Tiled's own edits win.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "map/level_bytes.h"
#include "map/level_source.h"
#include "map/tile_map.h"
#include "map/tmx_level.h"
#include "map/tmx_tilesets.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/shipped_levels.h"
#include "support/tiny_level.h"

namespace {

namespace fs = std::filesystem;

// Writes the level as TMX text, each time under the same map name and with the same tileset place,
// so two results can be compared whole. A refusal is recorded with EXPECT because ASSERT cannot be
// used in a function that returns a value; the caller then goes on with whatever the text holds.
std::string Tmx(const LevelData& level)
{
    std::string text;
    std::string reason;
    EXPECT_TRUE(WriteTmxLevel(level, "level.tmx", TilesetPlace::DATA_FOLDER, text, reason)) << reason;
    return text;
}

// .map bytes -> TMX text -> .map bytes, and the TMX text read and written again.
void ExpectRoundTrip(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    LevelData level;
    std::string error;
    // A failed ASSERT leaves this helper only, so the loops that call it go on to the next file.
    // That is why each message carries the name.
    ASSERT_TRUE(LevelFromBytes(bytes, level, error)) << name << ": " << error;
    const std::string text = Tmx(level);
    LevelData back;
    TmxReport report;
    ASSERT_TRUE(ParseTmxLevel(text, "level.tmx", back, report)) << name << ": " << report.error;
    // The message is only built when the expectation fails, that is when there is at least one
    // warning, so front() is never called on an empty list.
    EXPECT_TRUE(report.warnings.empty()) << name << ": " << report.warnings.front();
    // Compared as bytes, not as values: a NaN differs from itself and -0.0f equals 0.0f, so
    // comparing floats would report false differences and miss real ones.
    EXPECT_EQ(LevelToBytes(back), bytes) << name;
    EXPECT_EQ(Tmx(back), text) << name << ": a map read and written again";
}

TEST(TmxRoundTripTest, ShippedLevelsComeBackByteForByte)
{
    for (int number = 1; number <= shipped::LEVELS; ++number) {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(shipped::LevelFile(number));
        ASSERT_FALSE(bytes.empty());
        ExpectRoundTrip(bytes, shipped::LevelFile(number));
    }
}

TEST(TmxRoundTripTest, OddFilesComeBackByteForByte)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float, which a writer with a fixed number of decimals would turn into
    // 0.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* name;
        TinyLevelFile file;
    };
    std::vector<Case> cases;
    {
        // Four columns by three rows, as the type strings show. SetCell takes layer, column, row
        // and code, so SetCell(2, 3, 2, -7) is the last cell of the third layer.
        TinyLevelFile file(4, 3);
        file.SetTypes({"#.^E", "*#..", "9..#"});
        file.SetCell(0, 1, 1, -3);
        file.SetCell(1, 0, 0, 45);
        file.SetCell(1, 1, 0, 46);  // no picture has that code
        file.SetCell(2, 3, 2, -7);
        // Tiled keeps flip flags in the top bits of a tile id, and this code has some of those
        // bits set, so it cannot pass as a plain id.
        file.SetCell(2, 2, 2, std::numeric_limits<std::int32_t>::max());
        file.startX = 900.5f;
        file.startY = -0.0f;
        file.checkpointX = nan;
        file.checkpointY = infinity;
        cases.push_back({"cells of every kind, odd start and checkpoint", file});
    }
    {
        TinyLevelFile file(3, 2);
        // All 60 slots are cleared first and then 2 and 7 to 10 are filled, so a record must come
        // back in its own slot and not packed to the front.
        file.enemies.resize(60);
        for (auto& record : file.enemies) {
            record.used = 0;
        }
        file.enemies[2] = {1, 1, 64.0f, 32.0f, 4};
        file.enemies[7] = {1, 0, 1.25f, 3.5f, 16};
        // The first two values are neither 0 nor 1, so reading them as yes or no would lose them.
        file.enemies[8] = {2, 9, 0.0f, 0.0f, -1};
        file.enemies[9] = {1, 1, tiny, -0.0f, 3};
        file.enemies[10] = {1, 0, 3.0e38f, nan, 15};
        // An unused slot that still holds a position: skipping it because it is unused would lose
        // the 5.0f.
        file.enemies[59] = {0, 0, 5.0f, 0.0f, 0};
        file.items.resize(100);
        for (auto& record : file.items) {
            record.used = 0;
        }
        file.items[0] = {1, 10.0f, 20.0f, 2};
        file.items[99] = {1, 30.0f, 40.0f, 3};
        file.items[50] = {7, 0.0f, 0.0f, 0};
        file.items[51] = {1, -infinity, 1.0e-30f, std::numeric_limits<std::int32_t>::min()};
        cases.push_back({"record slots with gaps, odd bytes, kinds and positions", file});
    }
    // Width 0, height 5 and three layers: there are no cells to write, yet the file must come back
    // the same.
    cases.push_back({"no grid", TinyLevelFile(0, 5, 3)});
    cases.push_back({"one layer", TinyLevelFile(2, 2, 1)});
    {
        TinyLevelFile file(2, 2, 5);
        file.SetCell(4, 1, 1, 12);
        cases.push_back({"five layers", file});
    }
    for (const Case& c : cases) {
        ExpectRoundTrip(c.file.Bytes(), c.name);
    }
}

TEST(TmxRoundTripTest, AnObjectMovedInTiledTakesItsNewPlaceOverItsRawRecord)
{
    TinyLevelFile file(3, 2);
    file.AddEnemy(10.0f, 20.0f, 3, true);
    file.enemies[0].used = 5;  // kept raw: TMX has no word for it
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelFromBytes(file.Bytes(), level, error)) << error;
    std::string text = Tmx(level);
    // Checked before the edit because find gives npos when nothing matches, and replace throws on
    // that position.
    ASSERT_NE(text.find("x=\"10\""), std::string::npos) << text;
    // Only the first match is changed; 6 is the length of the text looked for, quotes included.
    text.replace(text.find("x=\"10\""), 6, "x=\"74\"");
    LevelData moved;
    TmxReport report;
    ASSERT_TRUE(ParseTmxLevel(text, "level.tmx", moved, report)) << report.error;
    EXPECT_EQ(moved.enemies[0].x, 74.0f);
    // Only x was edited in the text, so y, kind and the odd used value must still be those of the
    // file.
    EXPECT_EQ(moved.enemies[0].y, 20.0f);
    EXPECT_EQ(moved.enemies[0].kind, 3);
    EXPECT_EQ(moved.enemies[0].used, 5) << "its used property still says 5";
}

// What the editor writes comes back the same through a Tiled map saved and loaded by the editor's
// own path (TileMap::Save and Load by the name's ending).
TEST(TmxRoundTripTest, TheEditorsSavesComeBackThroughATiledMap)
{
    StartHeadlessAllegro();
    // Absolute paths are taken before ScratchDir makes its own folder the current one; after that,
    // data/tiled would be looked for inside the scratch folder.
    const std::string tiled = fs::absolute("data/tiled").string();
    const std::string shippedLevel = fs::absolute(shipped::LevelFile(5)).string();
    ScratchDir scratch;
    SetTiledFolder(tiled);
    // The empty string stands for the level drawn by the calls below, the other for a shipped one.
    for (const std::string& source : {std::string(), shippedLevel}) {
        // Enemies and items live in pools outside tileMap, so a new grid alone would leave those
        // of the previous round in the next save.
        ResetEnemyPool();
        ResetItemPool();
        ASSERT_TRUE(tileMap.AllocateLayers(3, 100, 100));
        tileMap.Fill(0);
        if (source.empty()) {
            tileMap.SetType(3, 4, TILE_SOLID);
            tileMap.SetTile(2, 5, 6, 17);
            tileMap.startX = 64.0f;
            tileMap.checkpointY = 96.0f;
            SpawnEnemy(32.0f, 64.0f, 9, false);
            SpawnItem(96.0f, 128.0f, 1);
        } else {
            ASSERT_TRUE(LoadLevelFile(source.c_str()));
        }
        ASSERT_TRUE(SaveLevelFile("saved.map"));
        ASSERT_TRUE(SaveLevelFile("saved.tmx"));
        // Everything is emptied between saving and loading. Without this, a load that brought
        // nothing back would still save the old state and pass.
        ResetEnemyPool();
        ResetItemPool();
        ASSERT_TRUE(tileMap.AllocateLayers(3, 100, 100));
        ASSERT_TRUE(LoadLevelFile("saved.tmx"));
        ASSERT_TRUE(SaveLevelFile("again.map"));
        EXPECT_EQ(ReadFileBytes("again.map"), ReadFileBytes("saved.map")) << (source.empty() ? "drawn" : source);
    }
    // The folder is a setting shared by the whole process, so it is put back for the tests that
    // run after this one.
    SetTiledFolder("data/tiled");
}

TEST(TmxRoundTripTest, AMapWithItsTilesetsBesideItNeedsNoDataFolder)
{
    const std::string tiled = fs::absolute("data/tiled").string();
    const std::string shippedLevel = fs::absolute(shipped::LevelFile(2)).string();
    ScratchDir scratch;
    SetTiledFolder(tiled);
    LevelData level;
    TmxReport report;
    ASSERT_TRUE(ReadAnyLevel(shippedLevel, level, report)) << report.error;
    fs::create_directory("out");
    std::string reason;
    ASSERT_TRUE(SaveAnyLevel("out/two.tmx", level, true, reason)) << reason;
    for (const char* name : {"brellox-tiles.tsx", "brellox-tiles.png", "brellox-types.tsx", "brellox-enemies.png",
                             "brellox-items.tsx"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::path("out") / name)) << name;
    }
    // The source has no folder in front, so it is looked up beside the map itself.
    EXPECT_NE(scratch.Read("out/two.tmx").find("source=\"brellox-tiles.tsx\""), std::string::npos);
    // With the setting pointing at a folder that is not there, the map can only be read through
    // the tilesets saved in out.
    SetTiledFolder("nowhere");
    LevelData back;
    ASSERT_TRUE(ReadAnyLevel("out/two.tmx", back, report)) << report.error;
    EXPECT_EQ(LevelToBytes(back), ReadFileBytes(shippedLevel));
    SetTiledFolder("data/tiled");
}

}  // namespace
