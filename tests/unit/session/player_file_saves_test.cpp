// Saves of the player's settings and progress, whatever stands where the file goes: a file of the
// game's own or not, links to anything, folders and pipes; two copies of the game saving at once;
// a full disk. Each is said where the player sees it.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/notice.h"
#include "platform/run/log.h"
#include "session/file_reports.h"
#include "session/player_settings.h"
#include "session/progress.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A user and group that own nothing of the test's.
constexpr uid_t SOMEONE_ELSE = 65534;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Holds(const std::string& text, const std::string& line)
{
    return text.find(line + "\n") != std::string::npos;
}

bool IsLink(const std::string& path)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// One of the player's files, as the game reads it at start and saves it.
struct Saver {
    const char* name;
    const char* file;
    // A file of the game's own of this kind, and a line of it every merge keeps.
    const char* own;
    const char* ownLine;
    // Reads the file at `path` as the start of a run does.
    void (*read)(const std::string& path);
    // Copy 0 or 1 of the game changes something of its own, which it saves at once (progress) or
    // on leaving Options (settings); the line that change writes.
    void (*change)(int copy);
    const char* changedLine[2];
    // What a save that fails says first, and the log's word for the file.
    const char* failure;
    const char* kind;
};

void ChangeVolumes(int copy)
{
    Settings settings = PlayerSettings();
    (copy == 0 ? settings.musicVolume : settings.effectsVolume) = copy == 0 ? 3 : 2;
    ChangeSettings(settings);
    SavePlayerSettings();
}

// Copy 0 sees the controls card and enters the third level; copy 1 plays on to the fifth and
// finishes the fourth.
void PlayOn(int copy)
{
    if (copy == 0) {
        ProgressControlsShown();
        ProgressLevelEntered(2);
        return;
    }
    for (int index = 2; index <= 4; ++index) {
        ProgressLevelEntered(index);
    }
    RestartLevelClock();
    for (int tick = 0; tick < 40; ++tick) {
        TickLevelClock();
    }
    ProgressLevelFinished(3, 1500);
}

const Saver SAVERS[] = {
    {"settings", "settings.ini", "pause = TAB\nmusic_volume = 7\n", "pause = TAB",
     [](const std::string& path) {
         SetSettingsPath(path);
         LoadSettings();
     },
     ChangeVolumes, {"music_volume = 3", "effects_volume = 2"}, "Settings not saved: ", "Settings"},
    {"progress", "progress.ini", "reached = 2\nlevel2_best_score = 700\n", "level2_best_score = 700",
     [](const std::string& path) {
         SetProgressPath(path);
         ForgetLoadedProgress();
         PlayerProgress();
     },
     PlayOn, {"controls_shown = 1", "level4_best_score = 1500"}, "Progress not saved: ", "Progress"},
};

class PlayerFileSavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearNotices();
        ResetRunErrors();
    }
    void TearDown() override
    {
        SetSettingsPath("data//settings.ini");
        ChangeSettings(Settings{});
        LoadSettings();
        SetProgressPath("");
        ClearNotices();
        ResetRunErrors();
    }
};

// What stands at the file's place before the save, and what the save must leave there.
enum class Aside { NONE, FILE, LINK };

struct Place {
    const char* name;
    // Puts it there; `folder` exists (unless this makes it), `path` is the file's place in it.
    std::function<void(const std::string& folder, const std::string& path, const Saver& saver)> make;
    bool saved;
    Aside aside;
    // The file written, relative to the folder: a link's target when it is followed.
    const char* written;
    // The lines of the old file count in the new one.
    bool keepsOwnLine;
    // Needs root, to give a file to someone else.
    bool asRoot;
};

std::string Own(const Saver& saver)
{
    return saver.own;
}

const Place PLACES[] = {
    {"missing", [](auto&, auto&, auto&) {}, true, Aside::NONE, "", false, false},
    {"empty", [](auto&, const std::string& path, auto&) { WriteFile(path, ""); }, true, Aside::NONE, "", false, false},
    {"the game's own with an unknown line",
     [](auto&, const std::string& path, const Saver& s) { WriteFile(path, Own(s) + "sound_theme = retro\n"); }, true,
     Aside::NONE, "", true, false},
    {"the game's own after a byte-order mark",
     [](auto&, const std::string& path, const Saver& s) { WriteFile(path, "\xEF\xBB\xBF" + Own(s)); }, true,
     Aside::NONE, "", true, false},
    {"a file with a line that is not key = value",
     [](auto&, const std::string& path, const Saver& s) { WriteFile(path, Own(s) + "remember the milk\n"); }, true,
     Aside::FILE, "", true, false},
    {"a file with no key of the game's",
     [](auto&, const std::string& path, auto&) { WriteFile(path, "colour = blue\n"); }, true, Aside::FILE, "", false,
     false},
    {"a file too large to read whole",
     [](auto&, const std::string& path, const Saver& s) { WriteFile(path, Own(s) + std::string(70000, '#')); }, true,
     Aside::FILE, "", false, false},
    {"a file not the game's own over an older one kept aside",
     [](auto&, const std::string& path, auto&) {
         WriteFile(path, "colour = blue\n");
         WriteFile(path + ".bad", "older\n");
     },
     true, Aside::FILE, "", false, false},
    {"a link to a file of the game's own",
     [](const std::string& folder, const std::string& path, const Saver& s) {
         fs::create_directory(folder + "/elsewhere");
         WriteFile(folder + "/elsewhere/" + s.file, Own(s));
         fs::create_symlink(std::string("elsewhere/") + s.file, path);
     },
     true, Aside::NONE, "elsewhere", true, false},
    {"a link to the player's notes",
     [](const std::string& folder, const std::string& path, auto&) {
         WriteFile(folder + "/notes.txt", "remember the milk\n");
         fs::create_symlink("notes.txt", path);
     },
     true, Aside::LINK, "", false, false},
    {"a link to a file of someone else's",
     [](const std::string& folder, const std::string& path, const Saver& s) {
         WriteFile(folder + "/theirs.ini", Own(s));
         ASSERT_EQ(chown((folder + "/theirs.ini").c_str(), SOMEONE_ELSE, SOMEONE_ELSE), 0);
         fs::create_symlink("theirs.ini", path);
     },
     true, Aside::LINK, "", true, true},
    {"a link into a folder of someone else's",
     [](const std::string& folder, const std::string& path, const Saver& s) {
         fs::create_directory(folder + "/theirs");
         WriteFile(folder + "/theirs/" + s.file, Own(s));
         ASSERT_EQ(chown((folder + "/theirs").c_str(), SOMEONE_ELSE, SOMEONE_ELSE), 0);
         fs::create_symlink(std::string("theirs/") + s.file, path);
     },
     true, Aside::LINK, "", true, true},
    {"a link to nothing", [](auto&, const std::string& path, auto&) { fs::create_symlink("gone.ini", path); }, true,
     Aside::LINK, "", false, false},
    {"a link to a device", [](auto&, const std::string& path, auto&) { fs::create_symlink("/dev/null", path); }, true,
     Aside::LINK, "", false, false},
    {"a file with a second name",
     [](const std::string& folder, const std::string& path, const Saver& s) {
         WriteFile(path, Own(s));
         fs::create_hard_link(path, folder + "/second-name");
     },
     true, Aside::NONE, "", true, false},
    {"a folder", [](auto&, const std::string& path, auto&) { fs::create_directory(path); }, false, Aside::NONE, "",
     false, false},
    {"a FIFO", [](auto&, const std::string& path, auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false,
     Aside::NONE, "", false, false},
    {"a file in place of the folder",
     [](const std::string& folder, auto&, auto&) {
         fs::remove(folder);
         WriteFile(folder, "not a folder\n");
     },
     false, Aside::NONE, "", false, false},
};

TEST_F(PlayerFileSavesTest, EverySaveKeepsWhatIsNotTheGamesOwnAndSaysWhatItCouldNotSave)
{
    for (const Saver& saver : SAVERS) {
        for (const Place& place : PLACES) {
            SCOPED_TRACE(std::string(saver.name) + ", " + place.name);
            if (place.asRoot && geteuid() != 0) {
                continue;
            }
            ScratchDir dir;
            ClearNotices();
            ResetRunErrors();
            // Absolute, so that each case is another file to the game.
            const std::string folder = dir.Path() + "/data/own";
            const std::string path = folder + "/" + saver.file;
            fs::create_directory(folder);
            place.make(folder, path, saver);
            const std::string before = IsLink(path) || !fs::is_regular_file(path) ? "" : ReadFile(path);
            std::string targetBefore;
            if (IsLink(path) && fs::exists(path)) {
                targetBefore = ReadFile(path);
            }

            saver.read(path);
            saver.change(0);

            if (!place.saved) {
                EXPECT_GE(RunErrorCount(), 1);
                ASSERT_EQ(NoticesShowing().size(), 1u);
                EXPECT_EQ(NoticesShowing()[0].rfind(saver.failure, 0), 0u) << NoticesShowing()[0];
                const std::string logged = std::string("*** ERROR : ") + saver.kind + " file '" + path + "' not saved: ";
                EXPECT_NE(dir.Read("data/log.txt").find(logged), std::string::npos) << "the log names the file";
                continue;
            }
            EXPECT_EQ(RunErrorCount(), 0);
            const std::string written = *place.written == '\0' ? path : folder + "/" + place.written + "/" + saver.file;
            const std::string text = ReadFile(written);
            EXPECT_TRUE(Holds(text, saver.changedLine[0])) << text;
            EXPECT_EQ(Holds(text, saver.ownLine), place.keepsOwnLine) << text;
            EXPECT_EQ(IsLink(path), *place.written != '\0') << "a link is followed only to a file of the game's";
            if (*place.written != '\0') {
                EXPECT_NE(dir.Read("data/log.txt").find("saved to '" + written + "'"), std::string::npos)
                    << "the log names the file really written";
            }
            if (fs::exists(folder + "/second-name")) {
                EXPECT_EQ(ReadFile(folder + "/second-name"), text) << "a hard link's other name sees the save";
            }

            const std::string aside = path + ".bad";
            switch (place.aside) {
            case Aside::NONE:
                EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));
                EXPECT_TRUE(NoticesShowing().empty());
                break;
            case Aside::FILE:
                EXPECT_FALSE(IsLink(aside));
                EXPECT_EQ(ReadFile(aside), before) << "kept aside whole";
                break;
            case Aside::LINK:
                EXPECT_TRUE(IsLink(aside)) << "the link itself is kept aside";
                EXPECT_EQ(fs::exists(aside) ? ReadFile(aside) : "", targetBefore) << "its target is never touched";
                break;
            }
            if (place.aside != Aside::NONE) {
                EXPECT_EQ(NoticesShowing(), std::vector<std::string>{std::string(saver.file) +
                                                                     " was not the game's own: kept as " +
                                                                     saver.file + ".bad"});
            }
            EXPECT_FALSE(fs::exists(folder + "/gone.ini")) << "a dangling link's target is not made";
        }
    }
}

TEST_F(PlayerFileSavesTest, AFileKeptAsideIsToldOnScreenOnceARun)
{
    for (const Saver& saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        ScratchDir dir;
        ClearNotices();
        const std::string path = dir.Path() + "/data/" + saver.file;
        for (int time = 0; time < 2; ++time) {
            WriteFile(path, "colour = blue\n");
            saver.read(path);
            saver.change(time);
            EXPECT_EQ(ReadFile(path + ".bad"), "colour = blue\n");
            EXPECT_EQ(NoticesShowing().size(), time == 0 ? 1u : 0u) << "the second time only the log says it";
            ClearNotices();
        }
        const std::string log = dir.Read("data/log.txt");
        EXPECT_NE(log.find("was not the game's own: kept as '" + path + ".bad'"), std::string::npos) << log;
    }
}

// Two copies of the game read the file at their start; one saves, and then the other: each keeps
// what the other saved.
TEST_F(PlayerFileSavesTest, TwoCopiesOfTheGameMergeTheirSaves)
{
    for (const Saver& saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        ScratchDir dir;
        const std::string path = dir.Path() + "/data/" + saver.file;
        WriteFile(path, saver.own);
        saver.read(path);
        const pid_t other = fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            saver.change(1);
            _exit(Holds(ReadFile(path), saver.changedLine[1]) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(other, &status, 0), other);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's save";
        saver.change(0);
        const std::string text = ReadFile(path);
        EXPECT_TRUE(Holds(text, saver.changedLine[0])) << text;
        EXPECT_TRUE(Holds(text, saver.changedLine[1])) << "the other copy's save was undone:\n" << text;
        EXPECT_TRUE(Holds(text, saver.ownLine)) << text;
    }
    // The merged file is this copy's from now on.
    EXPECT_EQ(PlayerSettings().effectsVolume, 2);
    EXPECT_EQ(PlayerProgress().reached, 5);
    EXPECT_EQ(PlayerProgress().levels[3].bestScore, 1500);
}

// A folder on a disk too small for the new file: the old one stays whole, and the player is told.
TEST_F(PlayerFileSavesTest, ASaveOnAFullDiskKeepsTheOldFileAndSaysSo)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    for (const Saver& saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        ScratchDir dir;
        const std::string folder = dir.Path() + "/data/small";
        fs::create_directory(folder);
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) {
            GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
        }
        const std::string path = folder + "/" + saver.file;
        WriteFile(path, saver.own);
        {
            std::ofstream filler(folder + "/filler", std::ios::binary);
            const std::string block(1024, 'x');
            for (int i = 0; i < 64 && filler; ++i) {
                filler << block << std::flush;
            }
        }
        ClearNotices();
        ResetRunErrors();
        saver.read(path);
        saver.change(0);
        const std::string kept = ReadFile(path);
        umount2(folder.c_str(), MNT_DETACH);
        EXPECT_EQ(kept, saver.own);
        EXPECT_GE(RunErrorCount(), 1);
        EXPECT_EQ(NoticesShowing(),
                  std::vector<std::string>{std::string(saver.failure) + std::strerror(ENOSPC)});
    }
}

// A file of junk: the log names the first lines it could not use, and then only how many more.
TEST_F(PlayerFileSavesTest, TheLogNamesAtMostTwentyLinesOfAFile)
{
    std::string junk;
    for (int i = 0; i < 2000; ++i) {
        junk += "junk line " + std::to_string(i) + "\n";
    }
    for (const Saver& saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        ScratchDir dir;
        const std::string path = dir.Path() + "/data/" + saver.file;
        WriteFile(path, junk);
        saver.read(path);
        std::istringstream log(dir.Read("data/log.txt"));
        int lines = 0;
        std::string last;
        for (std::string line; std::getline(log, line);) {
            lines += line.find(path) != std::string::npos ? 1 : 0;
            last = line;
        }
        EXPECT_EQ(lines, static_cast<int>(MAX_LOGGED_COMPLAINTS) + 1);
        EXPECT_NE(last.find(": 1980 more lines that could not be used"), std::string::npos) << last;
    }
}

}  // namespace
