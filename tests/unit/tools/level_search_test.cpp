// The automated player's full search through each shipped level and each of the bonus pack's,
// using the game's own actors and map: it finds a route from start to exit that loses no life and
// passes through the checkpoint near its middle. Slow, so it carries its own label; the stored
// routes of level_replay_test keep every level provably completable in the quick runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "play/route/route_search.h"
#include "support/shipped_levels.h"
#include "support/headless.h"

namespace {

class LevelSearchTest : public ::testing::TestWithParam<shipped::Level> {};

TEST_P(LevelSearchTest, FindsARouteThroughTheCheckpointThatLosesNoLife)
{
    StartHeadlessAllegro();
    const std::string level = GetParam().file;
    const RouteResult result = FindRoute(level);
    ASSERT_TRUE(result.success) << level << ": " << result.failure;
    EXPECT_GE(result.health, 1);
    EXPECT_GE(result.lives, 2);
    // The route is checked by playing it once more from the start: the exit comes in its last tick.
    const RouteResult again = PlayRoute(level, result.route);
    EXPECT_TRUE(again.success) << again.failure;
    EXPECT_EQ(again.ticks, result.ticks);
    std::printf("%s: %d ticks, health %d, coins %d/%d, checkpoint at tick %d\n", level.c_str(), result.ticks,
                result.health, result.coinsTaken, result.coinsInLevel, result.checkpointTick);
    ASSERT_GT(result.checkpointTick, 0) << level << ": the route never touches the checkpoint";
    const double share = static_cast<double>(result.checkpointTick) / result.ticks;
    EXPECT_GE(share, shipped::CHECKPOINT_EARLIEST) << level << ": checkpoint at tick " << result.checkpointTick
                                                   << " of " << result.ticks;
    EXPECT_LE(share, shipped::CHECKPOINT_LATEST) << level << ": checkpoint at tick " << result.checkpointTick
                                                 << " of " << result.ticks;
}

std::string TestName(const ::testing::TestParamInfo<shipped::Level>& info)
{
    return shipped::LevelTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSearchTest, ::testing::ValuesIn(shipped::ShippedLevels()), TestName);
INSTANTIATE_TEST_SUITE_P(Bonus, LevelSearchTest, ::testing::ValuesIn(shipped::BonusLevels()), TestName);

}  // namespace
