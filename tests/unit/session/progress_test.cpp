// The progress rules and progress.ini: reached only grows, bests only improve, a damaged file's
// good lines count.
#include <gtest/gtest.h>

#include <fstream>

#include "session/progress.h"
#include "support/scratch_dir.h"

namespace {

// Checks how progress is raised in memory, written as text and read back. NoteLevelEntered and
// NoteLevelFinished change a Progress handed to them and count levels from 1; ProgressLevelEntered
// and ProgressLevelFinished work on the shared progress behind PlayerProgress and count from 0.
// Tests that use the shared progress first make a ScratchDir and then choose the file with
// SetProgressPath. FormatProgress serves as the yardstick: equal text means equal progress.
TEST(ProgressRulesTest, ReachedOnlyGrows)
{
    struct Step {
        int entered;
        int reachedAfter;
        bool changed;
    };
    // Only levels 1 to 8 count: 9 and 0 leave reached at 3, while 8 lifts it. A level already
    // passed, such as 2 after 3, reports no change.
    const Step steps[] = {{1, 1, true}, {3, 3, true}, {2, 3, false}, {3, 3, false}, {9, 3, false},
                          {0, 3, false}, {8, 8, true}};
    Progress progress;
    for (const Step& step : steps) {
        EXPECT_EQ(NoteLevelEntered(progress, step.entered), step.changed) << step.entered;
        EXPECT_EQ(progress.reached, step.reachedAfter) << step.entered;
    }
}

TEST(ProgressRulesTest, BestTimeShrinksAndBestScoreGrows)
{
    struct Finish {
        std::int32_t ticks;
        std::int32_t score;
        std::int32_t bestTicks;
        std::int32_t bestScore;
        bool changed;
    };
    // Time and score are judged apart, and either one improving reports a change: 800 ticks with
    // 500 points takes the time and leaves the score at 1000.
    const Finish finishes[] = {
        {900, 1000, 900, 1000, true},  {1200, 500, 900, 1000, false}, {800, 500, 800, 1000, true},
        {1200, 2000, 800, 2000, true}, {0, 100, 800, 2000, false},  // 0: not a whole run (from the checkpoint)
    };
    Progress progress;
    for (const Finish& finish : finishes) {
        EXPECT_EQ(NoteLevelFinished(progress, 2, finish.ticks, finish.score), finish.changed);
        EXPECT_EQ(progress.levels[1].bestTicks, finish.bestTicks);
        EXPECT_EQ(progress.levels[1].bestScore, finish.bestScore);
    }
    // -1 stands for no score yet, since 0 is a score in its own right; finishing level 2 must not
    // touch level 1.
    EXPECT_EQ(progress.levels[0].bestScore, -1);
}

// Assisted runs have bests of their own: neither kind of run beats the other's.
TEST(ProgressRulesTest, AssistedBestsAreKeptApart)
{
    // Each row improves something, so each must report a change; the last betters the assisted
    // time with 450 while its 100 points leave 3000 standing.
    const struct {
        bool assisted;
        std::int32_t ticks;
        std::int32_t score;
        LevelRecord after;
    } finishes[] = {
        {true, 500, 3000, {0, -1, 500, 3000}},
        {false, 900, 1000, {900, 1000, 500, 3000}},
        {false, 400, 800, {400, 1000, 500, 3000}},
        {true, 450, 100, {400, 1000, 450, 3000}},
    };
    Progress progress;
    for (const auto& finish : finishes) {
        EXPECT_TRUE(NoteLevelFinished(progress, 3, finish.ticks, finish.score, finish.assisted));
        const LevelRecord& record = progress.levels[2];
        EXPECT_EQ(record.bestTicks, finish.after.bestTicks);
        EXPECT_EQ(record.bestScore, finish.after.bestScore);
        EXPECT_EQ(record.assistedTicks, finish.after.assistedTicks);
        EXPECT_EQ(record.assistedScore, finish.after.assistedScore);
    }
    const std::string text = FormatProgress(progress);
    EXPECT_NE(text.find("level3_best_ticks = 400\nlevel3_best_score = 1000\nlevel3_assisted_best_ticks = 450\n"
                        "level3_assisted_best_score = 3000\n"),
              std::string::npos)
        << text;
    Progress merged;
    MergeProgress(progress, merged);
    EXPECT_EQ(FormatProgress(merged), text);
}

TEST(ProgressRulesTest, ALostLifeRestartsTheClockAndACheckpointRunSetsNoTime)
{
    ScratchDir scratch;
    SetProgressPath("data/progress.ini");
    RestartLevelClock();
    for (int i = 0; i < 50; ++i) {
        TickLevelClock();
    }
    RestartLevelClock();  // a life lost before the checkpoint
    for (int i = 0; i < 20; ++i) {
        TickLevelClock();
    }
    // The 50 ticks before the lost life are gone, so the time is 20 and not 70. Index 0 is level 1
    // here.
    ProgressLevelFinished(0, 300);
    EXPECT_EQ(PlayerProgress().levels[0].bestTicks, 20);

    // With false the clock measures no whole run: one tick would beat 20, yet the time stays and
    // only the better score counts.
    RestartLevelClock(false);  // a life lost after the checkpoint
    TickLevelClock();
    ProgressLevelFinished(0, 400);
    EXPECT_EQ(PlayerProgress().levels[0].bestTicks, 20);
    EXPECT_EQ(PlayerProgress().levels[0].bestScore, 400);
    SetProgressPath("");
}

TEST(ProgressFileTest, WrittenOnEntryAndReadBack)
{
    ScratchDir scratch;
    SetProgressPath("data/progress.ini");
    ProgressLevelEntered(2);
    ProgressControlsShown();
    EXPECT_NE(scratch.Read("data/progress.ini").find("reached = 3\n"), std::string::npos);
    // Drops the copy in memory, so that the next PlayerProgress has to read the file; otherwise
    // the checks could pass on memory alone.
    ForgetLoadedProgress();
    EXPECT_EQ(PlayerProgress().reached, 3);
    EXPECT_TRUE(PlayerProgress().controlsShown);
    SetProgressPath("");
}

// Six levels reached and five best scores, and something the reader does not take: every line it
// can use counts, and entering a level again saves them all.
TEST(ProgressFileTest, EveryLineThatCanBeUsedCountsAndIsSavedAgain)
{
    std::string sixLevels = "reached = 6\n";
    for (int level = 1; level <= 5; ++level) {
        sixLevels += "level" + std::to_string(level) + "_best_score = " + std::to_string(level * 100) + "\n";
    }
    // keptAside says whether the original must survive as progress.ini.bad, named whether the log
    // must mention the file. An unknown or out-of-range line is only logged, and the refused
    // reached = 9 does not block the 6 that follows it.
    const struct {
        const char* what;
        std::string text;
        int reached;
        bool keptAside;
        bool named;
    } cases[] = {
        {"an unknown line", sixLevels + "sound_theme = retro\n", 6, false, true},
        {"a byte-order mark", "\xEF\xBB\xBF" + sixLevels, 6, false, false},
        {"values out of range", "reached = 9\nlevel3_best_ticks = 0\n" + sixLevels, 6, false, true},
        {"a line that is not key = value", sixLevels + "\x01\x02junk\n", 6, true, true},
        {"too large to read", sixLevels + std::string(MAX_PROGRESS_BYTES, '#'), 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        // Each case another file, as the log names a file's damage once a run.
        const std::string path = scratch.Path() + "/data/progress.ini";
        std::ofstream(path, std::ios::binary) << c.text;
        SetProgressPath(path);
        EXPECT_EQ(PlayerProgress().reached, c.reached);
        // Level 5 has the last line of sixLevels, so its 500 shows that the reading got through
        // them all.
        EXPECT_EQ(PlayerProgress().levels[4].bestScore, c.reached == 6 ? 500 : -1);

        // Index 6 is level 7, one past the 6 reached, so progress changes and is saved.
        ProgressLevelEntered(6);
        const std::string saved = scratch.Read("data/progress.ini");
        EXPECT_EQ(saved, FormatProgress(PlayerProgress()));
        EXPECT_NE(saved.find(c.reached == 6 ? "reached = 7\nlevel1_best_score = 100\n" : "reached = 7\n"),
                  std::string::npos)
            << saved;
        // A file the reader could not take whole is never saved over.
        EXPECT_EQ(scratch.Read("data/progress.ini.bad"), c.keptAside ? c.text : "");
        const std::string log = scratch.Read("data/log.txt");
        EXPECT_EQ(log.find("\tProgress file '" + path + "', ") != std::string::npos, c.named) << log;
    }
    ScratchDir scratch;
    SetProgressPath("data/none.ini");
    EXPECT_EQ(PlayerProgress().reached, 0);
    SetProgressPath("");
}

TEST(ProgressFileTest, TheTextIsWrittenAsItAlwaysWasAndReadsBack)
{
    const std::string heading = "# Brellox progress. Times are in ticks of 1/30 second.\n";
    Progress progress;
    EXPECT_EQ(FormatProgress(progress), heading + "reached = 1\n") << "nothing reached is written as level 1";
    progress.reached = 5;
    progress.controlsShown = true;
    progress.levels[1] = {900, 1200};
    // A score of 0 is written, an unset one is not, and a time is left out while it is 0. So level
    // 5 gets only a score line.
    progress.levels[4].bestScore = 0;
    progress.levels[7].bestTicks = 30;
    const std::string text = FormatProgress(progress);
    EXPECT_EQ(text, heading + "reached = 5\ncontrols_shown = 1\nlevel2_best_ticks = 900\nlevel2_best_score = 1200\n"
                              "level5_best_score = 0\nlevel8_best_ticks = 30\n");
    Progress read;
    std::vector<std::string> complaints;
    ParseProgress(text, read, complaints);
    EXPECT_TRUE(complaints.empty());
    EXPECT_EQ(FormatProgress(read), text);
    // Each refused line is reported by its number, counted from 1, and the reading goes on. Level
    // 9 is past the eight there are, and -1 is the mark for no score.
    ParseProgress("level9_best_ticks = 3\nlevel1_best_score = -1\ncontrols_shown = 2\n", read, complaints);
    EXPECT_EQ(complaints, (std::vector<std::string>{"line 1: cannot use 'level9_best_ticks = 3'",
                                                    "line 2: cannot use 'level1_best_score = -1'",
                                                    "line 3: cannot use 'controls_shown = 2'"}));
}

}  // namespace
