// The player: its command, jumps, hits and invulnerability, collecting items, game set-up and revival.
#include <gtest/gtest.h>

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "support/held_command.h"
#include "support/headless.h"
#include "support/tiny_level.h"

namespace {

// Floor at row 7: a standing figure has y 192.
const std::vector<std::string> FLOOR = {
    "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "##########"};
// Its surface is at the same height as that of FLOOR, so the position from SetUp also stands on
// it.
const std::vector<std::string> HURT_FLOOR = {
    "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "^^^^^^^^^^"};

// The player is one global object, so SetUp prepares it anew and stands it on the floor: row 7
// starts at y 224, less 32 for the figure. Input is cleared on both sides of a test so that no key
// stays held.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
        BuildTinyMap(FLOOR);
        player.PrepareForGame();
        player.x = 64;
        player.y = 192;
        player.velocityY = 1;
    }

    void TearDown() override { ClearInput(); }

    // One tick as level play runs it: the command, then the update.
    bool Tick()
    {
        // The command has to come before the update, so that a jump or a step already shows in the
        // tick in which it was given.
        const bool jumped = player.ReadInput(input);
        player.Update();
        return jumped;
    }

    // Keeps its value between ticks, so a key counts as held until the test changes it.
    PlayInput input;
};

TEST_F(PlayerTest, PrepareForGameSetsMovementHealthAndLives)
{
    // Gives the score a value that the second set-up has to clear.
    player.score = 500;
    player.PrepareForGame();
    EXPECT_TRUE(player.active);
    EXPECT_EQ(player.map, &tileMap);
    EXPECT_EQ(player.actorType, ACTOR_PLAYER);
    EXPECT_EQ(player.health, 2);
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(player.score, 0);
    EXPECT_FLOAT_EQ(player.acceleration, 5.0f);
    EXPECT_FLOAT_EQ(player.jumpStrength, 12.0f);
    EXPECT_FLOAT_EQ(player.gravity, 0.5f);
    EXPECT_FLOAT_EQ(player.maxSpeedY, 16.0f);
    EXPECT_FLOAT_EQ(player.boxOffsetX, 7.0f);
    EXPECT_FLOAT_EQ(player.height, 30.0f);
    EXPECT_EQ(player.animations[ANIM_WALK].firstFrame, 18);
    EXPECT_EQ(player.animations[ANIM_WALK].lastFrame, 25);
    EXPECT_EQ(player.animations[ANIM_WALK].frameDelay, 3);
    EXPECT_EQ(player.animations[ANIM_OVERLAY].firstFrame, 28);
}

struct KeyCase {
    const char* name;
    bool left;
    bool right;
    float expectDx;
    bool expectFacingRight;
};

TEST_F(PlayerTest, ArrowKeysWalkFivePixelsATickAndLeftWins)
{
    const KeyCase cases[] = {
        {"none", false, false, 0.0f, true},
        {"left", true, false, -5.0f, false},
        {"right", false, true, 5.0f, true},
        {"both", true, true, -5.0f, false},
    };
    for (const KeyCase& c : cases) {
        // Each case starts in the open, facing right, so a turn can only come from the key. The
        // step of exactly +5 right after a step to the left shows that no speed is carried over.
        player.x = 128;
        player.facingRight = true;
        input.left = c.left;
        input.right = c.right;
        EXPECT_FALSE(Tick()) << c.name;
        EXPECT_FLOAT_EQ(player.x - 128, c.expectDx) << c.name;
        EXPECT_EQ(player.facingRight, c.expectFacingRight) << c.name;
        EXPECT_EQ(player.animation, c.expectDx != 0.0f ? ANIM_WALK : ANIM_STAND) << c.name;
    }
}

TEST_F(PlayerTest, JumpRises126AndAHalfPixelsIn22TicksThenFalls)
{
    input = JUMP;
    EXPECT_TRUE(Tick());
    // The key is let go after one tick, so the height reached does not depend on holding it.
    input = NO_INPUT;
    EXPECT_FLOAT_EQ(player.y, 192 - 11);
    // Starts at 1 because the tick that began the jump is the first of the 22. The strength of 12
    // gives a step of 11, and each later step is 0.5 shorter: 11 + 10.5 + ... + 0.5 = 126.5.
    for (int tick = 1; tick < 22; ++tick) {
        Tick();
    }
    EXPECT_FLOAT_EQ(player.y, 192 - 126.5f);
    EXPECT_EQ(player.animation, ANIM_RISE);
    // One tick passes at the top without movement before the fall begins.
    Tick();
    EXPECT_FLOAT_EQ(player.y, 192 - 126.5f);
    Tick();
    EXPECT_GT(player.y, 192 - 126.5f);
    EXPECT_EQ(player.animation, ANIM_FALL);
}

TEST_F(PlayerTest, NoJumpWhileAirborneAndAHeldSpaceJumpsAgainAfterLanding)
{
    input = JUMP;
    int jumps = 0;
    // One jump and its landing take 22 + 1 + 23 = 46 ticks, so the 47th is the first in which the
    // held key can jump again.
    for (int tick = 0; tick < 47; ++tick) {
        jumps += Tick() ? 1 : 0;
    }
    // Up 22 ticks, 1 at the top, down 23 (126.5 pixels take 22 ticks and a landing), then again.
    EXPECT_EQ(jumps, 2);
    player.airborne = true;
    EXPECT_FALSE(player.ReadInput(input));
}

TEST_F(PlayerTest, HitsCostHealthThenALifeWithNinetyTicksOfInvulnerability)
{
    player.OnHit(HIT_ENEMY);
    EXPECT_EQ(player.health, 1);
    EXPECT_EQ(player.invulnerableTicks, 90);
    EXPECT_TRUE(player.showOverlay);
    // A second enemy in the same tick costs nothing.
    player.OnHit(HIT_ENEMY);
    EXPECT_EQ(player.health, 1);
    // Each update takes one off the counter, so 90 of them bring it to exactly 0 and the next hit
    // counts again.
    for (int tick = 0; tick < 90; ++tick) {
        player.Update();
    }
    EXPECT_EQ(player.invulnerableTicks, 0);
    EXPECT_TRUE(player.showOverlay);  // cleared by the first update that starts at 0
    player.OnHit(HIT_TILE);
    EXPECT_EQ(player.health, 0);
    EXPECT_FALSE(player.active);
    EXPECT_EQ(player.lives, 1);
    // With health at 0 every further hit in the tick costs another life.
    player.OnHit(HIT_ENEMY);
    EXPECT_EQ(player.lives, 0);
    player.OnHit(7);
    EXPECT_EQ(player.lives, -1);
}

TEST_F(PlayerTest, UnknownHitCodeDoesNotHurt)
{
    player.OnHit(5);
    EXPECT_EQ(player.health, 2);
    EXPECT_EQ(player.invulnerableTicks, 0);
    EXPECT_TRUE(player.active);
}

TEST_F(PlayerTest, OverlayAndHurtSoundFlagClearOnceInvulnerabilityIsOver)
{
    player.OnHit(HIT_ENEMY);
    player.hurtSoundPlayed = true;
    // Both flags must last through all 90 updates, including the one that brings the counter to 0.
    // The update after that clears them.
    for (int tick = 0; tick < 90; ++tick) {
        player.Update();
        ASSERT_TRUE(player.showOverlay);
        ASSERT_TRUE(player.hurtSoundPlayed);
    }
    player.Update();
    EXPECT_FALSE(player.showOverlay);
    EXPECT_FALSE(player.hurtSoundPlayed);
}

// Ticks, counted from 1, in which health dropped while the given contact held for `ticks` ticks.
std::vector<int> HealthLossTicks(int ticks, bool enemyContact)
{
    std::vector<int> losses;
    // Ends early when the player dies, so a list may stop well before the given number of ticks.
    for (int tick = 1; tick <= ticks && player.active; ++tick) {
        const std::int32_t before = player.health;
        player.ReadInput(NO_INPUT);
        // The countdown runs before the contact check. A hit in tick 1 sets 90, the updates of
        // ticks 2 to 91 bring it to 0, and the contact in tick 91 hurts again.
        player.Update();
        if (enemyContact) {
            player.CheckContact(enemies[0]);
        }
        if (player.health < before) {
            losses.push_back(tick);
        }
    }
    return losses;
}

TEST_F(PlayerTest, AnEnemyStayingInContactHurtsEveryNinetyTicks)
{
    ResetEnemyPool();
    SpawnEnemy(64, 192, 0, true);  // asleep: it stays on the player
    // One more than the usual 2, so that the player lives long enough for a third loss in tick
    // 181.
    player.health = 3;
    const std::vector<int> losses = HealthLossTicks(200, true);
    EXPECT_EQ(losses, (std::vector<int>{1, 91, 181}));
    ResetEnemyPool();
}

TEST_F(PlayerTest, AHurtFloorHurtsOnLandingAndEveryNinetyTicks)
{
    BuildTinyMap(HURT_FLOOR);
    const std::vector<int> losses = HealthLossTicks(200, false);
    // Two losses use up the health of 2, so the player dies in tick 91 and the list ends there.
    // The hurt comes from within Update, as no enemy is checked here.
    EXPECT_EQ(losses, (std::vector<int>{1, 91}));
    EXPECT_FALSE(player.active);
    EXPECT_EQ(player.lives, 1);
}

TEST_F(PlayerTest, CollectTable)
{
    struct Case {
        std::int32_t kind;
        std::int32_t health;
        std::int32_t lives;
        std::int32_t expectHealth;
        std::int32_t expectLives;
        std::int32_t expectPoints;
    };
    // An item that cannot help pays more points instead: health at the full 2 gives 1000 rather
    // than 400, and a life at the limit of 10 gives 5000 rather than 1000. Unknown kinds change
    // nothing.
    const Case cases[] = {
        {ITEM_HEALTH, 2, 2, 2, 2, 1000},
        {ITEM_HEALTH, 1, 2, 2, 2, 400},
        {ITEM_EXTRA_LIFE, 2, 10, 2, 10, 5000},
        {ITEM_EXTRA_LIFE, 2, 9, 2, 10, 1000},
        {ITEM_COIN, 1, 0, 1, 0, 100},
        {3, 1, 1, 1, 1, 0},
        {-1, 1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        player.health = c.health;
        player.lives = c.lives;
        // Starts above 0 to show that points are added and do not replace the score.
        player.score = 50;
        player.Collect(c.kind);
        EXPECT_EQ(player.health, c.expectHealth) << "kind " << c.kind;
        EXPECT_EQ(player.lives, c.expectLives) << "kind " << c.kind;
        EXPECT_EQ(player.score, 50 + c.expectPoints) << "kind " << c.kind;
    }
}

TEST_F(PlayerTest, ReviveRestoresHealthButKeepsLivesScoreAndPosition)
{
    player.OnHit(HIT_ENEMY);
    // Ends the protection by hand, as the second hit would otherwise cost nothing. The two hits
    // take the health from 2 to 0 and the lives from 2 to 1.
    player.invulnerableTicks = 0;
    player.OnHit(HIT_ENEMY);
    ASSERT_FALSE(player.active);
    player.score = 1234;
    player.x = 300;
    player.velocityY = 9;
    player.SetAnimation(ANIM_FALL);
    player.Revive();
    EXPECT_TRUE(player.active);
    EXPECT_EQ(player.health, 2);
    EXPECT_EQ(player.lives, 1);
    EXPECT_EQ(player.score, 1234);
    // Revive does not move the player, so placing it is up to the caller, while speed and
    // animation do start afresh.
    EXPECT_FLOAT_EQ(player.x, 300);
    EXPECT_FLOAT_EQ(player.velocityY, 0);
    EXPECT_EQ(player.invulnerableTicks, 0);
    EXPECT_EQ(player.animation, ANIM_STAND);
    EXPECT_EQ(player.frame, 0);
}

TEST_F(PlayerTest, OnlyThePlayerReachesTheExit)
{
    BuildTinyMap({"...E", "...E", "####"});
    // This flag is global, so it is cleared before the walk and again afterwards for the tests
    // that follow.
    levelExitReached = false;
    player.x = 32;
    player.y = 32;
    input = WALK_RIGHT;
    // The exit column starts at x 96. Ten steps of 5 take the player from 32 to 82 and the right
    // edge of its box to 82 + 22 = 104, which is far enough.
    for (int tick = 0; tick < 10 && !levelExitReached; ++tick) {
        Tick();
    }
    EXPECT_TRUE(levelExitReached);
    levelExitReached = false;
}

}  // namespace
