// The automated player's routes played back through the real level play: keys written into key[]
// tick by tick, DoGameLogic running the game, and the level exit coming at the very tick the
// autoplayer found, with the checkpoint reached as the autoplayer says, so the tool can never
// prove a route that the game would not play.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_play.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "level_runner.h"
#include "map/tile_map.h"
#include "route_search.h"
#include "support/headless.h"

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
};
const GameEffects SILENT_EFFECTS = {
    [](unsigned int) {}, [](BITMAP*, int) {}, [](int) {}, [](std::int32_t, int) {}, [](std::int32_t) {}, [] {},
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
        currentMode = MODE_GAME;
        previousMode = MODE_GAME;
        leaveFrameLoop = false;
        exitTick = -1;
        checkpointAtExit = false;
    }

    void TearDown() override
    {
        DoGameExit();
        gameScreens = savedScreens;
        gameEffects = savedEffects;
        currentMode = MODE_GAME;
        previousMode = MODE_NONE;
        leaveFrameLoop = false;
        ClearInput();
    }

    GameScreens savedScreens{};
    GameEffects savedEffects{};
};

TEST_P(LevelReplayTest, RealTickLoopReachesTheExitAtTheRoutesLastTick)
{
    const std::int32_t index = GetParam() - 1;
    const RouteResult found = FindRoute(levelFiles[index]);
    ASSERT_TRUE(found.success) << levelFiles[index] << ": " << found.failure;

    ASSERT_TRUE(DoGameInit());
    if (index > 0) {
        // On to the level as a level exit brings the game there.
        levelIndex = index;
        ResetEnemyPool();
        ResetItemPool();
        ASSERT_TRUE(tileMap.Load(levelFiles[index]));
        PlaceAtStart(false);
        tileMap.checkpointReached = false;
        levelExitReached = false;
    }
    std::int32_t lives = player.lives;
    for (currentTick = 1; currentTick <= static_cast<int>(found.route.size()) && exitTick < 0; ++currentTick) {
        HoldKeys(found.route[static_cast<std::size_t>(currentTick) - 1]);
        ASSERT_TRUE(DoGameLogic());
        ASSERT_GE(player.lives, lives) << "a life is lost at tick " << currentTick;
        lives = player.lives;
    }
    EXPECT_EQ(exitTick, found.ticks) << levelFiles[index];
    EXPECT_EQ(checkpointAtExit, found.checkpointTick > 0) << levelFiles[index];
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, ::testing::Range(1, LEVEL_COUNT + 1));

}  // namespace
