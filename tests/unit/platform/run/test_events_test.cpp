// The test-only event stream: written only where the variable points, never through a link and
// never waiting on a FIFO; each case runs in a child process, where the stream opens afresh.
#include "platform/run/test_events.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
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
