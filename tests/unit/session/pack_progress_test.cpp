// A pack's progress: the rules, the locks by digest, the file read back, and what a damaged file keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/pack_progress.h"
#include "support/scratch_dir.h"

namespace {

void ExpectSameRecord(const PackLevelRecord& got, const PackLevelRecord& wanted)
{
    EXPECT_EQ(got.entered, wanted.entered);
    EXPECT_EQ(got.bestTicks, wanted.bestTicks);
    EXPECT_EQ(got.bestScore, wanted.bestScore);
    EXPECT_EQ(got.assistedTicks, wanted.assistedTicks);
    EXPECT_EQ(got.assistedScore, wanted.assistedScore);
}

const std::string A(64, 'a');
const std::string B(64, 'b');
const std::string C(64, 'c');

// Each kind of run, with an assist or without, keeps its own best by the same rules.
TEST(PackProgressRules, TimesShrinkScoresGrowAndEnteredStaysForEachKindApart)
{
    struct Step {
        bool finish;
        bool assisted;
        std::int32_t ticks;
        std::int32_t score;
        bool changes;
        std::int32_t bestTicks;
        std::int32_t bestScore;
        std::int32_t assistedTicks;
        std::int32_t assistedScore;
    };
    const Step steps[] = {
        {false, false, 0, 0, true, 0, -1, 0, -1},  // entered
        {false, false, 0, 0, false, 0, -1, 0, -1},  // entered again: nothing new
        {true, false, 900, 300, true, 900, 300, 0, -1},
        {true, false, 1000, 200, false, 900, 300, 0, -1},  // slower and lower
        {true, false, 800, 100, true, 800, 300, 0, -1},  // faster, lower: the time only
        {true, false, 0, 500, true, 800, 500, 0, -1},  // after a lost life: no time, the score counts
        // Faster and higher with an assist: the assisted best alone.
        {true, true, 400, 900, true, 800, 500, 400, 900},
        {true, true, 600, 950, true, 800, 500, 400, 950},
        {true, true, 700, 100, false, 800, 500, 400, 950},
        // Slower without: still only the unassisted best.
        {true, false, 700, 100, true, 700, 500, 400, 950},
    };
    PackProgress progress;
    for (const Step& step : steps) {
        const bool changed = step.finish ? NotePackLevelFinished(progress, A, step.ticks, step.score, step.assisted)
                                         : NotePackLevelEntered(progress, A);
        const PackLevelRecord& record = progress.levels[A];
        EXPECT_EQ(changed, step.changes);
        EXPECT_TRUE(record.entered);
        EXPECT_EQ(record.bestTicks, step.bestTicks);
        EXPECT_EQ(record.bestScore, step.bestScore);
        EXPECT_EQ(record.assistedTicks, step.assistedTicks);
        EXPECT_EQ(record.assistedScore, step.assistedScore);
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
    // As a shipped level, the next opens after a finish with an assist.
    NotePackLevelFinished(progress, B, 300, 10, true);
    EXPECT_FALSE(PackLevelLocked(progress, {B, A}, 1));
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

// Only a level with an assisted best has the two numbers more, so a file of none reads and
// writes exactly as before they were kept.
TEST(PackProgressFile, TheAssistedBestIsTwoMoreNumbersOnlyWhenThereIsOne)
{
    struct Case {
        const char* what;
        const char* numbers;
        PackLevelRecord record;
    };
    const Case cases[] = {
        {"never finished", "1 0 -1", {true, 0, -1, 0, -1}},
        {"finished", "1 900 300", {true, 900, 300, 0, -1}},
        {"finished with an assist only", "1 0 -1 450 200", {true, 0, -1, 450, 200}},
        {"both, the assisted after a lost life", "1 900 300 0 700", {true, 900, 300, 0, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = A + " = " + c.numbers + "\n";
        PackProgress written;
        written.levels[A] = c.record;
        const std::string text = FormatPackProgress(written);
        EXPECT_EQ(text.substr(text.find('\n') + 1), line);
        PackProgress read;
        std::vector<std::string> complaints;
        ParsePackProgress(line, read, complaints);
        EXPECT_TRUE(complaints.empty());
        ASSERT_EQ(read.levels.count(A), 1u);
        const PackLevelRecord& record = read.levels.at(A);
        ExpectSameRecord(record, c.record);
    }
}

// A merge, as a save under the lock makes, keeps the better of each kind on its own.
TEST(PackProgressFile, AMergeKeepsTheBetterOfEachKind)
{
    struct Case {
        const char* what;
        PackLevelRecord from;
        PackLevelRecord into;
        PackLevelRecord merged;
    };
    const Case cases[] = {
        {"each kind better on one side", {true, 900, 300, 500, 800}, {false, 800, 200, 600, 900},
         {true, 800, 300, 500, 900}},
        {"an assisted best meets none", {true, 0, -1, 500, 800}, {true, 700, 100, 0, -1}, {true, 700, 100, 500, 800}},
        {"no time does not beat a time", {true, 0, 50, 0, 60}, {true, 700, 100, 400, 40}, {true, 700, 100, 400, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackProgress from;
        PackProgress into;
        from.levels[A] = c.from;
        into.levels[A] = c.into;
        MergePackProgress(from, into);
        const PackLevelRecord& record = into.levels.at(A);
        ExpectSameRecord(record, c.merged);
    }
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
        // The assisted pair whole or not at all, in the same bounds as the other.
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 0 0 450"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 0 0 450 200 7"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 0 0 -5 200"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 0 0 450 -2"},
        {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 1 0 0 450 x"},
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
