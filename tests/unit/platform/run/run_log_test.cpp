// The run log: truncation at start, the header lines, the cut of long lines, the time format.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The open neither follows a link nor empties what a link names: a text the link points at stays
// whole, and a missing target is not made.
TEST_F(RunLogTest, ALinkNamedAsTheLogIsNeverFollowed)
{
    const std::string text(2300, 'n');
    {
        std::ofstream notes("notes.txt");
        notes << text;
    }
    for (const char* target : {"../notes.txt", "../missing.txt"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove("data/log.txt");
        std::filesystem::create_symlink(target, "data/log.txt");
        OpenLog();
        EXPECT_EQ(WriteLog("lost\n"), 0);
        EXPECT_EQ(dir.Read("notes.txt"), text);
        EXPECT_FALSE(std::filesystem::exists("missing.txt"));
    }
    std::filesystem::remove("data/log.txt");
}

// In a child: opens the log as a copy of the game started now would, writes a line, ends.
void RunSecondCopy()
{
    OpenLog();
    WriteLog("second copy\n");
    std::_Exit(0);
}

// A copy running at the same time keeps its log whole; the later one writes the next free
// number and says so. A lock dies with its copy, so the next start rewrites log.txt again.
TEST_F(RunLogTest, ASecondCopyWritesTheNextFreeLog)
{
    OpenLog();
    WriteLog("first copy\n");
    const std::string first = dir.Read("data/log.txt");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EXIT(RunSecondCopy(), ::testing::ExitedWithCode(0),
                    "Another copy of the game is writing data//log.txt: this one writes its log to data//log-2.txt");
        EXPECT_EQ(dir.Read("data/log.txt"), first);
        const std::string second = dir.Read("data/log-2.txt");
        EXPECT_EQ(second.rfind("Logfile for Brellox\n", 0), 0u) << second;
        EXPECT_EQ(second.find("first copy"), std::string::npos);
        EXPECT_EQ(second.size() - second.rfind("second copy\n"), std::string("second copy\n").size())
            << "a second copy's log is rewritten as the first's is";
    }
    EXPECT_FALSE(std::filesystem::exists("data/log-3.txt"));

    SetLogPlace(LOG_PATH, "");  // this copy ends
    EXPECT_EXIT(RunSecondCopy(), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(dir.Read("data/log.txt").find("second copy\n"), std::string::npos);
    EXPECT_EQ(dir.Read("data/log.txt").find("first copy"), std::string::npos);
}

TEST_F(RunLogTest, LinesAreDroppedSilentlyWithoutADataFolder)
{
    ScratchDir noData;
    std::filesystem::remove_all("data");
    EXPECT_EQ(WriteLog("lost\n"), 0);
    EXPECT_EQ(logFile, nullptr);
}

}  // namespace
