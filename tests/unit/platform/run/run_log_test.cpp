// The run log: truncation at start, the header lines, the cut of long lines, the time format.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/run/log.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

class RunLogTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessAllegro(); }
    ScratchDir dir;
};

TEST_F(RunLogTest, OpenLogTruncatesAndWritesTheHeader)
{
    WriteLog("left over from the last run\n");
    OpenLog();
    std::string log = dir.Read("data/log.txt");
    std::regex header(
        "Logfile for Brellox\n"
        "\\*{51}\n"
        "Log started at [1-9]?[0-9]:[1-5]?[0-9]:[1-5]?[0-9] on [1-3]?[0-9] of [A-Z][a-z]+, [0-9]{4}\\.\n"
        "Allegro Version : .+\n\n");
    EXPECT_TRUE(std::regex_match(log, header)) << log;
    EXPECT_EQ(log.find("left over"), std::string::npos);
}

TEST_F(RunLogTest, EveryLineIsOnDiskAndNoHandleStaysOpen)
{
    OpenLog();
    WriteLog("one %d\n", 1);
    EXPECT_EQ(logFile, nullptr);
    WriteLog("%s\n", "two %d");  // the text is written as it is, never read as a format again
    std::string log = dir.Read("data/log.txt");
    EXPECT_NE(log.find("one 1\ntwo %d\n"), std::string::npos);
}

TEST_F(RunLogTest, LongLinesAreCutAt1023Characters)
{
    OpenLog();
    std::string before = dir.Read("data/log.txt");
    std::string longLine(3000, 'x');
    WriteLog("%s", longLine.c_str());
    std::string added = dir.Read("data/log.txt").substr(before.size());
    EXPECT_EQ(added, std::string(1023, 'x'));
}

TEST_F(RunLogTest, TimesAndDatesHaveNoLeadingZeros)
{
    OpenLog();
    std::tm when{};
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    when.tm_mday = 21;
    when.tm_mon = 3;
    when.tm_year = 2004 - 1900;
    std::string before = dir.Read("data/log.txt");
    WriteLogTime("Log ended at", when, "\n\n");
    EXPECT_EQ(dir.Read("data/log.txt").substr(before.size()), "Log ended at 9:5:3 on 21 of April, 2004.\n\n");
}

// A log put in the player's own folder may be anything: none of it blocks the run or takes lines.
TEST_F(RunLogTest, ALogThatIsNoRegularFileIsLeftAloneWithoutWaiting)
{
    struct Case {
        const char* what;
        void (*make)();
    };
    const Case cases[] = {
        {"FIFO", [] { mkfifo("data/log.txt", 0600); }},
        {"link to /dev/null", [] { std::filesystem::create_symlink("/dev/null", "data/log.txt"); }},
        {"folder", [] { std::filesystem::create_directory("data/log.txt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("data/log.txt");
        c.make();
        alarm(10);
        OpenLog();
        EXPECT_EQ(WriteLog("lost\n"), 0);
        alarm(0);
        EXPECT_EQ(logFile, nullptr);
    }
    std::filesystem::remove_all("data/log.txt");
}

TEST_F(RunLogTest, LinesAreDroppedSilentlyWithoutADataFolder)
{
    ScratchDir noData;
    std::filesystem::remove_all("data");
    EXPECT_EQ(WriteLog("lost\n"), 0);
    EXPECT_EQ(logFile, nullptr);
}

}  // namespace
