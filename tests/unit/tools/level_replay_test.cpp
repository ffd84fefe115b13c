// Each level's stored route (assets/levels/levelNNN.route and the bonus pack's
// assets/packs/bonus/NAME.route, found by the automated player) played through the real level play: the route's command handed to each tick, DoGameLogic running the game.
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
#include "play/level_list.h"
#include "play/level_play.h"
#include "play/level_start.h"
#include "session/packs/pack_manifest.h"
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

class LevelReplayTest : public ::testing::TestWithParam<shipped::Level> {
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
        PlaySingleLevel("");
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
    const shipped::Level& level = GetParam();
    std::ifstream in(level.Source(".route"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::uint8_t> route;
    ASSERT_TRUE(in && ParseRoute(text.str(), route) && !route.empty())
        << level.Source(".route") << " holds no route; " << level.RouteHint();

    // A pack's level is played as --level plays a file: a game of that one level.
    if (level.number == 0) {
        PlaySingleLevel(level.file);
    }
    ASSERT_TRUE(DoGameInit());
    if (level.number > 1) {
        // On to the level as a level exit brings the game there.
        levelIndex = level.number - 1;
        ASSERT_TRUE(StartLevel(levelIndex, LevelStart{}));
    }
    std::int32_t lives = player.lives;
    int checkpointTick = 0;
    for (currentTick = 1; currentTick <= static_cast<int>(route.size()) && exitTick < 0; ++currentTick) {
        HoldCommand(InputOf(route[static_cast<std::size_t>(currentTick) - 1]));
        ASSERT_TRUE(DoGameLogic());
        ASSERT_GE(player.lives, lives) << "a life is lost at tick " << currentTick << "; " << level.RouteHint();
        lives = player.lives;
        if (checkpointTick == 0 && (tileMap.checkpointReached || checkpointAtExit)) {
            checkpointTick = currentTick;
        }
    }
    ASSERT_EQ(exitTick, static_cast<int>(route.size()))
        << level.file << ": the exit is not reached in the route's last tick; " << level.RouteHint();
    ASSERT_GT(checkpointTick, 0) << level.file << ": the route never touches the checkpoint";
    const double share = static_cast<double>(checkpointTick) / static_cast<double>(route.size());
    EXPECT_GE(share, shipped::CHECKPOINT_EARLIEST) << level.file << ": checkpoint in tick " << checkpointTick
                                                   << " of " << route.size();
    EXPECT_LE(share, shipped::CHECKPOINT_LATEST) << level.file << ": checkpoint in tick " << checkpointTick
                                                 << " of " << route.size();
}

std::string TestName(const ::testing::TestParamInfo<shipped::Level>& info)
{
    return shipped::LevelTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, ::testing::ValuesIn(shipped::ShippedLevels()), TestName);
INSTANTIATE_TEST_SUITE_P(Bonus, LevelReplayTest, ::testing::ValuesIn(shipped::BonusLevels()), TestName);

// The level tests play the pack's levels by the list above; a level added to pack.ini alone would
// go untested.
TEST(BonusPackTest, PackIniListsTheLevelsTheLevelTestsPlay)
{
    PackManifest manifest;
    std::vector<std::string> faults;
    ASSERT_TRUE(ReadPackManifestFile(std::string(SourceDir()) + shipped::BONUS_SOURCES + "/pack.ini", manifest, faults))
        << JoinFaults(faults);
    std::vector<std::string> tested;
    for (const shipped::Level& level : shipped::BonusLevels()) {
        tested.push_back(level.name + ".map");
    }
    EXPECT_EQ(manifest.levels, tested);
    EXPECT_EQ(manifest.id, "bonus");
}

}  // namespace
