// Every shipped level is fit to ship: it lints clean and the automated player, using the game's
// own actors and map, finds a route from start to exit that loses no life. Across the eight
// levels every enemy kind, item kind and tile type appears.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "actors/enemy.h"
#include "actors/item.h"
#include "level_lint.h"
#include "map/tile_map.h"
#include "route_search.h"
#include "support/headless.h"
#include "support/tiny_level.h"

namespace {

constexpr int SHIPPED_LEVELS = 8;

std::string ShippedLevel(int number)
{
    char path[64];
    std::snprintf(path, sizeof(path), "data/levels/level%03d.map", number);
    return path;
}

LevelData ReadLevel(int number)
{
    LevelData level;
    std::string error;
    EXPECT_TRUE(LevelFromBytes(ReadFileBytes(ShippedLevel(number)), level, error)) << ShippedLevel(number) << error;
    return level;
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, LintsClean)
{
    for (const std::string& problem : LintLevel(ReadLevel(GetParam()))) {
        ADD_FAILURE() << ShippedLevel(GetParam()) << ": " << problem;
    }
}

TEST_P(ShippedLevelTest, AutoplayerReachesTheExitWithoutLosingALife)
{
    StartHeadlessAllegro();
    const RouteResult result = FindRoute(ShippedLevel(GetParam()));
    ASSERT_TRUE(result.success) << ShippedLevel(GetParam()) << ": " << result.failure;
    EXPECT_GE(result.health, 1);
    EXPECT_GE(result.lives, 2);
    // The route is checked by playing it once more from the start: the exit comes in its last tick.
    const RouteResult again = PlayRoute(ShippedLevel(GetParam()), result.route);
    EXPECT_TRUE(again.success) << again.failure;
    EXPECT_EQ(again.ticks, result.ticks);
    std::printf("%s: %d ticks, health %d, coins %d/%d\n", ShippedLevel(GetParam()).c_str(), result.ticks,
                result.health, result.coinsTaken, result.coinsInLevel);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, SHIPPED_LEVELS + 1));

TEST(ShippedLevelsTest, TogetherShowEveryEnemyItemAndTileType)
{
    std::array<int, ENEMY_KIND_COUNT> enemies{};
    std::array<int, ITEM_KIND_COUNT> items{};
    std::array<int, TILE_EXIT + 1> types{};
    for (int number = 1; number <= SHIPPED_LEVELS; ++number) {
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
