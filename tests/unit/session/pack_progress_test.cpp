// A pack's progress: the rules, the locks by digest, the file read back, and what a damaged file keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/pack_progress.h"
#include "support/scratch_dir.h"

namespace {

const std::string A(64, 'a');
const std::string B(64, 'b');
const std::string C(64, 'c');

TEST(PackProgressRules, TimesShrinkScoresGrowAndEnteredStays)
{
    struct Step {
        bool finish;
        std::int32_t ticks;
        std::int32_t score;
        bool changes;
        std::int32_t bestTicks;
        std::int32_t bestScore;
    };
    const Step steps[] = {
        {false, 0, 0, true, 0, -1},      // entered
        {false, 0, 0, false, 0, -1},     // entered again: nothing new
        {true, 900, 300, true, 900, 300},
        {true, 1000, 200, false, 900, 300},  // slower and lower
        {true, 800, 100, true, 800, 300},    // faster, lower: the time only
        {true, 0, 500, true, 800, 500},      // after a lost life: no time, the score counts
    };
    PackProgress progress;
    for (const Step& step : steps) {
        const bool changed = step.finish ? NotePackLevelFinished(progress, A, step.ticks, step.score)
                                         : NotePackLevelEntered(progress, A);
        EXPECT_EQ(changed, step.changes);
        EXPECT_TRUE(progress.levels[A].entered);
        EXPECT_EQ(progress.levels[A].bestTicks, step.bestTicks);
        EXPECT_EQ(progress.levels[A].bestScore, step.bestScore);
    }
    EXPECT_FALSE(NotePackLevelEntered(progress, "not a digest"));
    EXPECT_EQ(progress.levels.size(), 1u);
}

TEST(PackProgressRules, ALevelOpensWhenEnteredOrTheOneBeforeIsFinished)
{
    const std::vector<std::string> order = {A, B, C};
    PackProgress progress;
    EXPECT_FALSE(PackLevelLocked(progress, order, 0));
    EXPECT_TRUE(PackLevelLocked(progress, order, 1));
    EXPECT_TRUE(PackLevelLocked(progress, order, 3)) << "no such level";
    NotePackLevelEntered(progress, A);
    EXPECT_TRUE(PackLevelLocked(progress, order, 1)) << "entering the first opens nothing";
    NotePackLevelFinished(progress, A, 0, 10);
    EXPECT_FALSE(PackLevelLocked(progress, order, 1));
    EXPECT_TRUE(PackLevelLocked(progress, order, 2));
    // A new version put C first: what was entered stays open wherever it moves.
    NotePackLevelEntered(progress, C);
    EXPECT_FALSE(PackLevelLocked(progress, {B, A, C}, 2));
}

TEST(PackProgressFile, ReadsBackWhatWasSavedAndMergesWithTheFile)
{
    TempFolder folder("pack-progress");
    const std::string place = folder.Path() + "/player/some-pack";
    PackProgress first;
    NotePackLevelFinished(first, A, 900, 300);
    std::string why;
    ASSERT_TRUE(SavePackProgress(place, first, why)) << why;
    // Another copy's save, knowing only B, keeps A.
    PackProgress second;
    NotePackLevelEntered(second, B);
    ASSERT_TRUE(SavePackProgress(place, second, why)) << why;
    const PackProgress read = ReadPackProgress(place);
    ASSERT_EQ(read.levels.size(), 2u);
    EXPECT_EQ(read.levels.at(A).bestTicks, 900);
    EXPECT_EQ(read.levels.at(A).bestScore, 300);
    EXPECT_TRUE(read.levels.at(B).entered);
    EXPECT_EQ(read.levels.at(B).bestScore, -1);
    EXPECT_TRUE(ReadPackProgress(folder.Path() + "/none").levels.empty());
}

TEST(PackProgressFile, EachDamagedLineIsNamedAndTheRestCounts)
{
    struct Bad {
        const char* line;
    };
    const Bad bad[] = {
        {"short = 1 0 0"},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA = 1 0 0"},  // upper case
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 2 0 0"},  // entered 2
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 -5 0"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 0 -2"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 0 0 extra"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb : 1 0 0"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 99999999999 0"},
    };
    for (const Bad& row : bad) {
        PackProgress progress;
        std::vector<std::string> complaints;
        ParsePackProgress("# comment\n" + A + " = 1 900 300\n" + row.line + "\n", progress, complaints);
        EXPECT_EQ(complaints, std::vector<std::string>{"line 3 is not a level's progress"}) << row.line;
        ASSERT_EQ(progress.levels.size(), 1u) << row.line;
        EXPECT_EQ(progress.levels.at(A).bestTicks, 900);
    }
}

}  // namespace
