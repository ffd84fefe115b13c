// A person's route through each shipped level (assets/levels/levelNNN.person) and each level of the
// bonus pack (assets/packs/bonus/NAME.person) played by the person model with every decision moved by up to two ticks either way: 95 of 100 seeded runs must reach
// the exit without losing a life, and no jump on it may have a take-off window narrower than the
// level allows. Tiny pits show what the window measure and the model make of a jump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "person_command.h"
#include "person_model.h"
#include "person_route.h"
#include "support/shipped_levels.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

constexpr int RUNS = 100;
constexpr std::uint64_t SEED = 24;

class LevelPersonTest : public ::testing::TestWithParam<shipped::Level> {};

TEST_P(LevelPersonTest, NinetyFivePercentOfRunsUnderHumanTimingReachTheExit)
{
    StartHeadlessAllegro();
    std::ostringstream out;
    const int status =
        RunPersonCommand(RUNS, SEED, PERSON_SPREAD_TICKS, GetParam().Source(".person"), GetParam().file, out);
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(out.str().find("lint:"), std::string::npos) << out.str();
}

std::string TestName(const ::testing::TestParamInfo<shipped::Level>& info)
{
    return shipped::LevelTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPersonTest, ::testing::ValuesIn(shipped::ShippedLevels()), TestName);
// A pack's level is held to the later levels' take-off windows.
INSTANTIATE_TEST_SUITE_P(Bonus, LevelPersonTest, ::testing::ValuesIn(shipped::BonusLevels()), TestName);

// A 30x17 field: the figure starts at x 64 on a floor at row 13 and walks right; a pit of `pit`
// cells opens at column 10 (x 320), spikes five rows down; an exit wall stands at column 28.
void WritePitLevel(const std::string& path, int pit)
{
    TinyLevelFile file(30, 17);
    std::vector<std::string> rows(17, std::string(30, '.'));
    for (int r = 0; r < 17; ++r) {
        rows[static_cast<std::size_t>(r)][28] = 'E';
    }
    for (int r = 13; r < 17; ++r) {
        rows[static_cast<std::size_t>(r)] = std::string(30, '#');
    }
    rows[13].replace(10, static_cast<std::size_t>(pit), static_cast<std::size_t>(pit), '.');
    rows[14].replace(10, static_cast<std::size_t>(pit), static_cast<std::size_t>(pit), '.');
    rows[15].replace(10, static_cast<std::size_t>(pit), static_cast<std::size_t>(pit), '^');
    file.SetTypes(rows);
    file.startX = 64.0f;
    file.startY = 384.0f;
    file.checkpointX = 128.0f;
    file.checkpointY = 384.0f;
    file.WriteTo(path);
}

// Walking right at 5 pixels a tick from x 64, a jump leaves the ground only from x below 320 (the
// square still over column 9), and lands 46 ticks and 230 pixels on; it must reach the far edge,
// x + 230 + 31 >= 320 + 32 * pit. For 7 cells that is x from 283 to 319: the steps 284 ... 319,
// 8 ticks. For 8 cells it is x 315 to 319: only 319, one tick, which two ticks of jitter miss.
TEST(PersonPitTest, TheWindowIsTheTicksFromWhichTheJumpClearsThePit)
{
    StartHeadlessAllegro();
    ScratchDir scratch;
    // Where the route takes off: the 7-cell pit from the middle of its window (x 299), the 8-cell
    // one from its only tick.
    struct Case {
        int pit;
        const char* takeOff;
        int window;
        bool passes;
    };
    const Case cases[] = {{7, "x>=295", 8, true}, {8, "x>=315", 1, false}};
    for (const Case& c : cases) {
        const std::string level = "pit" + std::to_string(c.pit) + ".map";
        WritePitLevel(level, c.pit);
        PersonRoute route;
        std::string error;
        ASSERT_TRUE(ParsePersonRoute("start right\n" + std::string(c.takeOff) + " right jump\n", route, error)) << error;
        PersonModel model;
        ASSERT_TRUE(model.Load(level, error)) << error;
        ASSERT_TRUE(model.Play(route, {}).success) << "pit " << c.pit;
        EXPECT_EQ(model.MeasureWindow(route, 1).Size(), c.window) << "pit " << c.pit;

        const std::string routeText = PersonRouteText(route);
        WriteFileBytes("pit.person", std::vector<std::uint8_t>(routeText.begin(), routeText.end()));
        std::ostringstream out;
        const int status = RunPersonCommand(RUNS, SEED, PERSON_SPREAD_TICKS, "pit.person", level, out);
        EXPECT_EQ(status == 0, c.passes) << out.str();
        const std::string tail = " of 100 reached the exit without losing a life\n";
        ASSERT_GE(out.str().size(), tail.size());
        EXPECT_EQ(out.str().substr(out.str().size() - tail.size()), tail);
        // The narrow pit fails far more often than the 5% allowed, and the lint names its jump.
        EXPECT_EQ(out.str().find("lint: the jump of decision 2") != std::string::npos, !c.passes) << out.str();
    }
}

// A floor whose cells 12 to 17 hurt: walked over they cost a point of health, not the run.
TEST(PersonSpikeTest, ARunThatTakesAHitIsNoPartOfTheJumpsWindow)
{
    StartHeadlessAllegro();
    ScratchDir scratch;
    TinyLevelFile file(30, 17);
    std::vector<std::string> rows(17, std::string(30, '.'));
    for (int r = 0; r < 17; ++r) {
        rows[static_cast<std::size_t>(r)][28] = 'E';
    }
    for (int r = 13; r < 17; ++r) {
        rows[static_cast<std::size_t>(r)] = std::string(30, '#');
    }
    rows[13].replace(12, 6, 6, '^');
    file.SetTypes(rows);
    file.startX = 64.0f;
    file.startY = 384.0f;
    file.checkpointX = 128.0f;
    file.checkpointY = 384.0f;
    file.WriteTo("spikes.map");
    PersonRoute route;
    std::string error;
    ASSERT_TRUE(ParsePersonRoute("start right\nx>=352 right jump\n", route, error)) << error;
    PersonModel model;
    ASSERT_TRUE(model.Load("spikes.map", error)) << error;
    const PersonRun onTime = model.Play(route, {});
    ASSERT_TRUE(onTime.success);
    ASSERT_EQ(onTime.hits, 0);
    const PersonModel::Window window = model.MeasureWindow(route, 1);
    ASSERT_GT(window.Size(), 0);
    // Bounded by the hits, not by how far the window is looked for.
    EXPECT_GT(window.first, -WINDOW_SEARCH_TICKS);
    EXPECT_LT(window.last, WINDOW_SEARCH_TICKS);
    // Just outside the window the run still reaches the exit, but hurt: that is why it is outside.
    for (const int offset : {window.first - 1, window.last + 1}) {
        const PersonRun outside = model.Play(route, {0, offset});
        EXPECT_TRUE(outside.success) << "offset " << offset;
        EXPECT_GT(outside.hits, 0) << "offset " << offset;
    }
}

TEST(PersonRouteTextTest, ReadsEveryConditionBackAsWrittenAndNamesTheBadLine)
{
    const std::string text =
        "// a route\nstart right\nx>=1230 right jump // the crates\nx<=40 left\ny>=100 stop\ny<=-5 stop jump\n"
        "landed left\nafter 30 right\nenemy@48,27 x<=1400 right\nenemy@3,4 x>=7 stop\n";
    PersonRoute route;
    std::string error;
    ASSERT_TRUE(ParsePersonRoute(text, route, error)) << error;
    ASSERT_EQ(route.decisions.size(), 9u);
    EXPECT_EQ(PersonRouteText(route), text);

    for (const std::string bad : {"start\n", "x>1 right\n", "after -3 right\n", "start right left\n", "enemy@4 x<=3 stop\n"}) {
        EXPECT_FALSE(ParsePersonRoute("start right\n" + bad, route, error)) << bad;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

}  // namespace
