// Files the player can put in the game's place are read without blocking, as regular files only,
// and within the size their format allows: each kind of impostor against each reader.
#include "platform/files/untrusted_file.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "frontend/high_score_table.h"
#include "map/level_file.h"
#include "map/tile_map.h"
#include "platform/files/datafile_check.h"
#include "platform/files/datafiles.h"
#include "session/progress.h"
#include "session/settings_file.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

namespace fs = std::filesystem;

// What stands at the path a reader is given. REGULAR is the one kind that must be accepted;
// HEADER_OVER_LIMIT is tried on the level reader alone.
enum class Kind { REGULAR, FIFO, FOLDER, DEV_ZERO_LINK, SYMLINK_LOOP, HUGE_SPARSE, HEADER_OVER_LIMIT };

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::REGULAR:
        return "regular file";
    case Kind::FIFO:
        return "FIFO";
    case Kind::FOLDER:
        return "folder";
    case Kind::DEV_ZERO_LINK:
        return "link to /dev/zero";
    case Kind::SYMLINK_LOOP:
        return "symbolic link loop";
    case Kind::HUGE_SPARSE:
        return "2 GB sparse file";
    case Kind::HEADER_OVER_LIMIT:
        return "level header over the grid limit";
    }
    return "?";
}

// Starting from off_t keeps the product out of int, where 2 * 1024 * 1024 * 1024 = 2147483648 is
// one more than a 32-bit int holds.
constexpr off_t HUGE_SIZE = off_t{2} * 1024 * 1024 * 1024;
// Refused files may cost a little memory, never their size.
constexpr long MAX_GROWTH_KB = 48 * 1024;
// Longer than any refusal takes; an open that waits for a FIFO's writer would wait for ever.
constexpr unsigned int READER_DEADLINE_S = 20;

void WriteText(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A level whose header asks for 2 x 8192 x 8192 cells, 512 MiB, in a sparse file of that size.
void WriteOversizedLevel(const std::string& path)
{
    // Starts from a well-formed level and changes its first 12 bytes, so the dimensions are what
    // is wrong with the header.
    TinyLevelFile level(1, 1, 1);
    std::vector<std::uint8_t> bytes = level.Bytes();
    const std::int32_t header[3] = {8192, 8192, 2};
    std::memcpy(bytes.data(), header, sizeof(header));
    // The header alone is written; truncate then extends the file with a hole. The length agrees
    // with the dimensions, 4 * 2 * 8192 * 8192 = 536870912 bytes of cells, so a check of size
    // against header would not refuse it.
    bytes.resize(LEVEL_HEADER_SIZE);
    WriteFileBytes(path, bytes);
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(LEVEL_HEADER_SIZE + 4ull * 2 * 8192 * 8192 + ENTITY_SECTION_SIZE)), 0);
}

// Puts one kind of file at path, replacing what was there. It returns void because the fatal
// ASSERT macros leave the function with a plain return.
void Make(Kind kind, const std::string& path, const std::string& goodBytes)
{
    // remove_all takes away a link itself and does not follow it, so /dev/zero and the ends of a
    // loop are left alone.
    fs::remove_all(path);
    switch (kind) {
    case Kind::REGULAR:
        WriteText(path, goodBytes);
        break;
    case Kind::FIFO:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Kind::FOLDER:
        fs::create_directory(path);
        break;
    case Kind::DEV_ZERO_LINK:
        // /dev/zero gives bytes without end and reports no useful size, so a reader that trusted
        // the size or read to the end of the file would fail here.
        fs::create_symlink("/dev/zero", path);
        break;
    case Kind::SYMLINK_LOOP:
        // After these three steps path points to path.other and path.other back to path, so
        // opening either fails with ELOOP.
        fs::create_symlink(path + ".other", path);
        fs::remove(path + ".other");
        fs::create_symlink(path, path + ".other");
        break;
    case Kind::HUGE_SPARSE:
        // The good bytes at the start, then a hole to 2 GB.
        WriteText(path, goodBytes);
        // The hole takes up next to no disk space, yet reads as zeros. As the start is valid, a
        // reader that looked at the first bytes alone would accept the file.
        ASSERT_EQ(truncate(path.c_str(), HUGE_SIZE), 0);
        break;
    case Kind::HEADER_OVER_LIMIT:
        WriteOversizedLevel(path);
        break;
    }
}

long PeakKb()
{
    // ru_maxrss is in kilobytes on Linux and is the highest use so far. It does not fall when
    // memory is freed, so a difference of two readings shows growth beyond the earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One way the game reads a file, wrapped so that the same loop can try it on each kind. goodBytes
// must be content that read accepts, or the REGULAR round fails.
struct Reader {
    const char* name;
    // Where the impostor goes, below the test's folder.
    const char* file;
    std::string goodBytes;
    // True when the reader accepted the file at `path` (the folder is `root`).
    std::function<bool(const std::string& root, const std::string& path)> read;
};

class UntrustedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        fs::create_directories(root + "/data/misc");
        // These paths are relative, so the test has to run from the folder that holds data. The
        // tests replace the copies, not the originals.
        fs::copy_file("data/datafiles.sums", root + "/data/datafiles.sums");
        fs::copy_file("data/misc/menus.dat", root + "/data/misc/menus.dat");
    }

    // Declared before root, which is initialised from it.
    TempFolder scratch{"untrusted"};
    std::string root = scratch.Path();
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(UntrustedFileTest, EveryReaderTakesOnlyARegularFileWithinItsBound)
{
    TinyLevelFile level(3, 3, 3);
    const std::vector<std::uint8_t> levelBytes = level.Bytes();
    const Reader readers[] = {
        {"high-score table", "highscores.dat", "anna 900 3\nbert 800 2\n",
         [](const std::string&, const std::string& path) {
             HighScoreTable table;
             return ReadHighScoreFile(path.c_str(), table);
         }},
        {"level", "level001.map", std::string(levelBytes.begin(), levelBytes.end()),
         [](const std::string&, const std::string& path) {
             TileMap map;
             map.AllocateLayers(3, 100, 100);
             LevelSpawnRecords actors;
             return map.Load(path.c_str(), actors);
         }},
        {"list of datafile sums", "data/datafiles.sums", ReadAll("data/datafiles.sums"),
         [](const std::string& folder, const std::string& path) {
             // The impostor takes the place of the list, while menus.dat stays a good copy, so a
             // refusal here comes from the list.
             const std::string menus = folder + "/data/misc/menus.dat";
             DATAFILE* data = LoadCheckedDatafile(menus.c_str(), MENUS_DATA_LAYOUT);
             if (data == nullptr) {
                 // Refused for the list's sake: the message names it and the cure.
                 std::string message;
                 EXPECT_TRUE(DatafileManifestProblem(menus.c_str(), message)) << path;
                 EXPECT_NE(message.find("datafiles.sums"), std::string::npos) << message;
                 EXPECT_NE(message.find("reinstall"), std::string::npos) << message;
                 return false;
             }
             unload_datafile(data);
             return true;
         }},
        {"settings", "settings.ini", "music_volume = 3\n",
         [](const std::string&, const std::string& path) {
             Settings settings;
             std::vector<std::string> complaints;
             ReadSettingsFile(path, settings, complaints);
             // Acceptance is judged by the effect: no complaint was made and the 3 from the file
             // arrived.
             return complaints.empty() && settings.musicVolume == 3;
         }},
        {"progress", "progress.ini", "reached = 3\n",
         [](const std::string&, const std::string& path) {
             SetProgressPath(path);
             ForgetLoadedProgress();
             // The value is taken before the path is changed again, because SetProgressPath acts
             // on state that outlives this lambda.
             const bool read = PlayerProgress().reached == 3;
             SetProgressPath("");
             return read;
         }},
    };
    const Kind kinds[] = {Kind::REGULAR,      Kind::FIFO,        Kind::FOLDER,           Kind::DEV_ZERO_LINK,
                          Kind::SYMLINK_LOOP, Kind::HUGE_SPARSE, Kind::HEADER_OVER_LIMIT};
    for (const Reader& reader : readers) {
        for (Kind kind : kinds) {
            // The oversized header means something to the level reader alone. With 5 readers and 7
            // kinds, 4 of the 35 pairs are skipped and 31 run.
            if (kind == Kind::HEADER_OVER_LIMIT && std::string(reader.name) != "level") {
                continue;
            }
            SCOPED_TRACE(std::string(reader.name) + ", " + KindName(kind));
            const std::string path = root + "/" + reader.file;
            Make(kind, path, reader.goodBytes);
            // Read after Make, so that memory spent on building the file is not charged to the
            // reader.
            const long before = PeakKb();
            // A reader that blocks gets SIGALRM, whose default action ends the process, so the run
            // stops instead of hanging. alarm(0) cancels it once the reader is back.
            alarm(READER_DEADLINE_S);
            const bool accepted = reader.read(root, path);
            alarm(0);
            // The regular file must be accepted too; otherwise a reader that refused everything
            // would pass.
            EXPECT_EQ(accepted, kind == Kind::REGULAR);
            EXPECT_LT(PeakKb() - before, MAX_GROWTH_KB);
            fs::remove_all(path);
            // The second name exists after a symbolic link loop; for the other kinds remove finds
            // nothing and returns false without an error.
            fs::remove(path + ".other");
        }
    }
}

TEST_F(UntrustedFileTest, AFileThatGrowsPastItsBoundIsRefused)
{
    const std::string path = root + "/grows";
    // Ten bytes against a bound of 10: a file of exactly the bound's size may be opened.
    WriteText(path, "0123456789");
    UntrustedFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 10));
    // Grows after the size check, as a file another process is writing would.
    WriteText(path, "0123456789ABCDEF");
    // The rewrite goes into the same file, so the open reader now finds 16 bytes where 10 were
    // allowed. ReadRest has to notice this itself, as the check in Open has already passed.
    std::string text;
    EXPECT_FALSE(file.ReadRest(text));
    EXPECT_NE(file.Reason().find("larger than 10 bytes"), std::string::npos) << file.Reason();

    std::string reason;
    // The same 16 bytes are tried on both sides of the bound: 15 refuses them and leaves text
    // empty, not cut to 15 bytes, and 16 takes them whole.
    EXPECT_FALSE(ReadUntrustedFile(path.c_str(), 15, text, reason));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(ReadUntrustedFile(path.c_str(), 16, text, reason)) << reason;
    EXPECT_EQ(text, "0123456789ABCDEF");
}

}  // namespace
