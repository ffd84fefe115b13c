// pack.ini: a good manifest read field by field, each bad field named, and the writer read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/packs/pack_manifest.h"

namespace {

const std::string GOOD =
    "# my pack\n"
    "id = meadow-walks-2\n"
    "version = 7\n"
    "title = Meadow Walks\n"
    "author = A. Designer\n"
    "licence = CC-BY-4.0\n"
    "description = Two levels = one walk, with a cave.\n"
    "levels = meadow.map,caves (hard).map ,  last_one.map\n";

// GOOD with one line put in place of the line that starts with the same key (or added).
std::string With(const std::string& line)
{
    // The key ends at the first space, so `line` must have one after its key: `id =` gives `id`.
    const std::string key = line.substr(0, line.find(' '));
    std::string text = GOOD;
    // The line break before the key ties the match to the start of a line, and the space after it
    // to the whole key. It works for id too, because the remark stands above it.
    const std::size_t at = text.find("\n" + key + " ");
    if (at == std::string::npos) {
        return text + line + "\n";
    }
    const std::size_t end = text.find('\n', at + 1);
    // Replaces from the line's first character up to, but not including, its line break, so the
    // lines below keep their numbers.
    return text.replace(at + 1, end - at - 1, line);
}

std::string Without(const std::string& key)
{
    std::string text = GOOD;
    const std::size_t at = text.find("\n" + key + " ");
    return text.erase(at + 1, text.find('\n', at + 1) - at);
}

TEST(PackManifest, AGoodManifestGivesEveryField)
{
    PackManifest manifest;
    std::vector<std::string> faults;
    ASSERT_TRUE(ParsePackManifest(GOOD, manifest, faults)) << JoinFaults(faults);
    EXPECT_EQ(manifest.id, "meadow-walks-2");
    EXPECT_EQ(manifest.version, 7);
    EXPECT_EQ(manifest.title, "Meadow Walks");
    EXPECT_EQ(manifest.author, "A. Designer");
    EXPECT_EQ(manifest.licence, "CC-BY-4.0");
    // Only the first `=` parts key from value; the second stays in the text.
    EXPECT_EQ(manifest.description, "Two levels = one walk, with a cave.");
    // Spaces round the commas are dropped, while the one inside `caves (hard).map` is kept.
    EXPECT_EQ(manifest.levels, (std::vector<std::string>{"meadow.map", "caves (hard).map", "last_one.map"}));
}

// A manifest's text and a piece of each fault it must give. The pieces stand in the order of the
// faults, which is not always the order of the lines.
struct BadManifest {
    const char* name;
    std::string text;
    // Each must be among the faults, and no other fault may be there.
    std::vector<std::string> faults;
};

// Shows the case by its name in GoogleTest's messages, not as raw bytes.
void PrintTo(const BadManifest& bad, std::ostream* out)
{
    *out << bad.name;
}

class BadManifestTest : public testing::TestWithParam<BadManifest> {};

TEST_P(BadManifestTest, NamesTheFieldAndItsLine)
{
    const BadManifest& bad = GetParam();
    PackManifest manifest;
    std::vector<std::string> faults;
    EXPECT_FALSE(ParsePackManifest(bad.text, manifest, faults));
    // Stops the test when the counts differ, as the loop indexes both lists together.
    ASSERT_EQ(faults.size(), bad.faults.size()) << JoinFaults(faults);
    for (std::size_t i = 0; i < faults.size(); ++i) {
        EXPECT_NE(faults[i].find(bad.faults[i]), std::string::npos) << faults[i] << " lacks " << bad.faults[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadManifestTest,
    testing::Values(
        BadManifest{"Empty", "", {"id is missing", "version is missing", "title is missing", "author is missing",
                                  "licence is missing", "levels is missing"}},
        BadManifest{"IdUpperCase", With("id = Meadow"), {"line 2: id 'Meadow' is not 1 to 40 lower-case"}},
        BadManifest{"IdLeadingDash", With("id = -rf"), {"line 2: id '-rf'"}},
        BadManifest{"IdWithSlash", With("id = a/b"), {"line 2: id 'a/b'"}},
        BadManifest{"IdEmpty", With("id ="), {"line 2: id is empty"}},
        BadManifest{"IdTooLong", With("id = " + std::string(41, 'a')), {"line 2: id 'aaaa"}},
        BadManifest{"VersionNotANumber", With("version = 1.2"), {"line 3: version '1.2' is not a whole number"}},
        BadManifest{"VersionNegative", With("version = -1"), {"line 3: version '-1'"}},
        BadManifest{"VersionHuge", With("version = 9999999999"), {"line 3: version '9999999999'"}},
        BadManifest{"TitleEmpty", With("title ="), {"line 4: title is empty"}},
        BadManifest{"TitleTooLong", With("title = " + std::string(81, 't')), {"line 4: title is longer than 80"}},
        BadManifest{"AuthorMissing", Without("author"), {"author is missing"}},
        BadManifest{"LicenceMissing", Without("licence"), {"licence is missing"}},
        BadManifest{"DescriptionTooLong", With("description = " + std::string(1001, 'd')),
                    {"line 7: description is longer than 1000"}},
        BadManifest{"LevelsEmpty", With("levels ="), {"line 8: levels names no level"}},
        BadManifest{"LevelsEmptyName", With("levels = a.map,,b.map"), {"line 8: levels: an empty name between commas"}},
        BadManifest{"LevelsTrailingComma", With("levels = a.map,"), {"line 8: levels: an empty name"}},
        BadManifest{"LevelLeavesTheFolder", With("levels = ../a.map"), {"line 8: levels: '../a.map' is not a plain"}},
        BadManifest{"LevelAbsolute", With("levels = /etc/a.map"), {"'/etc/a.map' is not a plain file name"}},
        BadManifest{"LevelHidden", With("levels = .recovery.map"), {"'.recovery.map' is not a plain"}},
        BadManifest{"LevelNotAMap", With("levels = a.txt, pack.ini"),
                    {"'a.txt' is not a level file (.map or .tmx)", "'pack.ini' is not a level file"}},
        BadManifest{"LevelTwice", With("levels = a.map, b.map, a.map"), {"levels: 'a.map' is listed twice"}},
        BadManifest{"ThirtyThreeLevels",
                    With("levels = " + [] {
                        std::string list;
                        // Makes 0.map to 32.map, one more than the limit of 32. The names all
                        // differ, so the rule against listing a level twice stays out of it. The
                        // comma goes before each name but the first, as an empty name would be a
                        // fault of its own.
                        for (int i = 0; i < 33; ++i) {
                            list += (i ? "," : "") + std::to_string(i) + ".map";
                        }
                        return list;
                    }()),
                    {"levels names 33 levels, at most 32"}},
        BadManifest{"UnknownKey", With("titel = Typo"), {"line 9: unknown key 'titel'"}},
        BadManifest{"KeyTwice", GOOD + "version = 8\n", {"line 9: version is given again (first on line 3)"}},
        BadManifest{"NotKeyValue", GOOD + "just words\n", {"line 9: no '=' in it"}},
        BadManifest{"ControlByte", With(std::string("title = A\x01") + "B"), {"line 4: not text", "title is missing"}},
        // Every fault at once, each with its own line.
        BadManifest{"SeveralAtOnce", "id = X\nversion = v2\ntitle = T\nauthor = A\nlicence = L\nlevels = a.map, a.map\n",
                    {"line 2: version 'v2'", "line 1: id 'X'", "line 6: levels: 'a.map' is listed twice"}}));

TEST(PackManifest, ThirtyTwoLevelsAndNoDescriptionAreFine)
{
    std::string list;
    // Exactly at the limit: 0.map to 31.map.
    for (int i = 0; i < 32; ++i) {
        list += (i ? "," : "") + std::to_string(i) + ".map";
    }
    PackManifest manifest;
    std::vector<std::string> faults;
    EXPECT_TRUE(ParsePackManifest(Without("description") + "", manifest, faults)) << JoinFaults(faults);
    EXPECT_TRUE(ParsePackManifest(With("levels = " + list), manifest, faults)) << JoinFaults(faults);
    // The same manifest held GOOD's three levels from the parse before; 32 and not 35 shows that a
    // parse replaces the list and does not add to it.
    EXPECT_EQ(manifest.levels.size(), 32u);
    // Zero is the lowest version allowed; -1 is refused in the table above.
    EXPECT_TRUE(ParsePackManifest(With("version = 0"), manifest, faults)) << JoinFaults(faults);
}

TEST(PackManifest, WhatTheWriterWritesReadsBackTheSame)
{
    PackManifest manifest;
    std::vector<std::string> faults;
    ASSERT_TRUE(ParsePackManifest(GOOD, manifest, faults));
    // The fields are compared one by one, and at the end the text is compared with the writer's
    // own, not with GOOD, whose remark and uneven spacing are no part of the fields.
    const std::string text = FormatPackManifest(manifest);
    PackManifest again;
    ASSERT_TRUE(ParsePackManifest(text, again, faults)) << text << JoinFaults(faults);
    EXPECT_EQ(again.id, manifest.id);
    EXPECT_EQ(again.version, manifest.version);
    EXPECT_EQ(again.title, manifest.title);
    EXPECT_EQ(again.author, manifest.author);
    EXPECT_EQ(again.licence, manifest.licence);
    EXPECT_EQ(again.description, manifest.description);
    EXPECT_EQ(again.levels, manifest.levels);
    EXPECT_EQ(FormatPackManifest(again), text);
}

TEST(PackManifest, AManifestBuiltInCodeIsCheckedByTheReadersRules)
{
    PackManifest manifest;
    manifest.id = "ok";
    manifest.version = 1;
    // Written out as it is, this title would put a second id line into pack.ini, so a line break
    // in a field has to be refused before writing.
    manifest.title = "Line one\nid = hijack";
    manifest.author = " padded";
    manifest.licence = "CC0";
    manifest.levels = {"a.map", "a.map"};
    // No file was read, so these faults carry no line numbers and can be compared whole. They come
    // in the order of the fields, title, author, levels; the good id, version and licence add
    // none.
    const std::vector<std::string> faults = PackManifestFaults(manifest);
    ASSERT_EQ(faults.size(), 3u) << JoinFaults(faults);
    EXPECT_EQ(faults[0], "title holds a control character");
    EXPECT_EQ(faults[1], "author begins or ends with a space");
    EXPECT_EQ(faults[2], "levels: 'a.map' is listed twice");
}

// What the two name checks must say of one name. In the table below, a name good for a level is
// also good for a file, but not the other way round.
struct NameCase {
    const char* name;
    bool fileName;
    bool levelName;
};

TEST(PackManifest, FileNamesArePlainNamesAtTheRoot)
{
    // The ending must be the last one and in lower case: `a.tmx.txt` and `a.TMX` are good file
    // names but no levels, and an ending with nothing before it is neither. The bytes \xc3\xa9 are
    // an accented letter in UTF-8, which is refused like the slash, the colon and the comma.
    const NameCase cases[] = {
        {"meadow.map", true, true},     {"Level 2 (hard).map", true, true}, {"a+b_c-d.map", true, true},
        {"notes.txt", true, false},     {".map", false, false},             {"..", false, false},
        {"../a.map", false, false},     {"/a.map", false, false},           {"a/b.map", false, false},
        {"a\\b.map", false, false},     {"-rf.map", false, false},          {" a.map", false, false},
        {"a.map ", false, false},       {"a.", false, false},               {"caf\xc3\xa9.map", false, false},
        {"", false, false},             {"a:b.map", false, false},          {"a,b.map", false, false},
        {"meadow.tmx", true, true},     {"Level 2 (hard).tmx", true, true}, {".tmx", false, false},
        {"../a.tmx", false, false},     {"a.tmx.txt", true, false},         {"a.TMX", true, false},
        {"atmx", true, false},          {"a.tsx", true, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(IsPackFileName(c.name), c.fileName) << c.name;
        EXPECT_EQ(IsPackLevelName(c.name), c.levelName) << c.name;
    }
    // The ending counts towards the length: 60 letters and `.map` make 64 characters, which is
    // allowed, and one more makes 65, which is not.
    EXPECT_TRUE(IsPackFileName(std::string(60, 'a') + ".map"));
    EXPECT_FALSE(IsPackFileName(std::string(61, 'a') + ".map"));
}

}  // namespace
