// Each level's stored route (assets/levels/levelNNN.route, found by the automated player) played
// through the real level play: the route's command handed to each tick, DoGameLogic running the game.
// The level exit must come at the route's very last tick, no life may be lost, and the checkpoint
// must be reached 40% to 60% of the way in, so every level stays provably completable and the
// tool can never prove a route that the game would not play.
#include <gtest/gtest.h>

#include <allegro.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "level_runner.h"
#include "map/tile_map.h"
#include "play/level_play.h"
#include "play/level_start.h"
#include "support/shipped_levels.h"
#include "support/frame_loop_modes.h"
#include "support/headless.h"
#include "support/held_command.h"

namespace {

int exitTick = -1;
int currentTick = 0;
bool checkpointAtExit = false;

// Nothing waits, fades or sounds; the screens that follow a level's exit note the tick and whether
// the checkpoint was reached before play moves on and clears it.
const GameScreens EXIT_RECORDING_SCREENS = {
    [] {
        exitTick = currentTick;
        checkpointAtExit = tileMap.checkpointReached;
        return true;
    },
    [] { return false; },
    [] {
        exitTick = currentTick;
        checkpointAtExit = tileMap.checkpointReached;
        return true;
    },
    [](std::int32_t, std::int32_t) { return true; },
    nullptr,
};
const GameEffects SILENT_EFFECTS = {
    [](unsigned int) {}, [](BITMAP*, int) {}, [](int) {}, [](std::int32_t, int) {}, [](std::int32_t) {}, [] {},
    [](BITMAP*) {},      [](const char*) {},
};

class LevelReplayTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
        savedScreens = gameScreens;
        savedEffects = gameEffects;
        gameScreens = EXIT_RECORDING_SCREENS;
        gameEffects = SILENT_EFFECTS;
        ResetModes(MODE_GAME, MODE_GAME);
        exitTick = -1;
        checkpointAtExit = false;
    }

    void TearDown() override
    {
        DoGameExit();
        gameScreens = savedScreens;
        gameEffects = savedEffects;
        ResetModes(MODE_GAME, MODE_NONE);
        ClearInput();
    }

    GameScreens savedScreens{};
    GameEffects savedEffects{};
};

TEST_P(LevelReplayTest, StoredRouteReachesTheExitThroughTheCheckpointInTheRealTickLoop)
{
    const std::int32_t index = GetParam() - 1;
    std::ifstream in(shipped::RouteFile(GetParam()));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::uint8_t> route;
    ASSERT_TRUE(in && ParseRoute(text.str(), route) && !route.empty())
        << shipped::RouteFile(GetParam()) << " holds no route; " << shipped::RouteHint(GetParam());

    ASSERT_TRUE(DoGameInit());
    if (index > 0) {
        // On to the level as a level exit brings the game there.
        levelIndex = index;
        ASSERT_TRUE(StartLevel(index, LevelStart{}));
    }
    std::int32_t lives = player.lives;
    int checkpointTick = 0;
    for (currentTick = 1; currentTick <= static_cast<int>(route.size()) && exitTick < 0; ++currentTick) {
        HoldCommand(InputOf(route[static_cast<std::size_t>(currentTick) - 1]));
        ASSERT_TRUE(DoGameLogic());
        ASSERT_GE(player.lives, lives) << "a life is lost at tick " << currentTick << "; "
                                       << shipped::RouteHint(GetParam());
        lives = player.lives;
        if (checkpointTick == 0 && (tileMap.checkpointReached || checkpointAtExit)) {
            checkpointTick = currentTick;
        }
    }
    ASSERT_EQ(exitTick, static_cast<int>(route.size()))
        << levelFiles[index] << ": the exit is not reached in the route's last tick; " << shipped::RouteHint(GetParam());
    ASSERT_GT(checkpointTick, 0) << levelFiles[index] << ": the route never touches the checkpoint";
    const double share = static_cast<double>(checkpointTick) / static_cast<double>(route.size());
    EXPECT_GE(share, shipped::CHECKPOINT_EARLIEST) << levelFiles[index] << ": checkpoint in tick " << checkpointTick
                                                   << " of " << route.size();
    EXPECT_LE(share, shipped::CHECKPOINT_LATEST) << levelFiles[index] << ": checkpoint in tick " << checkpointTick
                                                 << " of " << route.size();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, ::testing::Range(1, LEVEL_COUNT + 1));

}  // namespace
