// Level compiler: byte-identical round trips of shipped and odd level files, the source's terrain
// pictures and markers, its errors, and the lint rules that keep a level playable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "level_lint.h"
#include "level_text.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

// Pads the number to three digits, so 3 gives data/levels/level003.map, relative to the working
// directory.
std::string ShippedLevel(int number)
{
    char path[64];
    std::snprintf(path, sizeof(path), "data/levels/level%03d.map", number);
    return path;
}

// Takes a level file through the text form and back: bytes, LevelData, text, LevelData, bytes. The
// read is checked with EXPECT because ASSERT cannot be used in a function that returns a value. A
// LevelTextError from the parser is not caught here, so it fails the calling test.
std::vector<std::uint8_t> RoundTrip(const std::vector<std::uint8_t>& bytes)
{
    LevelData level;
    std::string error;
    EXPECT_TRUE(LevelFromBytes(bytes, level, error)) << error;
    const std::string text = WriteLevelText(level);
    return LevelToBytes(ParseLevelText(text, "decompiled"));
}

// A small source around a map, with the shared legend of the examples below.
std::string Source(const std::string& rows, const std::string& extra = "")
{
    return "legend\n. empty\n# solid auto-meadow\n^ hurt 29 mass\nS start\nP checkpoint\no item coin\n"
           "r enemy run-slow right\nE exit 38\nmap\n" + rows + "\n\n" + extra;
}

// Returns the parser's message, or an empty string when the text is accepted. An accepted source
// therefore fails the caller's search for the expected words.
std::string CompileError(const std::string& text)
{
    try {
        ParseLevelText(text, "bad.lvl");
    } catch (const LevelTextError& e) {
        return e.what();
    }
    return "";
}

TEST(LevelCompilerTest, ShippedLevelsComeBackByteForByte)
{
    for (int number = 1; number <= 8; ++number) {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(ShippedLevel(number));
        ASSERT_FALSE(bytes.empty()) << ShippedLevel(number);
        EXPECT_EQ(RoundTrip(bytes), bytes) << ShippedLevel(number);
    }
}

TEST(LevelCompilerTest, FloatTextIsTheShortestThatReadsBackInPrintfsGeneralForm)
{
    // The general form turns to an exponent when the exponent is below -4 or not less than the
    // number of digits needed. 100 needs one digit and has exponent 2, hence 1e+02, while 900.5
    // needs four and stays plain. NaN is written as its bits.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},           {900.5f, "900.5"},  {100.0f, "1e+02"},      {-0.0f, "-0"},
        {0.1f, "0.1"},           {1.0e-5f, "1e-05"}, {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {std::numeric_limits<float>::quiet_NaN(), "bits:7fc00000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
        float back = 0.0f;
        ASSERT_TRUE(ParseFloat(FormatFloat(c.value), back)) << c.text;
        // Compares bits because == would call NaN unequal to itself and would let -0 come back as
        // 0.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof(back)), 0) << c.text;
    }
}

// Ties the compiler to the game's own file code: a compiled source, loaded and saved by the game,
// must give the same bytes.
TEST(LevelCompilerTest, CompiledLevelIsWhatTheGameWritesBack)
{
    StartHeadlessAllegro();
    ScratchDir scratch;
    const std::string source = std::string(SourceDir()) + "/assets/levels/level003.lvl";
    const std::vector<std::uint8_t> compiled = [&] {
        std::ifstream in(source);
        std::stringstream text;
        text << in.rdbuf();
        return LevelToBytes(ParseLevelText(text.str(), source));
    }();
    WriteFileBytes("compiled.map", compiled);
    // LoadLevelFile and SaveLevelFile take nothing but a path, so the level passes between them
    // through global state. The pools and tileMap are therefore prepared before the load.
    ResetEnemyPool();
    ResetItemPool();
    ASSERT_TRUE(tileMap.AllocateLayers(3, 100, 100));
    ASSERT_TRUE(LoadLevelFile("compiled.map"));
    ASSERT_TRUE(SaveLevelFile("saved.map"));
    EXPECT_EQ(ReadFileBytes("saved.map"), compiled);
}

// Covers values that shipped levels need not contain. Every case is built in memory, and its bytes
// must survive RoundTrip unchanged.
TEST(LevelCompilerTest, OddFilesComeBackByteForByte)
{
    struct Case {
        const char* name;
        TinyLevelFile file;
    };
    std::vector<Case> cases;
    {
        TinyLevelFile file(4, 3);
        file.SetTypes({"#.^E", "*#..", "9..#"});
        file.SetCell(1, 0, 0, 45);
        file.SetCell(2, 3, 2, -7);
        // Negative zero, NaN and infinity come back only if the text keeps their exact bits, which
        // an ordinary decimal print and read may not do.
        file.startX = 900.5f;
        file.startY = -0.0f;
        file.checkpointX = std::numeric_limits<float>::quiet_NaN();
        file.checkpointY = std::numeric_limits<float>::infinity();
        cases.push_back({"cells of every kind, odd floats", file});
    }
    {
        TinyLevelFile file(3, 2);
        file.enemies.resize(60);
        for (auto& record : file.enemies) {
            record.used = 0;
        }
        file.enemies[2] = {1, 1, 64.0f, 32.0f, 4};
        file.enemies[7] = {1, 0, 1.25f, 3.5f, 16};
        file.enemies[8] = {2, 9, 0.0f, 0.0f, -1};
        // This record leads with zeros yet holds 5.0f, so a writer that left it out as empty would
        // lose that value.
        file.enemies[59] = {0, 0, 5.0f, 0.0f, 0};
        file.items.resize(100);
        for (auto& record : file.items) {
            record.used = 0;
        }
        file.items[0] = {1, 10.0f, 20.0f, 2};
        file.items[99] = {1, 30.0f, 40.0f, 3};
        file.items[50] = {7, 0.0f, 0.0f, 0};
        cases.push_back({"record slots with gaps, odd bytes and kinds", file});
    }
    {
        TinyLevelFile file(20, 12, 2);
        for (std::int32_t c = 0; c < 20; ++c) {
            for (std::int32_t r = 0; r < 12; ++r) {
                // Numbers the cells of layer 1 from 0 to 239 with no repeat. That is more than the
                // printable ASCII characters, so one character per distinct cell cannot be enough.
                file.SetCell(1, c, r, c * 12 + r);
            }
        }
        file.tileWidth = 16;
        cases.push_back({"more distinct cells than one-character keys, 2 layers, 16-pixel cells", file});
    }
    // A width of 0 leaves no cells, but the height of 5 and the 3 layers must still come back.
    cases.push_back({"no grid", TinyLevelFile(0, 5, 3)});
    cases.push_back({"one layer", TinyLevelFile(2, 2, 1)});

    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = c.file.Bytes();
        EXPECT_EQ(RoundTrip(bytes), bytes) << c.name;
    }
}

// The legend draws # with automatic pictures, so the picture in layer 1 depends on which cells
// around it are ground. Both maps are small enough to check by eye against the expected numbers.
TEST(LevelCompilerTest, TerrainPicturesFollowTheNeighbours)
{
    // A 3-wide hill on flat ground, a one-cell ledge row, spikes set into the ground.
    const LevelData level = ParseLevelText(Source("..........\n"
                                                  ".###......\n"
                                                  ".###..###.\n"
                                                  "S.#....P.E\n"
                                                  "####^#####\n"
                                                  "##########"),
                                           "terrain.lvl");
    struct Expected {
        std::int32_t column;
        std::int32_t row;
        std::int32_t picture;
    };
    // Entries are column, row, picture. The spike at 4,4 counts as ground for its neighbours: the
    // cell under it gets the inner picture 5 instead of a top, and the cell at 3,4 stays a plain
    // top 2 instead of a right corner 3. Cells past the map's edge count as ground too, so 0,4 is
    // a top and not a left corner.
    const Expected expected[] = {
        {1, 1, 1},  {2, 1, 2},  {3, 1, 3},   // hill top: corners and top
        {1, 2, 7},  {3, 2, 9},  {2, 2, 5},   // hill's lower row, over the column below
        {2, 3, 5},  {2, 4, 5},              // the column keeps going down into the ground
        {6, 2, 12}, {7, 2, 13}, {8, 2, 14},  // a ledge free above and below
        {1, 4, 2},  {3, 4, 2},  {0, 4, 2},   // ground tops beside the column and at the map's edge
        {4, 4, 29}, {4, 5, 5},              // spikes, and earth under them
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(level.Cell(1, e.column, e.row), e.picture) << "cell " << e.column << "," << e.row;
    }
    // A step up: the higher ground's left edge, and the inner corner where the low ground meets it.
    const LevelData step = ParseLevelText(Source("......\n"
                                                 "...###\n"
                                                 "S.P###\n"
                                                 "######"),
                                          "step.lvl");
    EXPECT_EQ(step.Cell(1, 3, 1), 1);
    EXPECT_EQ(step.Cell(1, 3, 2), 4);
    // The cells left, right and above are ground and the one below is off the map; only the
    // diagonal cell at 2,2 is open. That diagonal alone makes this 10 and not the inner picture 5
    // seen at 5,3.
    EXPECT_EQ(step.Cell(1, 3, 3), 10);
    EXPECT_EQ(step.Cell(1, 5, 3), 5);
    // Back on the first map: the legend also sets the cell's type, which is stored apart from its
    // picture.
    EXPECT_EQ(level.Type(4, 4), TILE_HURT);
    EXPECT_EQ(level.Type(9, 3), TILE_EXIT);
}

// Positions come in two forms: 3.5,7 is in pixels and @1,0 is a cell. A marker stands for its
// cell's top left corner, 32 pixels to a cell, so S in column 0, row 1 starts the player at 0, 32.
TEST(LevelCompilerTest, MarkersPlaceActorsColumnByColumnAfterListedOnes)
{
    const LevelData level = ParseLevelText(Source("..o.\n"
                                                  "Sro.\n"
                                                  "##P#\n"
                                                  "####",
                                                  "enemy flier-fast 3.5,7 left slot 4\n"
                                                  "item health @1,0\n"),
                                           "markers.lvl");
    EXPECT_EQ(level.startX, 0.0f);
    EXPECT_EQ(level.startY, 32.0f);
    EXPECT_EQ(level.checkpointX, 64.0f);
    EXPECT_EQ(level.checkpointY, 64.0f);
    // The flier asked for slot 4, so the r marker takes the first free slot, 0, and the slots
    // between stay blank.
    EXPECT_EQ(level.enemies[0].kind, 0);
    EXPECT_EQ(level.enemies[0].facing, 1);
    EXPECT_EQ(level.enemies[0].x, 32.0f);
    EXPECT_EQ(level.enemies[4].kind, 12);
    EXPECT_EQ(level.enemies[4].x, 3.5f);
    EXPECT_TRUE(level.enemies[1].IsBlank());
    // The listed item comes first and takes slot 0. The two coins of column 2 follow from top to
    // bottom, at y 0 and 32.
    EXPECT_EQ(level.items[0].kind, ITEM_HEALTH);
    EXPECT_EQ(level.items[1].y, 0.0f);
    EXPECT_EQ(level.items[2].y, 32.0f);
    // This is the cell of the P marker: a marker leaves its own cell empty, even in a row of solid
    // ground.
    EXPECT_EQ(level.Type(2, 2), TILE_EMPTY);
}

// Matches part of each message, so the rest of the wording may change. A missing start belongs to
// no single line, and that case expects none.
TEST(LevelCompilerTest, SourceErrorsNameTheLine)
{
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"unknown key", Source("S.Zp\n####"), "bad.lvl:11: key 'Z'"},
        {"ragged rows", Source("S.P\n####"), "bad.lvl:12: every map row"},
        {"slot taken twice", Source("SP\n##", "enemy run-med 0,0 left slot 3\nenemy run-med 0,0 left slot 3\n"),
         "bad.lvl:15: a second enemy in slot 3"},
        {"unknown kind", Source("SP\n##", "item gold 0,0\n"), "bad.lvl:14: unknown kind 'gold'"},
        {"no start", Source("P.\n##"), "no start"},
        {"bad position", Source("SP\n##", "item coin 3\n"), "bad.lvl:14: a position"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(CompileError(c.text).find(c.expected), std::string::npos) << c.what << ": " << CompileError(c.text);
    }
}

// A 24x17 field with a floor at row 13: start and checkpoint on it, an exit at the far end.
LevelData LintField(const std::string& extra = "")
{
    std::string rows;
    for (int r = 0; r < 17; ++r) {
        std::string row(24, r >= 13 ? '#' : '.');
        // Row 12 lies directly on the floor, so the markers give a start at 64, 384 and a
        // checkpoint at 352, 384. The checkpoint is 9 of the 19 columns from start to exit, near
        // enough to halfway for the lint.
        if (r == 12) {
            row[2] = 'S';
            row[11] = 'P';
            row[21] = 'E';
        }
        rows += row + "\n";
    }
    return ParseLevelText(Source(rows, extra), "lint.lvl");
}

// Looks for the words in any of the problems found. One change can upset several rules, and the
// other reports do not matter to the caller.
bool Reports(const LevelData& level, const std::string& words)
{
    for (const std::string& problem : LintLevel(level)) {
        if (problem.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Each fault is put into a fresh copy of a field that lints clean, so a report can be traced to
// that one change.
TEST(LevelCompilerTest, LintAcceptsAPlayableFieldAndNamesEachFault)
{
    EXPECT_TRUE(LintLevel(LintField()).empty());

    LevelData floating = LintField();
    // Lifts the start half a cell, from 384 to 368, so it no longer rests on the floor.
    floating.startY -= 16.0f;
    EXPECT_TRUE(Reports(floating, "start (64, 368) does not stand on solid ground"));

    LevelData walled = LintField();
    // Layer 0 holds the cell types, so this makes the checkpoint's own cell solid.
    walled.SetCell(0, 11, 12, TILE_SOLID);
    EXPECT_TRUE(Reports(walled, "checkpoint (352, 384) overlaps a cell"));

    LevelData noExit = LintField();
    noExit.SetCell(0, 21, 12, TILE_EMPTY);
    EXPECT_TRUE(Reports(noExit, "no exit cell"));

    EXPECT_TRUE(Reports(LintField("enemy run-slow -40,10 left\n"), "enemy slot 0 at (-40, 10) lies outside the map"));
    // A kind given as a number compiles and is left for the lint to refuse, whereas an unknown
    // name such as gold already stops the compiler.
    EXPECT_TRUE(Reports(LintField("item 5 @5,5\n"), "unknown kind 5"));

    LevelData badPicture = LintField();
    // One past the catalogue's count. The message is expected to say 46, so a change in the number
    // of catalogue tiles must be carried over to that text.
    badPicture.SetCell(2, 4, 4, CATALOGUE_TILE_COUNT + 1);
    EXPECT_TRUE(Reports(badPicture, "shows picture 46"));

    LevelData early = LintField();
    // Moves the checkpoint to column 3, one column from the start and 18 from the exit.
    early.checkpointX = 96.0f;
    EXPECT_TRUE(Reports(early, "not about halfway"));

    // A wall higher than a jump between the checkpoint and the exit.
    LevelData blocked = LintField();
    // Column 16 is filled from the top of the map down to the floor, so there is no gap to pass
    // over or under.
    for (std::int32_t row = 0; row < 13; ++row) {
        blocked.SetCell(0, 16, row, TILE_SOLID);
    }
    EXPECT_TRUE(Reports(blocked, "no way leads from the start to an exit"));
}

TEST(LevelCompilerTest, LintRefusesViewsTheCameraWouldNotTake)
{
    // 15 rows leave the camera no vertical room at all: every position is refused.
    LevelData low = LintField();
    low.height = 15;
    // The cell array must match the new height: 3 layers of 24 by 15 cells, or 1080. Zeroing it
    // also removes the floor and the exit, which may bring other reports, but only the height
    // message is looked for.
    low.cells.assign(static_cast<std::size_t>(3 * low.width * low.height), 0);
    EXPECT_TRUE(Reports(low, "taller than 15 cells"));

    // Standing 4 rows above the bottom of a 17-row level puts the view past its lowest position.
    LevelData deep = LintField();
    deep.startY = 13.0f * 32.0f;
    std::int32_t viewX = 0;
    std::int32_t viewY = 0;
    EXPECT_FALSE(StartView(deep, deep.startX, deep.startY, viewX, viewY));
    EXPECT_TRUE(StartView(deep, deep.startX, 12.0f * 32.0f, viewX, viewY));
    // The view's top is 340 pixels above the start at 384. For the start at 416 the same distance
    // would give 76, beyond the 64 pixels that 17 rows have over 15, which is why that one is
    // refused.
    EXPECT_EQ(viewY, 44);
}

}  // namespace
