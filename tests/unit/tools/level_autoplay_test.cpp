// Every shipped level lints clean, and across the eight levels every enemy kind, item kind and
// tile type appears; the automated player's figures of a route are counted right. (Its search
// through the shipped levels is level_search_test; their stored routes, level_replay_test.)
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "level_lint.h"
#include "level_runner.h"
#include "map/tile_map.h"
#include "play/route/route_search.h"
#include "support/shipped_levels.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using shipped::LevelFile;

LevelData ReadLevel(int number)
{
    LevelData level;
    std::string error;
    EXPECT_TRUE(LevelFromBytes(ReadFileBytes(LevelFile(number)), level, error)) << LevelFile(number) << error;
    return level;
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, LintsClean)
{
    for (const std::string& problem : LintLevel(ReadLevel(GetParam()))) {
        ADD_FAILURE() << LevelFile(GetParam()) << ": " << problem;
    }
}

// A 24x17 field: floor at row 13 with a two-cell pit of spikes at columns 10 and 11, a patch of
// spikes and a flier high above, the checkpoint at column 6 and an exit wall at column 20.
TEST(RouteFiguresTest, CountJumpsNearHazardsAndTheCheckpointTick)
{
    StartHeadlessAllegro();
    ScratchDir scratch;
    TinyLevelFile file(24, 17);
    std::vector<std::string> rows(17, std::string(24, '.'));
    rows[2].replace(3, 3, "^^^");
    for (int r = 0; r < 13; ++r) {
        rows[static_cast<std::size_t>(r)][20] = 'E';
    }
    rows[13] = std::string(24, '#');
    rows[13].replace(10, 2, "^^");
    for (int r = 14; r < 17; ++r) {
        rows[static_cast<std::size_t>(r)] = std::string(24, '#');
    }
    file.SetTypes(rows);
    file.startX = 64.0f;
    file.startY = 384.0f;
    file.checkpointX = 192.0f;
    file.checkpointY = 384.0f;
    file.AddEnemy(320.0f, 32.0f, 10, true);
    file.WriteTo("figures.map");

    // 5 pixels a tick from x 64: the figure's bare box meets the checkpoint at x 179, in tick 23;
    // the jump at x 229 clears the spikes (x 320 to 383) and lands well past them.
    std::vector<std::uint8_t> route(30, INPUT_RIGHT);
    route.push_back(INPUT_RIGHT | INPUT_JUMP);
    route.insert(route.end(), 200, INPUT_RIGHT);
    const RouteResult result = PlayRoute("figures.map", route);
    EXPECT_EQ(result.failure, "the exit is reached early, at tick " + std::to_string(result.ticks));
    EXPECT_EQ(result.health, 2);
    EXPECT_EQ(result.jumps, 1);
    EXPECT_EQ(result.checkpointTick, 23);
    // The two spiked cells are one hazard; the spikes and the flier far above are none.
    EXPECT_EQ(result.hazardsNear, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, shipped::LEVELS + 1));

TEST(ShippedLevelsTest, TogetherShowEveryEnemyItemAndTileType)
{
    std::array<int, ENEMY_KIND_COUNT> enemies{};
    std::array<int, ITEM_KIND_COUNT> items{};
    std::array<int, TILE_EXIT + 1> types{};
    for (int number = 1; number <= shipped::LEVELS; ++number) {
        const LevelFigures figures = CountFigures(ReadLevel(number));
        for (std::size_t k = 0; k < enemies.size(); ++k) {
            enemies[k] += figures.enemiesByKind[k];
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            items[k] += figures.itemsByKind[k];
        }
        for (std::size_t k = 0; k < types.size(); ++k) {
            types[k] += figures.cellsByType[k];
        }
    }
    for (std::size_t k = 0; k < enemies.size(); ++k) {
        EXPECT_GT(enemies[k], 0) << "no level has enemy kind " << k << " (" << EnemyKindName(static_cast<std::int32_t>(k)) << ")";
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        EXPECT_GT(items[k], 0) << "no level has item kind " << k;
    }
    for (std::size_t k = 0; k < types.size(); ++k) {
        EXPECT_GT(types[k], 0) << "no level has tile type " << k;
    }
}

}  // namespace
