// The tools' output files: a write that fails, at the close too (a full disk), fails the tool
// loudly, naming the file. Linux's /dev/full stands for the full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>

#include "output_file.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

const char* const FULL_DISK = "/dev/full";
const char* const NO_SPACE = "No space left on device";

struct FullWrite {
    const char* what;
    std::size_t size;
};

void PrintTo(const FullWrite& write, std::ostream* out)
{
    *out << write.what;
}

class WriteToFullDisk : public ::testing::TestWithParam<FullWrite> {};

TEST_P(WriteToFullDisk, FailsNamingTheFile)
{
    const std::vector<std::uint8_t> bytes(GetParam().size, 0x5A);
    ::testing::internal::CaptureStderr();
    const bool written = WriteOutputFile("tool", FULL_DISK, bytes);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_EQ(message, std::string("tool: cannot write /dev/full: ") + NO_SPACE + "\n");
}

INSTANTIATE_TEST_SUITE_P(OutputFile, WriteToFullDisk,
                         ::testing::Values(FullWrite{"a few bytes, refused only at the close", 100},
                                           FullWrite{"more than a buffer, refused while written", 100000}));

TEST(OutputFile, WritesTheWholeFileOverAnOldOne)
{
    ScratchDir scratch;
    WriteFileBytes("out.bin", std::vector<std::uint8_t>(5000, 1));
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    EXPECT_TRUE(WriteOutputFile("tool", "out.bin", bytes));
    EXPECT_EQ(ReadFileBytes("out.bin"), bytes);
}

TEST(OutputFile, RemovesAFileLeftHalfWritten)
{
    ScratchDir scratch;
    // A file size limit fills the disk for this process alone.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    const bool written = WriteOutputFile("tool", "out.bin", std::vector<std::uint8_t>(20000, 7));
    const std::string message = ::testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_NE(message.find("tool: cannot write out.bin: "), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists("out.bin"));
}

// One run of a tool whose output is the full disk: `place` is the file the tool is told to write,
// or, for a tool that names its files itself, the one in the scratch folder that stands for it.
struct ToolRun {
    const char* what;
    std::string command;  // SRC, BUILD, SCRATCH and OUT are put in
    const char* place;    // below SCRATCH, made a link to the full disk; null: OUT is /dev/full
    bool toStandardOutput;
};

void PrintTo(const ToolRun& run, std::ostream* out)
{
    *out << run.what;
}

std::string Filled(std::string text, const std::string& name, const std::string& value)
{
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
    return text;
}

struct Finished {
    int status;
    std::string errors;
};

// Runs a shell command from the build folder; what it printed to the standard error comes back.
Finished RunFromBuild(const std::string& command, const std::string& buildDir, bool toFullDisk)
{
    const std::string line =
        "cd '" + buildDir + "' && " + command + " 2>&1 >" + (toFullDisk ? FULL_DISK : "/dev/null");
    std::FILE* pipe = popen(line.c_str(), "r");
    std::string errors;
    char chunk[256];
    while (pipe != nullptr && std::fgets(chunk, sizeof(chunk), pipe) != nullptr) {
        errors += chunk;
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

class ToolOnFullDisk : public ::testing::TestWithParam<ToolRun> {
protected:
    const std::string buildDir = std::filesystem::current_path().string();
    ScratchDir scratch;
};

TEST_P(ToolOnFullDisk, FailsNamingTheFile)
{
    const ToolRun& run = GetParam();
    std::string out = FULL_DISK;
    if (run.place != nullptr) {
        out = scratch.Path() + "/" + run.place;
        std::filesystem::create_directories(std::filesystem::path(out).parent_path());
        std::filesystem::create_symlink(FULL_DISK, out);
    }
    std::string command = Filled(run.command, "SRC", SourceDir());
    command = Filled(command, "SCRATCH", scratch.Path());
    command = Filled(command, "OUT", out);
    const Finished finished = RunFromBuild(command, buildDir, run.toStandardOutput);
    EXPECT_EQ(finished.status, 1) << finished.errors;
    const std::string named =
        run.toStandardOutput ? "cannot write the standard output" : "cannot write " + out + ": " + NO_SPACE;
    EXPECT_NE(finished.errors.find(named), std::string::npos) << finished.errors;
}

const std::string LEVEL = " data/levels/level001.map";
const std::string PERSON = " SRC/assets/levels/level001.person";

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolOnFullDisk,
    ::testing::Values(
        ToolRun{"sound effect", SFX_SYNTH " SRC/assets/audio/sfx/sfx_coin.sfx OUT", nullptr, false},
        ToolRun{"tune", MIDI_COMPILER " SRC/assets/audio/tunes/continue.tune OUT", nullptr, false},
        ToolRun{"compiled level", LEVELC " compile SRC/assets/levels/level001.lvl OUT", nullptr, false},
        ToolRun{"level source", LEVELC " decompile" + LEVEL + " OUT", nullptr, false},
        ToolRun{"level source on the standard output", LEVELC " decompile" + LEVEL, nullptr, true},
        ToolRun{"pictures", ARTC " build SRC/assets/art SCRATCH", "player_stand.bmp", false},
        ToolRun{"font grid", ARTC " build SRC/assets/art SCRATCH", "table_font.bmp", false},
        ToolRun{"icon", ARTC " icons SRC/assets/art player_stand SCRATCH", "16x16/apps/brellox.png", false},
        ToolRun{"contact sheet", ARTC " contact data OUT", nullptr, false},
        ToolRun{"route", AUTOPLAY " --replays SCRATCH" + LEVEL, "level001.route", false},
        ToolRun{"level picture", AUTOPLAY " --person 1 1" + PERSON + LEVEL + " --render SCRATCH", "level001.map.bmp",
                false},
        ToolRun{"person's route on the standard output", AUTOPLAY " --draft-person" + PERSON + LEVEL, nullptr, true}));

}  // namespace
