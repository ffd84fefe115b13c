// Par times as the Levels screen reads them: the build's file for every shipped level, lines that
// do not read left out, and a best meeting par by the tenth the screen shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/level_pars.h"
#include "support/scratch_dir.h"
#include "support/shipped_levels.h"

namespace {

TEST(LevelParsTest, TheBuildGivesEveryShippedLevelAPar)
{
    // Tests start in the build folder, where the generated data lies.
    for (int index = 0; index < 8; ++index) {
        EXPECT_GT(LevelParTenths(index, "data/levels/par.txt"), 0) << "level " << index + 1;
    }
    for (const std::string& name : shipped::BONUS_LEVELS) {
        EXPECT_GT(LevelParTenths(name + ".map", "data/game-packs/bonus-par.txt"), 0) << name;
    }
}

TEST(LevelParsTest, LinesThatDoNotReadGiveNoPar)
{
    ScratchDir scratch;
    std::ofstream("par.txt") << "# a comment\nlevel001.map = 41.8\nlevel002.map = 50\nlevel003.map = x.5\n"
                                "level004.map = 67.75\nmine.map = 3.0\nlevel005.map = 89.6\nnonsense\n";
    struct Case {
        int index;
        int tenths;
    };
    const Case cases[] = {{0, 418}, {1, -1}, {2, -1}, {3, -1}, {4, 896}, {5, -1}, {-1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelParTenths(c.index, "par.txt"), c.tenths) << "index " << c.index;
    }
    EXPECT_EQ(LevelParTenths("mine.map", "par.txt"), 30) << "a pack's level, by its file's name";
    EXPECT_EQ(LevelParTenths("level004.map", "par.txt"), -1);
    EXPECT_EQ(LevelParTenths(0, "missing.txt"), -1);
}

TEST(LevelParsTest, ABestMeetsParByTheTenthShown)
{
    struct Case {
        int bestTicks;
        int parTenths;
        bool met;
    };
    const Case cases[] = {
        {1254, 418, true},   // 41.8 s exactly
        {1256, 418, true},   // 41.87 s, shown as 41.8
        {1257, 418, false},  // 41.9 s
        {900, 418, true},
        {0, 418, false},     // no time
        {900, -1, false},    // no par
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BestMeetsPar(c.bestTicks, c.parTenths), c.met) << c.bestTicks << " against " << c.parTenths;
    }
    EXPECT_EQ(ParText(420), "par 0:42.0");
    EXPECT_EQ(ParText(1227), "par 2:02.7");
}

}  // namespace
