// Enemies: the kind table as spawned, each behaviour on a fitting tiny map, and the pool limits.
#include <gtest/gtest.h>

#include "actors/enemy.h"
#include "platform/files/datafiles.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/tiny_level.h"
#include "support/tiny_sprites.h"

namespace {

// The enemy pool is global, so it is emptied before and after each test. Awake relies on this:
// only in an empty pool does the new enemy land in slot 0.
class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ResetEnemyPool();
    }

    void TearDown() override { ResetEnemyPool(); }

    // The enemy in slot 0, awake, spawned standing on a floor.
    Enemy& Awake(float x, float y, std::int32_t kind, bool facingRight)
    {
        // An ASSERT macro cannot be used here, because it needs a function that returns void.
        EXPECT_TRUE(SpawnEnemy(x, y, kind, facingRight));
        Enemy& enemy = enemies[0];
        // A spawned enemy starts asleep, and Update does nothing for it until this flag is set.
        enemy.awake = true;
        return enemy;
    }
};

TEST_F(EnemyTest, SpawnSetsUpEachBehaviourFromTheKindTable)
{
    // Every kind has its own constants: a row per kind, so that no kind can drift unnoticed.
    struct Case {
        std::int32_t kind;
        const char* name;
        std::int32_t behaviour;
        // Points to the global variable, not to the datafile, because the table below is filled
        // before the globals are set. The check reads through it later, when they hold the test's
        // sprites.
        DATAFILE** sprites;
        float acceleration;
        float maxSpeedX;
        float jumpStrength;
        float maxSpeedY;
        float gravity;
    };
    const Case cases[] = {
        {0, "run slow", AI_RUN, &redEnemyData, 2.5f, 2.5f, 12, 6, 0.5f},
        {1, "run med", AI_RUN, &redEnemyData, 5, 5, 12, 6, 0.5f},
        {2, "run fast", AI_RUN, &redEnemyData, 7.5f, 7.5f, 12, 6, 0.5f},
        {3, "jump low", AI_JUMP, &greenEnemyData, 0, 0, 6, 4, 0.5f},
        {4, "jump med", AI_JUMP, &greenEnemyData, 0, 0, 10, 8, 0.5f},
        {5, "jump high", AI_JUMP, &greenEnemyData, 0, 0, 12, 12, 0.5f},
        {6, "jump crazy", AI_JUMP, &greenEnemyData, 0, 0, 16, 14, 0.5f},
        {7, "runjump slow", AI_RUNJUMP, &yellowEnemyData, 2.5f, 2.5f, 10, 8, 0.5f},
        {8, "runjump med", AI_RUNJUMP, &yellowEnemyData, 5, 5, 12, 12, 0.5f},
        {9, "runjump fast", AI_RUNJUMP, &yellowEnemyData, 6, 6, 14, 13, 0.5f},
        {10, "flier slow", AI_FLIER, &redEnemyData, 2, 2, 0, 0, 0},
        {11, "flier med", AI_FLIER, &redEnemyData, 4, 4, 0, 0, 0},
        {12, "flier fast", AI_FLIER, &redEnemyData, 6, 6, 0, 0, 0},
        {13, "smartrun slow", AI_SMARTRUN, &greyEnemyData, 2.5f, 2.5f, 12, 6, 0.5f},
        {14, "smartrun med", AI_SMARTRUN, &greyEnemyData, 5, 5, 12, 6, 0.5f},
        {15, "smartrun fast", AI_SMARTRUN, &greyEnemyData, 7.5f, 7.5f, 12, 6, 0.5f},
    };
    // A kind added without a row here stops the build instead of going untested.
    static_assert(sizeof(cases) / sizeof(cases[0]) == ENEMY_KIND_COUNT);
    // Four separate sets, so a kind that takes the wrong colour of sprites is noticed.
    TinySprites red(12);
    TinySprites green(12);
    TinySprites yellow(12);
    TinySprites grey(12);
    redEnemyData = red.Datafile();
    greenEnemyData = green.Datafile();
    yellowEnemyData = yellow.Datafile();
    greyEnemyData = grey.Datafile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees slot 0 again, since each round looks for its enemy there.
        ResetEnemyPool();
        ASSERT_TRUE(SpawnEnemy(40, 50, c.kind, true));
        const Enemy& enemy = enemies[0];
        EXPECT_TRUE(enemy.active);
        EXPECT_FALSE(enemy.awake);
        EXPECT_EQ(enemy.kind, c.kind);
        EXPECT_STREQ(EnemyKindName(c.kind), c.name);
        EXPECT_EQ(enemy.behaviour, c.behaviour);
        EXPECT_EQ(enemy.sprites, *c.sprites);
        EXPECT_FLOAT_EQ(enemy.acceleration, c.acceleration);
        EXPECT_FLOAT_EQ(enemy.maxSpeedX, c.maxSpeedX);
        EXPECT_FLOAT_EQ(enemy.jumpStrength, c.jumpStrength);
        EXPECT_FLOAT_EQ(enemy.maxSpeedY, c.maxSpeedY);
        EXPECT_FLOAT_EQ(enemy.gravity, c.gravity);
        EXPECT_FLOAT_EQ(enemy.boxOffsetX, 7);
        EXPECT_FLOAT_EQ(enemy.boxOffsetY, 1);
        EXPECT_FLOAT_EQ(enemy.width, 15);
        EXPECT_FLOAT_EQ(enemy.height, 30);
        EXPECT_EQ(enemy.actorType, ACTOR_ENEMY);
        EXPECT_EQ(enemy.map, &tileMap);
        EXPECT_EQ(enemy.animations[ANIM_WALK].lastFrame, 8);
        EXPECT_EQ(enemy.animations[ANIM_FALL].firstFrame, 10);
    }
    // The globals point into sprite sets that are local to this test, so they are cleared before
    // those sets go out of scope.
    redEnemyData = greenEnemyData = yellowEnemyData = greyEnemyData = nullptr;
    // Kinds run from 0 to 15, so 16 is the first number without a name.
    EXPECT_EQ(EnemyKindName(16), nullptr);
}

TEST_F(EnemyTest, KindOutOfRangeTakesTheSlotAsAPointThatHurts)
{
    // The nearest numbers beyond each end of the table.
    for (std::int32_t kind : {16, -1}) {
        ResetEnemyPool();
        // A false result does not mean that nothing was placed: the slot is taken, and the enemy
        // is active with no sprites, speed or size.
        EXPECT_FALSE(SpawnEnemy(100, 60, kind, true));
        const Enemy& enemy = enemies[0];
        EXPECT_TRUE(enemy.active);
        EXPECT_EQ(enemy.kind, kind);
        EXPECT_EQ(enemy.sprites, nullptr);
        EXPECT_EQ(enemy.behaviour, AI_RUN);
        EXPECT_FLOAT_EQ(enemy.acceleration, 0);
        EXPECT_FLOAT_EQ(enemy.gravity, 0);
        EXPECT_FLOAT_EQ(enemy.width, 0);
        // Its box is the point (100, 60): a box covering it touches.
        Enemy probe;
        // The probe's box spans 90 to 100 and 50 to 60, so its corner just meets the point.
        // Starting at 89.5 it ends at 99.5 and misses by half a pixel.
        probe.x = 90;
        probe.y = 50;
        probe.width = 10;
        probe.height = 10;
        probe.actorType = ACTOR_PLAYER;
        EXPECT_TRUE(probe.CheckContact(enemy));
        probe.x = 89.5f;
        EXPECT_FALSE(probe.CheckContact(enemy));
    }
}

TEST_F(EnemyTest, PoolTakesTheLowestFreeSlotAndAFullPoolPlacesNothing)
{
    for (int i = 0; i < MAX_ENEMIES; ++i) {
        ASSERT_TRUE(SpawnEnemy(static_cast<float>(i), 0, 0, false));
    }
    // Spawning into a full pool still returns true, so the result says nothing about whether an
    // enemy was placed. The x of 999 marks this one, as the others have their slot number as x.
    EXPECT_TRUE(SpawnEnemy(999, 0, 1, false));
    for (const Enemy& enemy : enemies) {
        EXPECT_NE(enemy.x, 999.0f);
    }
    // Slot 99 is freed before slot 40, so the next spawn shows that the lowest free slot is taken,
    // not the one freed first.
    EXPECT_TRUE(RemoveEnemy(99));
    EXPECT_FALSE(enemies[99].active);
    EXPECT_TRUE(RemoveEnemy(40));
    EXPECT_FALSE(RemoveEnemy(100));
    EXPECT_FALSE(RemoveEnemy(-1));
    ASSERT_TRUE(SpawnEnemy(555, 0, 1, false));
    EXPECT_FLOAT_EQ(enemies[40].x, 555);
    EXPECT_FALSE(enemies[99].active);
    ResetEnemyPool();
    for (const Enemy& enemy : enemies) {
        EXPECT_FALSE(enemy.active);
    }
}

TEST_F(EnemyTest, AsleepEnemyNeitherMovesNorFalls)
{
    // There is no floor at all, so an awake enemy of this kind would walk and fall. The tick
    // counter at 0 shows that its animation stands still too.
    BuildTinyMap({"....", "....", "...."});
    ASSERT_TRUE(SpawnEnemy(32, 10, 1, true));
    for (int tick = 0; tick < 30; ++tick) {
        enemies[0].Update();
    }
    EXPECT_FLOAT_EQ(enemies[0].x, 32);
    EXPECT_FLOAT_EQ(enemies[0].y, 10);
    EXPECT_EQ(enemies[0].frameTicks, 0);
}

TEST_F(EnemyTest, RunSlowWalksToAWallAndTurnsTheTickAfter)
{
    BuildTinyMap({"#........#", "#........#", "##########"});
    Enemy& enemy = Awake(64, 32, 0, true);
    enemy.velocityY = 1;
    int ticks = 0;
    // The way from 64 to the stop at 254 takes 76 steps of 2.5, so 100 ticks are enough, and the
    // limit ends the loop if no wall is ever met.
    while (!enemy.hitWall && ticks < 100) {
        const float before = enemy.x;
        enemy.Update();
        ++ticks;
        // The tick that meets the wall may be cut short, so it is left out of the step check.
        if (!enemy.hitWall) {
            ASSERT_FLOAT_EQ(enemy.x - before, 2.5f);
        }
    }
    ASSERT_TRUE(enemy.hitWall);
    // The wall in column 9 starts at 288, and the walker stops 34 pixels before it, at 254.
    EXPECT_FLOAT_EQ(enemy.x, 9 * 32 - 34);
    EXPECT_TRUE(enemy.facingRight);
    // Meeting the wall only sets the flag, and the figure still faces right in that tick. The next
    // update turns it and already takes a full step back, from 254 to 251.5.
    enemy.Update();
    EXPECT_FALSE(enemy.movingRight);
    EXPECT_FALSE(enemy.facingRight);
    EXPECT_FLOAT_EQ(enemy.x, 9 * 32 - 34 - 2.5f);
    EXPECT_FALSE(enemy.hitWall);
    EXPECT_EQ(enemy.animation, ANIM_WALK);
}

// A 3-cell platform at columns 3 to 5 of row 3, high above nothing.
const std::vector<std::string> PLATFORM = {
    "..........", "..........", "..........", "...###....",
    "..........", "..........", "..........", ".........."};

TEST_F(EnemyTest, SmartWalkerTurnsAtThePlatformEndWhereAWalkerFallsOff)
{
    BuildTinyMap(PLATFORM);
    // The platform's top is at y 96, so a figure 32 pixels high stands on it at y 64.
    Enemy& smart = Awake(3 * 32, 2 * 32, 13, true);
    smart.velocityY = 1;
    float minX = smart.x;
    float maxX = smart.x;
    for (int tick = 0; tick < 200; ++tick) {
        smart.Update();
        minX = std::min(minX, smart.x);
        maxX = std::max(maxX, smart.x);
        // Checked in every tick, so a short drop cannot go unnoticed even if the enemy were back
        // at this height by the end.
        ASSERT_FLOAT_EQ(smart.y, 64) << "tick " << tick;
    }
    // It paces the platform from end to end (overhanging a little) without falling off.
    EXPECT_LT(minX, 3 * 32);
    EXPECT_GT(maxX, 5 * 32 - 3);
    EXPECT_LT(maxX, 6 * 32);

    ResetEnemyPool();
    // The plain walker gets the same map, start and speed, so the fall can only come from its
    // different behaviour.
    Enemy& runner = Awake(3 * 32, 2 * 32, 0, true);
    runner.velocityY = 1;
    for (int tick = 0; tick < 200; ++tick) {
        runner.Update();
    }
    EXPECT_GT(runner.y, 200);
}

TEST_F(EnemyTest, SmartWalkerStillTurnsAtWalls)
{
    // The open cells span x 32 to 127. The walker starts 7 pixels from its left stop at 33 and
    // moves 5 a tick, so it meets that wall at once. Its right stop is 34 pixels before the wall
    // at 128, which is 94.
    BuildTinyMap({"#...#", "#...#", "#####"});
    Enemy& smart = Awake(40, 32, 14, false);
    smart.velocityY = 1;
    for (int tick = 0; tick < 12; ++tick) {
        smart.Update();
    }
    EXPECT_GE(smart.x, 33);
    EXPECT_LE(smart.x, 4 * 32 - 34);
}

TEST_F(EnemyTest, JumpLowRisesTwentyThreePixelsAndJumpsAgainAfterLanding)
{
    BuildTinyMap({"....", "....", "....", "....", "####"});
    Enemy& jumper = Awake(32, 96, 3, false);
    jumper.velocityY = 1;
    std::vector<float> rises;
    float lastY = jumper.y;
    int landingTick = -1;
    int secondJumpTick = -1;
    for (int tick = 0; tick < 40; ++tick) {
        jumper.Update();
        // y grows downwards, so a smaller y means that the enemy is rising.
        if (jumper.y < lastY) {
            if (landingTick >= 0 && secondJumpTick < 0) {
                secondJumpTick = tick;
            }
            // Only the first jump is measured, as later ones would add to the total.
            if (landingTick < 0) {
                rises.push_back(lastY - jumper.y);
            }
        }
        if (jumper.y == 96 && !jumper.airborne && landingTick < 0 && tick > 0) {
            landingTick = tick;
        }
        lastY = jumper.y;
    }
    ASSERT_FALSE(rises.empty());
    EXPECT_FLOAT_EQ(rises[0], 5);
    float total = 0;
    for (std::size_t i = 0; i < rises.size(); ++i) {
        total += rises[i];
        if (i > 0) {
            EXPECT_LE(rises[i], 4.0f);
        }
    }
    // The strength of 6 gives a first step of 5, which the speed limit of 4 does not cut. After
    // that the limit holds and gravity takes 0.5 a tick: 5 + 4 + 3.5 + 3 + 2.5 + 2 + 1.5 + 1 + 0.5
    // = 23.
    EXPECT_FLOAT_EQ(total, 23);
    EXPECT_FLOAT_EQ(jumper.x, 32);
    ASSERT_GE(landingTick, 0);
    // There is no pause on the ground: the next jump starts in the tick after the landing.
    EXPECT_EQ(secondJumpTick, landingTick + 1);
}

TEST_F(EnemyTest, RunJumperWalksWhileHopping)
{
    BuildTinyMap({"..........", "..........", "..........", "..........", "##########"});
    Enemy& enemy = Awake(32, 96, 7, true);
    enemy.velocityY = 1;
    float highest = enemy.y;
    for (int tick = 0; tick < 20; ++tick) {
        enemy.Update();
        highest = std::min(highest, enemy.y);
    }
    // All 20 ticks count in full, so being in the air costs no walking speed.
    EXPECT_FLOAT_EQ(enemy.x, 32 + 20 * 2.5f);
    EXPECT_LT(highest, 96 - 40);
}

TEST_F(EnemyTest, FlierHoldsItsHeightAndTurnsAtWalls)
{
    // The bottom row is open, so nothing but the missing gravity keeps the flier up.
    BuildTinyMap({"#......#", "#......#", "#......#", "........"});
    Enemy& flier = Awake(100, 40, 12, true);
    float minX = flier.x;
    for (int tick = 0; tick < 60; ++tick) {
        flier.Update();
        ASSERT_FLOAT_EQ(flier.y, 40);
        minX = std::min(minX, flier.x);
    }
    // From 100 the flier first goes right, so reaching the left stop at 33 proves that it turned
    // at the right wall. At 6 pixels a tick, 60 ticks are enough for both ways.
    EXPECT_FLOAT_EQ(minX, 33);
}

TEST_F(EnemyTest, FlierReachingIntoASolidCellIsLiftedOntoIt)
{
    BuildTinyMap({"....", "....", "####"});
    Enemy& flier = Awake(40, 50, 10, true);
    flier.Update();
    // The solid row starts at y 64, and the figure at y 50 reaches into it. One update puts it on
    // top, at 64 - 32 = 32.
    EXPECT_FLOAT_EQ(flier.y, 32);
    EXPECT_FLOAT_EQ(flier.velocityY, 0);
}

TEST_F(EnemyTest, AReusedSlotDoesNotInheritTheLastWall)
{
    BuildTinyMap({"#........#", "#........#", "##########"});
    // 270 is already past the 254 where a walker stops before this wall, so the first update sets
    // the flag.
    Enemy& first = Awake(270, 32, 0, true);
    first.velocityY = 1;
    first.Update();
    ASSERT_TRUE(first.hitWall);
    ResetEnemyPool();
    // Both references name slot 0. With the old flag still set, the second enemy would turn and
    // walk left instead of going from 100 to 102.5.
    Enemy& second = Awake(100, 32, 0, true);
    second.velocityY = 1;
    second.Update();
    EXPECT_FLOAT_EQ(second.x, 102.5f);
    EXPECT_TRUE(second.facingRight);
}

}  // namespace
