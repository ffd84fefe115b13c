// Reading Tiled maps: every encoding and compression, tilesets embedded, external and shifted,
// flipped ids, objects placed as Tiled places them, what is ignored, and each refusal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "map/level_bytes.h"
#include "map/tmx_level.h"
#include "support/tmx_text.h"

namespace {

using namespace tmx_test;

// A 3 x 2 level: types solid, empty, exit / hurt, bounce, empty; pictures 1 has codes 1, 2 and 45.
struct Expected {
    // Tile ids as they stand in the file, row by row: entry row * 3 + column. They are not yet the
    // codes the level ends up with.
    std::vector<std::uint32_t> types;
    std::vector<std::uint32_t> pictures1;
    std::vector<std::uint32_t> pictures2;
};

// An id is its tileset's first id plus the code the level should hold, so types + 4 reads back as
// type 4 and tiles + 45 as picture 45. An id of 0 is an empty cell and belongs to no tileset.
Expected Gids(const FirstGids& gids)
{
    return {{gids.types + 1, 0, gids.types + 4, gids.types + 2, gids.types + 3, 0},
            {gids.tiles + 1, gids.tiles + 2, 0, 0, 0, gids.tiles + 45},
            {0, 0, 0, 0, 0, 0}};
}

// The tables are written as the map looks, row first, while Cell takes layer, column, row. As the
// map is not square, a reader that swaps columns and rows gives wrong cells.
void ExpectTheSmallLevel(const LevelData& level)
{
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    EXPECT_EQ(level.layerCount, 3);
    const std::int32_t types[2][3] = {{1, 0, 4}, {2, 3, 0}};
    const std::int32_t pictures[2][3] = {{1, 2, 0}, {0, 0, 45}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(level.Cell(0, column, row), types[row][column]) << column << "," << row;
            EXPECT_EQ(level.Cell(1, column, row), pictures[row][column]) << column << "," << row;
            EXPECT_EQ(level.Cell(2, column, row), 0);
        }
    }
}

bool Parse(const std::string& text, LevelData& level, TmxReport& report)
{
    return ParseTmxLevel(text, "test.tmx", level, report);
}

// The attributes are joined straight onto "<data", so a non-empty string must begin with a space.
// The layers built here all carry id 1, so the reader has to tell them apart by name.
std::string DataLayer(const std::string& name, const std::string& dataAttributes, const std::string& content)
{
    return "<layer id=\"1\" name=\"" + name + "\" width=\"3\" height=\"2\">\n<data" + dataAttributes + ">" +
           content + "</data>\n</layer>\n";
}

// Goes with a data element that has no encoding attribute. An empty cell is a tile element with no
// gid at all, which must be read as id 0.
std::string XmlTiles(const std::vector<std::uint32_t>& gids)
{
    std::string text;
    for (const std::uint32_t gid : gids) {
        text += gid == 0 ? "<tile/>" : "<tile gid=\"" + std::to_string(gid) + "\"/>";
    }
    return text;
}

TEST(TmxReaderTest, EveryEncodingAndCompressionGivesTheSameLevel)
{
    const Expected gids = Gids(OwnFirstGids());
    // The lambdas capture nothing, so they convert to the plain function pointer in encode.
    const struct {
        const char* name;
        std::string attributes;
        std::string (*encode)(const std::vector<std::uint32_t>&);
    } encodings[] = {
        {"xml tiles", "", XmlTiles},
        {"csv", " encoding=\"csv\"", [](const std::vector<std::uint32_t>& ids) {
             std::string text = "\n";
             for (const std::uint32_t id : ids) text += std::to_string(id) + ",\n";
             // The loop leaves a comma and a line break at the end; this takes out the comma and
             // keeps the break. It needs at least one id, or there is no comma to remove.
             text.erase(text.size() - 2, 1);
             return text;
         }},
        {"base64", " encoding=\"base64\"", [](const std::vector<std::uint32_t>& ids) { return Base64Ids(ids, ""); }},
        {"base64 zlib", " encoding=\"base64\" compression=\"zlib\"",
         [](const std::vector<std::uint32_t>& ids) { return "\n   " + Base64Ids(ids, "zlib") + "\n  "; }},
        {"base64 gzip", " encoding=\"base64\" compression=\"gzip\"",
         [](const std::vector<std::uint32_t>& ids) { return Base64Ids(ids, "gzip"); }},
    };
    // The same level goes through all five forms. The zlib text also has line breaks and spaces
    // around it, which must not disturb the base64 decoding.
    for (const auto& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        const std::string text = Map(3, 2,
                                     ExternalTilesets() + DataLayer("types", encoding.attributes, encoding.encode(gids.types)) +
                                         DataLayer("pictures 1", encoding.attributes, encoding.encode(gids.pictures1)) +
                                         DataLayer("pictures 2", encoding.attributes, encoding.encode(gids.pictures2)) +
                                         Markers());
        LevelData level;
        TmxReport report;
        ASSERT_TRUE(Parse(text, level, report)) << report.error;
        ExpectTheSmallLevel(level);
        EXPECT_TRUE(report.warnings.empty());
    }
}

TEST(TmxReaderTest, TilesetsAreFoundEmbeddedOrExternalInAnyOrderAndResolvedByTheHighestFirstGid)
{
    // Types first at 1, tiles after them at 10, and nothing else: as Tiled keeps the order a
    // designer added them in. Embedded tilesets are found by their names.
    const std::string embeddedTypes =
        "<tileset firstgid=\"1\" name=\"brellox-types\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"5\" "
        "columns=\"5\"><image source=\"elsewhere.png\" width=\"160\" height=\"32\"/></tileset>\n";
    const std::string externalTiles = "<tileset firstgid=\"10\" source=\"data/tiled/brellox-tiles.tsx\"/>\n";
    const std::string embeddedTiles =
        "<tileset firstgid=\"10\" name=\"brellox-tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"46\" "
        "columns=\"8\"/>\n";
    // A copy of the game's tileset under another file name is known by the name inside it.
    const std::string types = CsvLayer("types", 3, 2, {2, 0, 5, 3, 4, 0});
    // With first ids 1 and 10, picture id 11 is code 11 - 10 = 1 and 55 is 45, while type id 5 is
    // 5 - 1 = 4. Id 11 lies above both first ids, so the highest one not above it has to win.
    const std::string pictures = CsvLayer("pictures 1", 3, 2, {11, 12, 0, 0, 0, 55}) +
                                 CsvLayer("pictures 2", 3, 2, {0, 0, 0, 0, 0, 0});
    for (const std::string& tiles : {externalTiles, embeddedTiles}) {
        LevelData level;
        TmxReport report;
        ASSERT_TRUE(Parse(Map(3, 2, embeddedTypes + tiles + types + pictures + Markers()), level, report))
            << report.error;
        ExpectTheSmallLevel(level);
    }
}

TEST(TmxReaderTest, FlippedTilesAreDrawnUnflippedWithOneWarningPerLayer)
{
    const FirstGids first = OwnFirstGids();
    // The top four bits of a tile id are flags for flipping and rotating; the bits below them are
    // the id itself.
    const std::uint32_t flips[] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};
    std::vector<std::uint32_t> pictures = Gids(first).pictures1;
    for (std::size_t i = 0; i < 4; ++i) {
        // Empty cells stay 0, so of these four cells just 0 and 1 get a flag.
        pictures[i] |= pictures[i] != 0 ? flips[i] : 0;
    }
    // Three flags at once: 0x80000000, 0x40000000 and 0x20000000 add up to 0xE0000000.
    pictures[5] |= 0xE0000000u;
    const Expected gids = Gids(first);
    LevelData level;
    TmxReport report;
    ASSERT_TRUE(Parse(Map(3, 2,
                          ExternalTilesets() + CsvLayer("types", 3, 2, gids.types) +
                              CsvLayer("pictures 1", 3, 2, pictures) + CsvLayer("pictures 2", 3, 2, gids.pictures2) +
                              Markers()),
                      level, report))
        << report.error;
    ExpectTheSmallLevel(level);
    // Three cells of the layer are flipped, yet there is one warning, and it names the layer.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("pictures 1"), std::string::npos) << report.warnings[0];
}

TEST(TmxReaderTest, UnknownElementsLayersAndPropertiesAreIgnoredWithAWarning)
{
    const Expected gids = Gids(OwnFirstGids());
    // The extras come before the tilesets and the known layers, so the reader must step over them
    // and carry on.
    const std::string extras =
        "<properties><property name=\"author\" value=\"me\"/></properties>\n<editorsettings/>\n"
        "<imagelayer id=\"7\" name=\"sky\"/>\n" + CsvLayer("notes", 3, 2, {0, 0, 0, 0, 0, 0}) +
        "<objectgroup id=\"8\" name=\"comments\"/>\n";
    LevelData level;
    TmxReport report;
    ASSERT_TRUE(Parse(Map(3, 2,
                          extras + ExternalTilesets() + CsvLayer("types", 3, 2, gids.types) +
                              CsvLayer("pictures 1", 3, 2, gids.pictures1) +
                              CsvLayer("pictures 2", 3, 2, gids.pictures2) + Markers()),
                      level, report))
        << report.error;
    ExpectTheSmallLevel(level);
    // Joined into one text so that the checks do not depend on the order or number of the
    // warnings.
    std::string all;
    for (const std::string& warning : report.warnings) {
        all += warning + "\n";
    }
    for (const char* part : {"'author'", "<imagelayer>", "'notes'", "'comments'"}) {
        EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
    }
    EXPECT_EQ(all.find("editorsettings"), std::string::npos) << "Tiled's own settings are no news";
}

// Each kind's tile object, and a plain rectangle with a kind, land where the game puts them.
TEST(TmxReaderTest, ObjectsArePlacedFromTheirPixelsAsTiledPlacesThem)
{
    const FirstGids first = OwnFirstGids();
    std::string enemies = "<objectgroup id=\"4\" name=\"enemies\">\n";
    std::string items = "<objectgroup id=\"5\" name=\"items\">\n";
    // An object's gid less the first id of its tileset is its kind, so the loops below place one
    // object of each kind.
    constexpr int ENEMY_KINDS = 16;
    constexpr int ITEM_KINDS = 3;
    int id = 1;
    for (int kind = 0; kind < ENEMY_KINDS; ++kind) {
        // Bottom-left anchored: the object's y is the picture's bottom edge.
        enemies += "<object id=\"" + std::to_string(id++) + "\" gid=\"" + std::to_string(first.enemies + kind) +
                   "\" x=\"" + std::to_string(32 * kind) + ".5\" y=\"96\" width=\"32\" height=\"32\">" +
                   (kind % 2 == 0 ? "<properties><property name=\"facing\" value=\"left\"/></properties>" : "") +
                   "</object>\n";
    }
    // With no gid, the kind comes from the property, and y is already the top edge, so 20 stays
    // 20.
    enemies += "<object id=\"50\" x=\"10\" y=\"20\" width=\"32\" height=\"32\"><properties>"
               "<property name=\"kind\" type=\"int\" value=\"12\"/></properties></object>\n";
    enemies += "</objectgroup>\n";
    for (int kind = 0; kind < ITEM_KINDS; ++kind) {
        items += "<object id=\"" + std::to_string(id++) + "\" gid=\"" + std::to_string(first.items + kind) +
                 "\" x=\"" + std::to_string(64 * kind) + "\" y=\"40.25\" width=\"32\" height=\"32\"/>\n";
    }
    // A tile object stretched in Tiled still hangs from its bottom-left corner.
    items += "<object id=\"60\" gid=\"" + std::to_string(first.items + 2) +
             "\" x=\"7\" y=\"100\" width=\"64\" height=\"64\"/>\n</objectgroup>\n";
    const std::string empty = CsvLayer("types", 3, 2, {0, 0, 0, 0, 0, 0});
    LevelData level;
    TmxReport report;
    ASSERT_TRUE(Parse(Map(3, 2,
                          ExternalTilesets() + empty + CsvLayer("pictures 1", 3, 2, {0, 0, 0, 0, 0, 0}) +
                              CsvLayer("pictures 2", 3, 2, {0, 0, 0, 0, 0, 0}) + enemies + items +
                              Markers(64.5, 128, 96, -32)),
                      level, report))
        << report.error;
    for (int kind = 0; kind < ENEMY_KINDS; ++kind) {
        const EnemyRecord& enemy = level.enemies[static_cast<std::size_t>(kind)];
        EXPECT_EQ(enemy.used, 1);
        EXPECT_EQ(enemy.kind, kind);
        // Positions are not held to the map: kind 15 stands at 480.5, though the map is 3 * 32 =
        // 96 pixels wide. The halves and quarters used here are exact in a float, so comparing for
        // equality works.
        EXPECT_EQ(enemy.x, 32.0f * static_cast<float>(kind) + 0.5f);
        // The level keeps the top edge, which is the object's y less its height: 96 - 32 = 64.
        EXPECT_EQ(enemy.y, 64.0f);
        EXPECT_EQ(enemy.facing, kind % 2 == 0 ? 0 : 1) << "right unless the object says left";
    }
    // The rectangle follows the 16 tile objects in the group, so it takes slot 16.
    EXPECT_EQ(level.enemies[ENEMY_KINDS].kind, 12);
    EXPECT_EQ(level.enemies[ENEMY_KINDS].x, 10.0f);
    EXPECT_EQ(level.enemies[ENEMY_KINDS].y, 20.0f) << "a rectangle's y is its top";
    for (int kind = 0; kind < ITEM_KINDS; ++kind) {
        const ItemRecord& item = level.items[static_cast<std::size_t>(kind)];
        EXPECT_EQ(item.kind, kind);
        EXPECT_EQ(item.x, 64.0f * static_cast<float>(kind));
        EXPECT_EQ(item.y, 8.25f);
    }
    // 100 - 64 = 36: the object's own stretched height is subtracted, not the tile's 32.
    EXPECT_EQ(level.items[ITEM_KINDS].y, 36.0f);
    // Slots 0 to 3 went to the three kinds and the stretched object, so slot 4 is the first blank
    // one.
    EXPECT_TRUE(level.items[ITEM_KINDS + 1].IsBlank());
    // The markers carry no gid offset: their coordinates arrive unchanged, even a checkpoint above
    // the map at -32.
    EXPECT_EQ(level.startX, 64.5f);
    EXPECT_EQ(level.startY, 128.0f);
    EXPECT_EQ(level.checkpointX, 96.0f);
    EXPECT_EQ(level.checkpointY, -32.0f);
}

TEST(TmxReaderTest, ObjectsWithSlotsKeepThemAndTheRestFillTheLowestFree)
{
    const FirstGids first = OwnFirstGids();
    const auto object = [&](int id, const std::string& properties) {
        return "<object id=\"" + std::to_string(id) + "\" gid=\"" + std::to_string(first.enemies + 1) +
               "\" x=\"0\" y=\"32\" width=\"32\" height=\"32\"><properties>" + properties + "</properties></object>\n";
    };
    // Object 2 has no slot and comes before object 3, which asks for slot 0. Given the lowest free
    // slot on sight, object 2 would take 0, so the requested slots 1 and 0 have to be settled
    // first; objects 2 and 4 are then left with 2 and 3.
    const std::string enemies = "<objectgroup id=\"4\" name=\"enemies\">\n" +
                                object(1, "<property name=\"slot\" type=\"int\" value=\"1\"/>") + object(2, "") +
                                object(3, "<property name=\"slot\" type=\"int\" value=\"0\"/>") + object(4, "") +
                                "</objectgroup>\n";
    LevelData level;
    TmxReport report;
    const std::string zeros = CsvLayer("pictures 1", 3, 2, {0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(Parse(Map(3, 2,
                          ExternalTilesets() + CsvLayer("types", 3, 2, {0, 0, 0, 0, 0, 0}) + zeros +
                              CsvLayer("pictures 2", 3, 2, {0, 0, 0, 0, 0, 0}) + enemies + Markers()),
                      level, report))
        << report.error;
    // Four used slots and a blank fifth mean that no two objects shared one and no gap was left.
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(level.enemies[slot].used, 1) << slot;
    }
    EXPECT_TRUE(level.enemies[4].IsBlank());
}

struct Refusal {
    const char* name;
    std::string text;
    // A fragment to look for in the error, so the rest of the message may be reworded without
    // breaking the case.
    const char* reasonPart;
};

TEST(TmxReaderTest, EachRefusalNamesItsReason)
{
    const FirstGids first = OwnFirstGids();
    const Expected gids = Gids(first);
    const std::string layers = CsvLayer("types", 3, 2, gids.types) + CsvLayer("pictures 1", 3, 2, gids.pictures1) +
                               CsvLayer("pictures 2", 3, 2, gids.pictures2);
    const std::string good = ExternalTilesets() + layers + Markers();
    // Swaps just the "pictures 1" layer and keeps the rest of the level valid, so the reason given
    // must come from that layer.
    const auto withLayer = [&](const std::string& layer) {
        return Map(3, 2, ExternalTilesets() + CsvLayer("types", 3, 2, gids.types) + layer +
                             CsvLayer("pictures 2", 3, 2, gids.pictures2) + Markers());
    };
    // The replace calls overwrite exactly the 10, 12 or 14 characters of the text they find. A 2 x
    // 3 layer has 6 cells like the 3 x 2 map, so the number of ids does not give it away. The
    // broken zlib case is base64 of raw ids, which decodes well and fails at the next stage. 1e300
    // is a valid double but far beyond a float's largest value of about 3.4e38.
    const std::vector<Refusal> refusals = {
        {"broken XML", Map(3, 2, good).substr(0, 200), "broken XML"},
        {"broken XML over lines", "<map>\n<layer>\n</map>", "broken XML (line 2: XML_ERROR_MISMATCHED_ELEMENT)"},
        {"a name over lines", "<map orientation=\"iso\nmetric\"/>", "iso metric"},
        {"no map", "<tileset/>", "no <map>"},
        {"isometric", Map(3, 2, good).replace(Map(3, 2, good).find("orthogonal"), 10, "isometric"), "isometric"},
        {"infinite", Map(3, 2, good).replace(Map(3, 2, good).find("infinite=\"0\""), 12, "infinite=\"1\""),
         "infinite"},
        {"larger than the grid", Map(5000, 5000, good), "beyond the game's grid"},
        {"16-pixel tiles", Map(3, 2, good).replace(Map(3, 2, good).find("tilewidth=\"32\""), 14, "tilewidth=\"16\""),
         "32 x 32"},
        {"missing layer", Map(3, 2, ExternalTilesets() + CsvLayer("types", 3, 2, gids.types) + Markers()),
         "no tile layer named 'pictures 1'"},
        {"missing tileset", Map(3, 2, "<tileset firstgid=\"1\" source=\"gone.tsx\"/>" + layers + Markers()),
         "'gone.tsx' cannot be read"},
        {"id outside the tilesets", withLayer(CsvLayer("pictures 1", 3, 2, {first.items + 3, 0, 0, 0, 0, 0})),
         "outside the tilesets"},
        {"type tile among pictures", withLayer(CsvLayer("pictures 1", 3, 2, {first.types + 1, 0, 0, 0, 0, 0})),
         "brellox-types"},
        {"too few ids", withLayer(CsvLayer("pictures 1", 3, 2, {1, 2, 3})), "3 ids for 6 cells"},
        {"no id", withLayer(DataLayer("pictures 1", " encoding=\"csv\"", "1,x,0,0,0,0")), "no tile id"},
        {"broken base64", withLayer(DataLayer("pictures 1", " encoding=\"base64\"", "AAA*AAAA")), "broken base64"},
        {"broken zlib", withLayer(DataLayer("pictures 1", " encoding=\"base64\" compression=\"zlib\"",
                                            Base64Ids(std::vector<std::uint32_t>(6, 0), ""))),
         "broken zlib"},
        {"zstd", withLayer(DataLayer("pictures 1", " encoding=\"base64\" compression=\"zstd\"", "AAAA")), "zstd"},
        {"chunks", withLayer(DataLayer("pictures 1", " encoding=\"csv\"", "<chunk x=\"0\" y=\"0\"/>")), "infinite"},
        {"layer of another size",
         Map(3, 2, ExternalTilesets() + CsvLayer("types", 2, 3, gids.types) + Markers()), "not the map's size"},
        {"no start", Map(3, 2, ExternalTilesets() + layers), "no object named start"},
        {"two starts",
         Map(3, 2, ExternalTilesets() + layers +
                       "<objectgroup id=\"9\" name=\"markers\"><object id=\"1\" name=\"start\"/>"
                       "<object id=\"2\" name=\"start\"/></objectgroup>"),
         "two objects named start"},
        {"enemy without kind",
         Map(3, 2, good + "<objectgroup id=\"4\" name=\"enemies\"><object id=\"7\" x=\"0\" y=\"0\"/></objectgroup>"),
         "object 7 in 'enemies': it has no kind"},
        {"enemy beyond floats",
         Map(3, 2, good + "<objectgroup id=\"4\" name=\"enemies\"><object id=\"7\" x=\"1e300\" y=\"0\"><properties>"
                          "<property name=\"kind\" type=\"int\" value=\"1\"/></properties></object></objectgroup>"),
         "past what a level can hold"},
    };
    for (const Refusal& refusal : refusals) {
        LevelData level;
        // Marks the level, so that a reader which writes to it before refusing is caught at the
        // end of the loop.
        level.width = 77;
        TmxReport report;
        EXPECT_FALSE(Parse(refusal.text, level, report)) << refusal.name;
        EXPECT_NE(report.error.find(refusal.reasonPart), std::string::npos) << refusal.name << ": " << report.error;
        // Text quoted from the map may itself hold a line break, as the orientation in one case
        // does, and must be flattened in the reason: that one reads "iso metric".
        EXPECT_EQ(report.error.find('\n'), std::string::npos) << refusal.name << ": one line";
        EXPECT_EQ(level.width, 77) << refusal.name << ": the level is left as it was";
    }
}

}  // namespace
