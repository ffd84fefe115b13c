// Making a pack: each level's checks as a table, a pack of two shipped levels written and read
// back, one with a Tiled map, a refused level or id named, and the seam where a proof of each
// level plugs in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "map/level_source.h"
#include "map/tmx_tilesets.h"
#include "session/packs/pack_install.h"
#include "session/packs/pack_make.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace fs = std::filesystem;

namespace {

// A stream whose text a test can read back.
struct Captured {
    // An unnamed temporary file open for both writing and reading: MakePack writes to the handle
    // and Text reads the same one back. It is gone once closed.
    std::FILE* file = std::tmpfile();
    ~Captured() { std::fclose(file); }
    std::string Text() const
    {
        // A stream may not turn from writing to reading without a flush or a seek between. Reading
        // on to the end leaves the position there, so a later write is added after the old text,
        // and a second run's words follow the first's.
        std::fflush(file);
        std::rewind(file);
        std::string text;
        // An int, so that the byte 0xFF is not taken for EOF.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text += static_cast<char>(c);
        }
        return text;
    }
};

// Ten by five cells: a floor, the start over it at the left, the exit at the right.
TinyLevelFile GoodLevel()
{
    // Column 9 of row 3 holds the exit and row 4 is the floor, so the cases below spoil the level
    // with SetCell(0, 9, 3, 0) or by clearing cells of row 4. Enemy kind 15 and item kind 2 are
    // the highest the checks let through: 16 and 3 are refused below.
    TinyLevelFile level(10, 5);
    level.SetTypes({"..........", "..........", "..........", ".........E", "##########"});
    level.startX = 32.0f;
    level.startY = 64.0f;
    level.AddEnemy(160.0f, 96.0f, 15, true);
    level.AddItem(288.0f, 0.0f, 2);
    return level;
}

// One way to spoil a good level, and all that the check must then say, in its order. Each entry of
// `faults` is a piece of the message at the same index; an empty list means the level passes.
struct LevelCase {
    const char* name;
    std::function<void(TinyLevelFile&)> spoil;
    std::vector<std::string> faults;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the struct's
// raw bytes when a test fails.
void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.name;
}

// Also used by plain TEST_F tests below, which have no parameter and so must not call GetParam().
class PackLevelTest : public testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override { StartHeadlessAllegro(); }
    // Read before the scratch folder is entered: the tests run in the build folder.
    const std::string tiled = fs::absolute(TiledFolder()).string();
    // Must stay the last member: members are built in the order they are declared, and building
    // this one changes the current folder, after which a relative path would lead elsewhere.
    ScratchDir scratch;
};

TEST_P(PackLevelTest, NamesWhatKeepsTheLevelOut)
{
    // Each case spoils a level of its own, so no case sees another's change.
    TinyLevelFile level = GoodLevel();
    GetParam().spoil(level);
    level.WriteTo("level.map");
    const std::vector<std::string> faults = PackLevelFaults("level.map");
    // An ASSERT, not an EXPECT: the loop below indexes both lists by one counter, so it may run
    // only when they are equally long.
    ASSERT_EQ(faults.size(), GetParam().faults.size()) << JoinFaults(faults);
    for (std::size_t i = 0; i < faults.size(); ++i) {
        EXPECT_NE(faults[i].find(GetParam().faults[i]), std::string::npos) << faults[i];
    }
}

// With cells of 32 pixels the map is 320 by 160, and its far edges lie outside it: an enemy at x
// 320 and a start at y 160 are refused, while the good level's item at y 0 passes. Enemies and
// items are numbered from 1, so one added to the good level, which has one of each, is number 2.
INSTANTIATE_TEST_SUITE_P(
    Table, PackLevelTest,
    testing::Values(
        LevelCase{"Good", [](TinyLevelFile&) {}, {}},
        LevelCase{"NoExit", [](TinyLevelFile& l) { l.SetCell(0, 9, 3, 0); }, {"it has no exit"}},
        LevelCase{"NoGroundUnderTheStart",
                  [](TinyLevelFile& l) {
                      // The start at (32, 64) is in column 1, row 2. The floor goes from columns 0
                      // to 2, so neither the cell below the start nor one beside it is left to
                      // stand on.
                      l.SetCell(0, 0, 4, 0);
                      l.SetCell(0, 1, 4, 0);
                      l.SetCell(0, 2, 4, 0);
                  },
                  {"no ground under its start (32, 64)"}},
        LevelCase{"StartLeftOfTheMap", [](TinyLevelFile& l) { l.startX = -40.0f; }, {"its start (-40, 64) is outside"}},
        LevelCase{"StartBelowTheMap", [](TinyLevelFile& l) { l.startY = 160.0f; }, {"its start (32, 160) is outside"}},
        LevelCase{"StartNotANumber", [](TinyLevelFile& l) { l.startX = std::nanf(""); }, {"is outside the map"}},
        LevelCase{"EnemyOutside", [](TinyLevelFile& l) { l.AddEnemy(320.0f, 0.0f, 0, false); },
                  {"enemy 2 at (320, 0) is outside the map"}},
        LevelCase{"EnemyOfNoKind", [](TinyLevelFile& l) { l.enemies[0].kind = 16; },
                  {"enemy 1 is of no known kind (16)"}},
        LevelCase{"ItemOutsideAndOfNoKind", [](TinyLevelFile& l) { l.AddItem(0.0f, -1.0f, 3); },
                  {"item 2 is of no known kind (3)", "item 2 at (0, -1) is outside the map"}},
        LevelCase{"AnUnusedSlotCountsForNothing", [](TinyLevelFile& l) { l.AddEnemy(-900.0f, 0.0f, 99, false);
                                                                           // Position and kind are both wrong, so either would
                                                                           // be named if the slot were looked at; clearing
                                                                           // `used` on the enemy just added must silence both.
                                                                           l.enemies.back().used = 0; },
                  {}},
        LevelCase{"SeveralAtOnce",
                  [](TinyLevelFile& l) {
                      l.SetCell(0, 9, 3, 0);
                      // A million times a thousand is exact in a float, and the message prints it
                      // in short form as 1e+09. The missing exit is named before the item.
                      l.AddItem(1e9f, 0.0f, 0);
                  },
                  {"it has no exit", "item 2 at (1e+09, 0) is outside the map"}},
        LevelCase{"CellsOfSixteenPixels", [](TinyLevelFile& l) { l.tileWidth = 16; }, {"it does not load as a level"}},
        LevelCase{"NoGrid", [](TinyLevelFile& l) { l = TinyLevelFile(0, 5); }, {"it has no map"}}));

TEST_F(PackLevelTest, AMissingOrCutLevelIsNamed)
{
    EXPECT_EQ(PackLevelFaults("nowhere.map"), std::vector<std::string>{"it is missing"});
    // The file is cut short at 100, so it is there and can be opened but holds no whole level; the
    // message differs from that of a missing file.
    GoodLevel().WriteTo("cut.map", 100);
    EXPECT_EQ(PackLevelFaults("cut.map"),
              std::vector<std::string>{"it does not load as a level (damaged, or not a level file)"});
    // A folder may bear a level's name. It exists, so it must be told apart from a missing file.
    fs::create_directory("folder.map");
    ASSERT_EQ(PackLevelFaults("folder.map").size(), 1u);
    EXPECT_NE(PackLevelFaults("folder.map")[0].find("it cannot be read: it is a folder"), std::string::npos);
}

// The level file at `from` written as a Tiled map at `to`, by the game's own converter, with the
// game's tilesets in `tiled`.
void ConvertToTiledMap(const std::string& from, const std::string& to, const std::string& tiled)
{
    // The tileset folder is one setting for the whole program, so the old value is kept here and
    // put back after the conversion. `tiled` has to be absolute, since the tests that call this
    // stand in a scratch folder.
    const std::string before = TiledFolder();
    SetTiledFolder(tiled);
    LevelData level;
    TmxReport report;
    ASSERT_TRUE(ReadAnyLevel(from, level, report)) << report.error;
    std::string reason;
    // The result is held and asserted only after the folder is put back, because a failing ASSERT
    // returns at once and would skip that step.
    const bool saved = SaveAnyLevel(to, level, false, reason);
    SetTiledFolder(before);
    ASSERT_TRUE(saved) << reason;
}

// The same level, good and without its exit, must get the same verdict as a .tmx as it would as a
// .map. The checks run after ConvertToTiledMap has put the tileset folder back.
TEST_F(PackLevelTest, ATiledMapIsCheckedAsTheLevelItHolds)
{
    GoodLevel().WriteTo("good.map");
    TinyLevelFile noExit = GoodLevel();
    noExit.SetCell(0, 9, 3, 0);
    noExit.WriteTo("no-exit.map");
    ConvertToTiledMap("good.map", "good.tmx", tiled);
    ConvertToTiledMap("no-exit.map", "no-exit.tmx", tiled);
    EXPECT_EQ(PackLevelFaults("good.tmx"), std::vector<std::string>{});
    EXPECT_EQ(PackLevelFaults("no-exit.tmx"), std::vector<std::string>{"it has no exit"});
}

// Each test starts with a folder `mine` holding two shipped levels and a manifest, ready for Make;
// a test that needs something else rewrites files there first.
class MakePackTest : public testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        // The scratch folder is already entered, so relative names land in it, while `first` and
        // `second` are absolute and still lead to the shipped levels.
        fs::create_directory("mine");
        fs::copy_file(first, "mine/meadow.map");
        fs::copy_file(second, "mine/caves.map");
        // The levels are listed meadow first, against the alphabet, so the manifest's order can be
        // told from the archive's, where caves.map comes first.
        WriteText("mine/pack.ini", "id = two-shipped\nversion = 4\ntitle = Two\nauthor = Us\nlicence = CC0-1.0\n"
                                   "levels = meadow.map, caves.map\n");
    }

    static void WriteText(const std::string& path, const std::string& text)
    {
        WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // Gives MakePack's status: 0 when the pack is written, 1 when it is refused. Without proofs
    // the levels are only checked. Both streams gather text over all calls in one test.
    int Make(const PackProofs& proofs = {}, const std::string& out = "mine.brxpack",
             const std::vector<std::string>& reserved = {})
    {
        return MakePack("mine", out, reserved, proofs, PackArchiveTimeFor(nullptr), "brellox", output.file,
                        errors.file);
    }

    // Read before the scratch folder is entered: the tests run in the build folder.
    const std::string first = fs::absolute("data/levels/level001.map").string();
    const std::string second = fs::absolute("data/levels/level002.map").string();
    const std::string tiled = fs::absolute(TiledFolder()).string();
    ScratchDir scratch;
    Captured output;
    Captured errors;
};

TEST_F(MakePackTest, TwoShippedLevelsMakeAPackThatInstallsAsMade)
{
    ASSERT_EQ(Make(), 0) << errors.Text();
    // The size is taken from the file just written, so the whole output can be compared exactly
    // without fixing a byte count here.
    EXPECT_EQ(output.Text(), "Pack 'two-shipped' version 4, 2 levels\n"
                             "[1/2] meadow.map: checked\n"
                             "[2/2] caves.map: checked\n"
                             "Wrote mine.brxpack: 2 levels, " +
                                 std::to_string(fs::file_size("mine.brxpack")) + " bytes\n");
    // Without a prover the pack is still made with status 0; the two remarks on the error stream
    // are warnings.
    EXPECT_NE(errors.Text().find("not proven finishable"), std::string::npos) << errors.Text();
    EXPECT_NE(errors.Text().find("written without proofs"), std::string::npos) << errors.Text();

    std::vector<PackFile> files;
    PackManifest manifest;
    std::string reason;
    // The order matters: the check works on the files that the read has just filled in, and is
    // skipped if the read fails.
    ASSERT_TRUE(ReadPackArchiveFile("mine.brxpack", files, reason) && CheckPackFiles(files, manifest, reason))
        << reason;
    // Two levels and pack.ini.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "caves.map");
    const std::vector<std::uint8_t> caves = ReadFileBytes(second);
    EXPECT_EQ(files[0].bytes, std::string(caves.begin(), caves.end()));
    EXPECT_EQ(manifest.id, "two-shipped");
    EXPECT_EQ(manifest.levels, (std::vector<std::string>{"meadow.map", "caves.map"}));

    // The same folder makes the same bytes.
    const std::vector<std::uint8_t> once = ReadFileBytes("mine.brxpack");
    // The second run writes over the first archive, so its bytes had to be kept before.
    ASSERT_EQ(Make(), 0);
    EXPECT_EQ(ReadFileBytes("mine.brxpack"), once);
}

TEST_F(MakePackTest, ATiledMapGoesIntoThePackAsItIsAndInstalls)
{
    ConvertToTiledMap("mine/meadow.map", "mine/meadow.tmx", tiled);
    // With the .map gone, the level can only come from the .tmx.
    fs::remove("mine/meadow.map");
    WriteText("mine/pack.ini", "id = tiled\nversion = 1\ntitle = T\nauthor = A\nlicence = L\n"
                               "levels = meadow.tmx, caves.map\n");
    ASSERT_EQ(Make(), 0) << errors.Text();
    EXPECT_NE(output.Text().find("[1/2] meadow.tmx: checked\n"), std::string::npos) << output.Text();

    const PackInstallResult installed = InstallPack("mine.brxpack", "packs", {});
    ASSERT_EQ(installed.outcome, PackInstallOutcome::INSTALLED) << installed.message;
    // The pack is installed in a folder named after its id, `tiled`. The listing puts a space
    // after each name, the last one too.
    EXPECT_EQ(FolderListing("packs/tiled"), "caves.map meadow.tmx pack.ini ");
    // Byte for byte: the Tiled map is neither converted nor rewritten on its way through the pack.
    EXPECT_EQ(ReadFileBytes("packs/tiled/meadow.tmx"), ReadFileBytes("mine/meadow.tmx"));
}

TEST_F(MakePackTest, AnIdOfAPackThatComesWithTheGameIsRefusedBeforeAnyLevelIsProven)
{
    // The prover notes that it was called. This must be read before the second Make below, which
    // does reach the prover.
    bool asked = false;
    PackProofs proofs;
    proofs.proveLevel = [&](const std::string&) {
        asked = true;
        return LevelProof{true, 1, {}, "", ""};
    };
    EXPECT_EQ(Make(proofs, "mine.brxpack", {"bonus", "two-shipped"}), 1);
    EXPECT_EQ(errors.Text(),
              "brellox: no pack written: the id 'two-shipped' belongs to a pack that comes with the game\n");
    EXPECT_FALSE(asked);
    EXPECT_FALSE(fs::exists("mine.brxpack"));
    // The same folder and proofs pass once the id is off the reserved list, so the list alone
    // caused the refusal.
    EXPECT_EQ(Make(proofs, "mine.brxpack", {"bonus"}), 0) << errors.Text();
}

TEST_F(MakePackTest, AReplayThatProvedNothingIsWarnedOfWhenTheSearchProvesTheLevel)
{
    PackProofs proofs;
    proofs.proveLevel = [](const std::string& path) {
        // Proven in 99 ticks with no replay bytes, which counts as a proof by the route search. A
        // replayFault beside it gives a warning, not a refusal.
        LevelProof proof{true, 99, {}, "", ""};
        if (path == "mine/caves.map") {
            proof.replayFault = "its replay caves.brxreplay does not reach the exit (lost a life)";
        }
        return proof;
    };
    ASSERT_EQ(Make(proofs), 0) << errors.Text();
    EXPECT_EQ(errors.Text(), "brellox: warning: level 'caves.map': its replay caves.brxreplay does not reach the "
                             "exit (lost a life); the route search proves it instead\n");
    EXPECT_NE(output.Text().find("[2/2] caves.map: checked, proven finishable in 99 ticks by the route search\n"),
              std::string::npos)
        << output.Text();
}

TEST_F(MakePackTest, ALevelWithoutAnExitIsRefusedByItsNameAndNothingIsWritten)
{
    TinyLevelFile broken = GoodLevel();
    broken.SetCell(0, 9, 3, 0);
    broken.WriteTo("mine/broken level.map");
    // One good level, one without an exit and one that is not there: checking goes on after the
    // first refusal, hence both faults and the count 2 of 3.
    WriteText("mine/pack.ini", "id = x\nversion = 1\ntitle = T\nauthor = A\nlicence = L\n"
                               "levels = meadow.map, broken level.map, gone.map\n");
    EXPECT_EQ(Make(), 1);
    EXPECT_NE(output.Text().find("[2/3] broken level.map: refused\n"), std::string::npos) << output.Text();
    const std::string text = errors.Text();
    EXPECT_NE(text.find("brellox: level 'broken level.map': it has no exit\n"), std::string::npos) << text;
    EXPECT_NE(text.find("brellox: level 'gone.map': it is missing\n"), std::string::npos) << text;
    EXPECT_NE(text.find("no pack written: 2 of 3 levels refused"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists("mine.brxpack"));
}

TEST_F(MakePackTest, ADamagedManifestIsNamed)
{
    WriteText("mine/pack.ini", "id = x\nversion = one\n");
    EXPECT_EQ(Make(), 1);
    EXPECT_NE(errors.Text().find("mine/pack.ini: line 2: version 'one'"), std::string::npos) << errors.Text();
    EXPECT_FALSE(fs::exists("mine.brxpack"));
}

TEST_F(MakePackTest, WithAProofEveryLevelMustBeProven)
{
    std::vector<std::string> asked;
    PackProofs proofs;
    proofs.proveLevel = [&](const std::string& path) {
        asked.push_back(path);
        LevelProof proof;
        // Ticks and reason are set for both levels, but the ticks are looked for only with the
        // proven one and the reason only with the refused one.
        proof.proven = path == "mine/meadow.map";
        proof.ticks = 1203;
        proof.reason = "no route within 60 s";
        return proof;
    };
    EXPECT_EQ(Make(proofs), 1);
    // The prover is asked once for each level, in the manifest's order, with the folder joined to
    // the name.
    EXPECT_EQ(asked, (std::vector<std::string>{"mine/meadow.map", "mine/caves.map"}));
    EXPECT_NE(output.Text().find("[1/2] meadow.map: checked, proven finishable in 1203 ticks by the route search\n"), std::string::npos)
        << output.Text();
    EXPECT_NE(errors.Text().find("level 'caves.map': not proven: no route within 60 s"), std::string::npos)
        << errors.Text();
    EXPECT_FALSE(fs::exists("mine.brxpack"));

    // caves.map proven by a replay, meadow.map by the search: the pack keeps both proofs.
    proofs.proveLevel = [](const std::string& path) {
        // The replay bytes decide the kind of proof: caves.map brings three and is listed as
        // `replay 530`, meadow.map brings none and is listed as `route 99`.
        return path == "mine/caves.map" ? LevelProof{true, 530, {'R', 'P', 'L'}, "", ""} : LevelProof{true, 99, {}, "", ""};
    };
    // `errors` still holds the first run's refusal, so the second run needs a stream of its own to
    // show that it says nothing.
    Captured quiet;
    EXPECT_EQ(
        MakePack("mine", "mine.brxpack", {}, proofs, PackArchiveTimeFor(nullptr), "brellox", output.file, quiet.file),
        0);
    EXPECT_EQ(quiet.Text(), "") << "proven levels need no word on stderr";
    std::vector<PackFile> files;
    std::string reason;
    ASSERT_TRUE(ReadPackArchiveFile("mine.brxpack", files, reason)) << reason;
    std::map<std::string, std::string> byName;
    for (const PackFile& file : files) {
        byName[file.name] = file.bytes;
    }
    EXPECT_EQ(byName["caves.map.brxreplay"], "RPL");
    EXPECT_NE(byName[PACK_PROOFS_NAME].find("meadow.map = route 99\ncaves.map = replay 530\n"), std::string::npos)
        << byName[PACK_PROOFS_NAME];
    // Asked with count, since operator[] would add an empty entry for a missing name and could not
    // tell it from an empty file.
    EXPECT_EQ(byName.count("meadow.map.brxreplay"), 0u);
}

TEST(MakePackPath, TheDefaultArchiveLiesBesideTheFolder)
{
    // A closing slash, a `.` inside the path and a bare name, which is taken from the current
    // folder, all give an archive beside the pack's folder and not in it.
    EXPECT_EQ(DefaultPackArchivePath("/a/b/mine/"), "/a/b/mine.brxpack");
    EXPECT_EQ(DefaultPackArchivePath("/a/b/./mine"), "/a/b/mine.brxpack");
    EXPECT_EQ(DefaultPackArchivePath("mine"), (fs::current_path() / "mine.brxpack").string());
}

}  // namespace
