// Datafiles reach the library's loader only when the build's sums vouch for them and their objects fit.
#include "platform/files/datafile_check.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/datafiles.h"
#include "platform/files/sha256.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, so no byte is translated. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary that replaces the old content and closes at the end of this
    // statement, so the next line of a test already reads the new bytes.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Holds the address of the path variable and not its text, so the text is read when the test runs
// and the table does not depend on the order in which globals are set up.
struct ShippedFile {
    const char* const* path;
    const DatafileLayout* layout;
};

// The four enemy files share one layout, so they must hold the same kinds of objects at the same
// places.
const ShippedFile SHIPPED[] = {
    {&PLAYER_DATA_PATH, &PLAYER_DATA_LAYOUT},       {&RED_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT},
    {&GREEN_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT},   {&YELLOW_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT},
    {&GREY_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT},    {&ITEM_DATA_PATH, &ITEM_DATA_LAYOUT},
    {&MUSIC_DATA_PATH, &MUSIC_DATA_LAYOUT},         {&INTERFACE_DATA_PATH, &INTERFACE_DATA_LAYOUT},
    {&MENUS_DATA_PATH, &MENUS_DATA_LAYOUT},
};

// A copy of the generated data folder (datafiles and sums only) to damage.
class DatafileCheckTest : public ::testing::Test {
protected:
    // Copies from the data folder under the current one, so the tests damage the copies and never
    // the originals. Two files share misc; create_directories accepts a folder that is already
    // there.
    void SetUp() override
    {
        StartHeadlessAllegro();
        for (const char* name : {"datafiles.sums", "misc/menus.dat", "misc/interface.dat", "sfx/music.dat"}) {
            fs::create_directories(fs::path(root + "/data/" + name).parent_path());
            fs::copy_file(std::string("data/") + name, root + "/data/" + name);
        }
    }
    // Returned by value, so a c_str() taken from the result is valid only until the end of that
    // statement.
    std::string Data(const char* name) const { return root + "/data/" + name; }

    // Declared before root, which is filled from it: members are set up in the order they are
    // declared. Each test gets a new fixture, so damage does not carry over to the next.
    TempFolder folder{"datacheck"};
    std::string root = folder.Path();
};

}  // namespace

TEST(Sha256Test, KnownDigests)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        // A new digest for each case. The empty text never enters the loop below, so its digest is
        // taken without a single Add.
        Sha256 digest;
        // Fed in uneven pieces, as a file is read.
        for (std::size_t at = 0; at < c.text.size(); at += 997) {
            // 997 is no multiple of the 64-byte SHA-256 block, so pieces end inside blocks and the
            // rest must be carried over. A million bytes make 1003 full pieces and a last one of
            // 9.
            digest.Add(c.text.data() + at, std::min<std::size_t>(997, c.text.size() - at));
        }
        EXPECT_EQ(digest.HexDigest(), c.digest) << c.text.size() << " bytes";
    }
}

TEST(DatafileManifestTest, TheDataFolderIsTheOneAboveTheDatafilesOwn)
{
    // The last folder and the file name form the entry, and the sums lie in the folder above, with
    // doubled slashes reduced to one. When nothing is left above, as for levels//tiles.dat, the
    // manifest path starts with "./".
    struct Case {
        const char* path;
        const char* manifest;
        const char* entry;
    };
    const Case cases[] = {
        {"data//misc//menus.dat", "data/datafiles.sums", "misc/menus.dat"},
        {"/usr/share/brellox/data/player/dude.dat", "/usr/share/brellox/data/datafiles.sums", "player/dude.dat"},
        {"levels//tiles.dat", "./datafiles.sums", "levels/tiles.dat"},
    };
    for (const Case& c : cases) {
        std::string manifest;
        std::string entry;
        ASSERT_TRUE(ManifestEntryFor(c.path, manifest, entry)) << c.path;
        EXPECT_EQ(manifest, c.manifest);
        EXPECT_EQ(entry, c.entry);
    }
    std::string manifest;
    std::string entry;
    // A bare name has no folder to go up from, a file in the root has nothing above its folder,
    // and a null path is refused as well.
    EXPECT_FALSE(ManifestEntryFor("tiles.dat", manifest, entry));
    EXPECT_FALSE(ManifestEntryFor("/tiles.dat", manifest, entry));
    EXPECT_FALSE(ManifestEntryFor(nullptr, manifest, entry));
}

TEST(DatafileManifestTest, EveryShippedDatafilePassesWithWhatTheGameUsesOfIt)
{
    StartHeadlessAllegro();
    for (const ShippedFile& file : SHIPPED) {
        SCOPED_TRACE(*file.path);
        DATAFILE* data = LoadCheckedDatafile(*file.path, *file.layout);
        EXPECT_NE(data, nullptr);
        if (data != nullptr) {
            unload_datafile(data);
        }
    }
    // The tiles are not in SHIPPED because the map loads them itself, so they are checked through
    // LoadTiles and one picture of the set.
    TileMap map;
    EXPECT_TRUE(map.LoadTiles(TILES_DATA_PATH));
    EXPECT_NE(map.tileSet.GetBitmap(45), nullptr);
    map.UnloadTiles();
}

TEST_F(DatafileCheckTest, DamagedTruncatedAndForeignFilesNeverReachTheLoader)
{
    const std::string menus = ReadBytes(Data("misc/menus.dat"));
    const std::string interface = ReadBytes(Data("misc/interface.dat"));
    std::string changed = interface;
    // XOR with a value other than zero always changes the byte and leaves the size as it was, so
    // only the digest can tell this file from the right one.
    changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x5A);
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        const DatafileLayout* layout;
    };
    // The interface file is whole and has its own line in the sums, but under another name: a
    // digest counts only for the entry it is listed with.
    const Case cases[] = {
        {"cut in half", "misc/menus.dat", menus.substr(0, menus.size() / 2), &MENUS_DATA_LAYOUT},
        {"cut by one byte", "misc/menus.dat", menus.substr(0, menus.size() - 1), &MENUS_DATA_LAYOUT},
        {"a byte changed", "misc/interface.dat", changed, &INTERFACE_DATA_LAYOUT},
        {"another datafile in its place", "misc/menus.dat", interface, &MENUS_DATA_LAYOUT},
        {"empty", "sfx/music.dat", "", &MUSIC_DATA_LAYOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = ReadBytes(Data(c.file));
        WriteBytes(Data(c.file), c.bytes);
        // Asked separately from the load, to show that the sums alone already turn the file down,
        // before its objects matter.
        EXPECT_FALSE(DatafileMatchesManifest(Data(c.file).c_str()));
        EXPECT_EQ(LoadCheckedDatafile(Data(c.file).c_str(), *c.layout), nullptr);
        // Putting the bytes back shows that the damage caused the refusal and not the copied
        // folder, and leaves the file whole for the next case.
        WriteBytes(Data(c.file), original);
        DATAFILE* whole = LoadCheckedDatafile(Data(c.file).c_str(), *c.layout);
        EXPECT_NE(whole, nullptr) << "the restored file loads";
        if (whole != nullptr) {
            unload_datafile(whole);
        }
    }
}

TEST_F(DatafileCheckTest, WithoutTheSumsOrItsLineNothingLoads)
{
    // Read before the file is removed, as the shortened sums are built from it further down.
    const std::string sums = ReadBytes(Data("datafiles.sums"));
    fs::remove(Data("datafiles.sums"));
    EXPECT_EQ(LoadCheckedDatafile(Data("misc/menus.dat").c_str(), MENUS_DATA_LAYOUT), nullptr);
    // The sums of another build: every line but the menus file's.
    std::istringstream lines(sums);
    std::string line;
    std::string others;
    while (std::getline(lines, line)) {
        // rfind with position 0 only matches at the start of the line, and the space ends the
        // name, so a longer name that begins the same is kept.
        if (line.rfind("misc/menus.dat ", 0) != 0) {
            // getline drops the line end, so it is added again.
            others += line + "\n";
        }
    }
    WriteBytes(Data("datafiles.sums"), others);
    EXPECT_EQ(LoadCheckedDatafile(Data("misc/menus.dat").c_str(), MENUS_DATA_LAYOUT), nullptr);
    // The music file's line is still there, so one missing entry must not stop the others from
    // loading.
    DATAFILE* music = LoadCheckedDatafile(Data("sfx/music.dat").c_str(), MUSIC_DATA_LAYOUT);
    EXPECT_NE(music, nullptr);
    if (music != nullptr) {
        unload_datafile(music);
    }
}

TEST_F(DatafileCheckTest, TheSizeIsCheckedAsWellAsTheDigest)
{
    // The true digest with a size one byte off either way: not the file the sums vouch for.
    const std::string menus = ReadBytes(Data("misc/menus.dat"));
    std::string digest;
    ASSERT_TRUE(Sha256OfFile(Data("misc/menus.dat").c_str(), digest));
    // One byte more and one byte less, so a check for only a smaller or only a larger size would
    // not pass.
    for (long long off : {1LL, -1LL}) {
        SCOPED_TRACE(off);
        const long long size = static_cast<long long>(menus.size()) + off;
        WriteBytes(Data("datafiles.sums"), "misc/menus.dat " + std::to_string(size) + " " + digest + "\n");
        EXPECT_FALSE(DatafileMatchesManifest(Data("misc/menus.dat").c_str()));
        EXPECT_EQ(LoadCheckedDatafile(Data("misc/menus.dat").c_str(), MENUS_DATA_LAYOUT), nullptr);
    }
    // The same handwritten line with the true size loads, so the refusals above come from the size
    // and not from the way the line is written.
    WriteBytes(Data("datafiles.sums"), "misc/menus.dat " + std::to_string(menus.size()) + " " + digest + "\n");
    DATAFILE* data = LoadCheckedDatafile(Data("misc/menus.dat").c_str(), MENUS_DATA_LAYOUT);
    EXPECT_NE(data, nullptr);
    if (data != nullptr) {
        unload_datafile(data);
    }
}

TEST_F(DatafileCheckTest, AVouchedForFileWithoutTheObjectsTheGameUsesIsRefused)
{
    // The sums say the interface file may stand in the menus file's place: its objects still do not fit.
    const std::string interface = ReadBytes(Data("misc/interface.dat"));
    WriteBytes(Data("misc/menus.dat"), interface);
    std::string digest;
    ASSERT_TRUE(Sha256OfFile(Data("misc/menus.dat").c_str(), digest));
    WriteBytes(Data("datafiles.sums"), "misc/menus.dat " + std::to_string(interface.size()) + " " + digest + "\n");
    // Must hold before the next check means anything: with the sums satisfied, the refusal can
    // only come from the layout.
    ASSERT_TRUE(DatafileMatchesManifest(Data("misc/menus.dat").c_str()));
    EXPECT_EQ(LoadCheckedDatafile(Data("misc/menus.dat").c_str(), MENUS_DATA_LAYOUT), nullptr);
}

TEST(DatafileLayoutTest, CountsToTheEndMarkerAndChecksEveryKind)
{
    StartHeadlessAllegro();
    BITMAP* picture = create_bitmap(4, 4);
    // Gives the font object an address that is not null, so a check for a bitmap there has to fail
    // on the type and not on missing data.
    int notABitmap = 0;
    // Objects: bitmap, font, bitmap with no data, end; a bitmap past the end marker.
    DATAFILE objects[5] = {};
    objects[0].type = DAT_BITMAP;
    objects[0].dat = picture;
    objects[1].type = DAT_FONT;
    objects[1].dat = &notABitmap;
    objects[2].type = DAT_BITMAP;
    objects[2].dat = nullptr;
    objects[3].type = DAT_END;
    objects[4].type = DAT_BITMAP;
    objects[4].dat = picture;
    struct Case {
        DatafileObjectRun run;
        bool holds;
    };
    // Both ends of a run are included: 0 to 1 fails because object 1 is a font. Object 2 has the
    // right type but no data. Object 4 is a real bitmap, yet it lies behind the end marker at 3,
    // so it does not count. A run that starts below 0 is refused.
    const Case cases[] = {
        {{0, 0, DAT_BITMAP}, true},  {{1, 1, DAT_FONT}, true},    {{0, 1, DAT_BITMAP}, false},
        {{2, 2, DAT_BITMAP}, false}, {{4, 4, DAT_BITMAP}, false}, {{-1, 0, DAT_BITMAP}, false},
    };
    for (const Case& c : cases) {
        // Each run is passed as a layout of its own, a pointer with a count of 1.
        EXPECT_EQ(DatafileHoldsLayout(objects, {&c.run, 1}), c.holds) << c.run.first << " to " << c.run.last;
    }
    // A null datafile is refused even when the layout asks for nothing.
    EXPECT_FALSE(DatafileHoldsLayout(nullptr, {nullptr, 0}));
    destroy_bitmap(picture);
}
