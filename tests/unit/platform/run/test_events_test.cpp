// The test-only event stream: written only where the variable points, never through a link and
// never waiting on a FIFO; each case runs in a child process, where the stream opens afresh.
#include "platform/run/test_events.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/run/frame_clock.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::int32_t SOME_TICK = 42;

// In a child: points the variable at `target` (unset when empty), emits two events, exits 0.
void EmitTwoEventsTo(const std::string& target)
{
    if (target.empty()) {
        unsetenv(TEST_EVENTS_VARIABLE);
    } else {
        setenv(TEST_EVENTS_VARIABLE, target.c_str(), 1);
    }
    tickCount.store(SOME_TICK);
    EmitEvent("screen", "menu");
    EmitModeEntered("game");
    EmitModeEntered("game");
    std::_Exit(0);
}

TEST(TestEventsDeathTest, AppendsOneLinePerEventToTheNamedFile)
{
    ScratchDir dir;
    EXPECT_EXIT(EmitTwoEventsTo(dir.Path() + "/events.txt"), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.Read("events.txt"), "42 screen menu\n42 mode game\n");
    // A second run appends.
    EXPECT_EXIT(EmitTwoEventsTo(dir.Path() + "/events.txt"), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.Read("events.txt"), "42 screen menu\n42 mode game\n42 screen menu\n42 mode game\n");
}

// Only a file of events takes more: anything else the variable names (a player's progress, a level,
// a text) is left as it was.
TEST(TestEventsDeathTest, AppendsOnlyToAFileOfEvents)
{
    ScratchDir dir;
    const struct {
        const char* what;
        std::string before;
        bool takesEvents;
    } cases[] = {
        {"empty", "", true},
        {"events", "7 screen intro\n", true},
        {"events of a negative tick", "-1 mode edit\n", true},
        {"progress", "reached = 6\nbest_time_1 = 41.5\n", false},
        {"a number and a word", "12 apples\n", false},
        {"binary", std::string("\x14\0\0\0\x0f\0\0\0", 8), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Path() + "/stream";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.before;
        }
        EXPECT_EXIT(EmitTwoEventsTo(path), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(dir.Read("stream"), c.takesEvents ? c.before + "42 screen menu\n42 mode game\n" : c.before);
    }
}

// A reader that goes away costs the events written meanwhile, not the stream: the game ignores
// SIGPIPE, and the next reader gets the events from then on.
TEST(TestEventsDeathTest, AFailedWriteLosesOnlyThatEvent)
{
    ScratchDir dir;
    const std::string fifo = dir.Path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EXIT(
        {
            signal(SIGPIPE, SIG_IGN);
            setenv(TEST_EVENTS_VARIABLE, fifo.c_str(), 1);
            char got[64] = {};
            int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            EmitEvent("screen", "menu");
            const bool firstRead = read(reader, got, sizeof(got) - 1) > 0;
            close(reader);
            EmitEvent("lost", "while nobody reads");
            reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            EmitEvent("screen", "levels");
            std::fill(std::begin(got), std::end(got), '\0');
            const ssize_t size = read(reader, got, sizeof(got) - 1);
            std::_Exit(firstRead && size > 0 && std::string(got) == "0 screen levels\n" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TestEventsDeathTest, WritesNothingUnlessAskedAndNeverThroughALinkOrIntoAFifo)
{
    ScratchDir dir;
    const std::string target = dir.Path() + "/target.txt";
    ASSERT_EQ(symlink(target.c_str(), (dir.Path() + "/link.txt").c_str()), 0);
    ASSERT_EQ(mkfifo((dir.Path() + "/fifo").c_str(), 0600), 0);
    const std::string listing = FolderListing(dir.Path());

    EXPECT_EXIT(EmitTwoEventsTo(""), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(EmitTwoEventsTo(dir.Path() + "/link.txt"), ::testing::ExitedWithCode(0), "");
    // No reader on the FIFO: the open fails at once instead of waiting for one.
    EXPECT_EXIT(EmitTwoEventsTo(dir.Path() + "/fifo"), ::testing::ExitedWithCode(0), "");

    EXPECT_EQ(FolderListing(dir.Path()), listing);
    struct stat info {};
    EXPECT_NE(stat(target.c_str(), &info), 0) << "the link was followed";
}

}  // namespace
