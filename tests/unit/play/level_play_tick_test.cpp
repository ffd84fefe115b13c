// One tick of play: waking enemies by the view, items and their sounds, the camera's following, the pitch rule.
#include "level_play_fixture.h"

using namespace play_test;

namespace {

class LevelPlayTickTest : public LevelPlayTest {};

TEST_F(LevelPlayTickTest, SleepingEnemiesWakeOnlyWhenInViewAndThenStayAwake)
{
    TinyLevelFile level = FloorLevel(100);
    // The view starts at x 0 and is 640 wide; a box sharing its right edge counts as inside.
    level.AddEnemy(640.0f, FLOOR_Y, 0, true);
    level.AddEnemy(641.0f, FLOOR_Y, 0, true);
    level.AddEnemy(1500.0f, FLOOR_Y, 0, true);
    WriteLevel(0, level);
    StartGame();
    ASSERT_EQ(tileMap.camera.x, 0);

    Tick(10);

    EXPECT_TRUE(enemies[0].awake);
    EXPECT_GT(enemies[0].x, 640.0f);
    EXPECT_FALSE(enemies[1].awake);
    EXPECT_EQ(enemies[1].x, 641.0f);
    EXPECT_FALSE(enemies[2].awake);
    EXPECT_EQ(enemies[2].x, 1500.0f);

    // The view reaches the far one for a single tick, then goes back.
    tileMap.camera.SetPosition(1200, 0);
    Tick();
    ASSERT_TRUE(enemies[2].awake);
    tileMap.camera.SetPosition(0, 0);
    float before = enemies[2].x;
    Tick(4);
    EXPECT_TRUE(enemies[2].awake);
    EXPECT_EQ(enemies[2].x, before + 4 * 2.5f);
}

TEST_F(LevelPlayTickTest, SeveralItemsTakenInOneTickEachPlayTheirOwnSound)
{
    TinyLevelFile level = FloorLevel();
    level.AddItem(START_X, FLOOR_Y, ITEM_HEALTH);
    level.AddItem(START_X, FLOOR_Y, ITEM_EXTRA_LIFE);
    level.AddItem(START_X, FLOOR_Y, ITEM_COIN);
    // A kind only a hand-made file holds: a point inside the player's box, taken silently.
    level.AddItem(START_X + 10.0f, FLOOR_Y + 10.0f, 7);
    level.AddItem(START_X + 200.0f, FLOOR_Y, ITEM_COIN);
    WriteLevel(0, level);
    StartGame();

    Tick();

    EXPECT_EQ(events, (std::vector<std::string>{"sound 6", "sound 7", "sound 5"}));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(items[slot].active) << "slot " << slot;
    }
    EXPECT_TRUE(items[4].active);
    EXPECT_EQ(player.score, 1000 + 1000 + 100);
    EXPECT_EQ(player.health, 2);
    EXPECT_EQ(player.lives, 3);
}

TEST_F(LevelPlayTickTest, TheHurtSoundPlaysOnceForAHitAndItsInvulnerability)
{
    TinyLevelFile level = FloorLevel();
    level.AddEnemy(START_X, FLOOR_Y, 3, false);
    level.AddEnemy(START_X, FLOOR_Y, 3, false);
    WriteLevel(0, level);
    StartGame();

    // Both jumpers touch the player in the first tick and keep touching it.
    Tick(20);

    EXPECT_EQ(Count("sound 9"), 1);
    EXPECT_EQ(player.health, 1);
    EXPECT_TRUE(player.hurtSoundPlayed);
}

struct FollowCase {
    const char* name;
    std::int32_t cameraX;
    std::int32_t cameraY;
    std::int32_t expectedX;
    std::int32_t expectedY;
};

TEST_F(LevelPlayTickTest, TheViewFollowsThePlayerByItsThresholds)
{
    // A tall level with a floor at row 50; the player stands at (1000, 1568) with vertical speed 1.
    TinyLevelFile level(100, 60);
    for (std::int32_t column = 0; column < 100; ++column) {
        level.SetCell(TYPE_LAYER, column, 50, TILE_SOLID);
    }
    level.startX = 1000.0f;
    level.startY = 49.0f * TILE_SIZE;
    WriteLevel(0, level);
    StartGame();
    Tick(3);
    ASSERT_EQ(player.velocityY, 1.0f);

    const FollowCase cases[] = {
        {"figure 320 right and 340 down: still", 680, 1228, 680, 1228},
        {"more than 350 right: 5 right", 640, 1228, 645, 1228},
        {"exactly 350 right: still", 650, 1228, 650, 1228},
        {"less than 250 right: 5 left", 760, 1228, 755, 1228},
        {"more than 360 down: 1 down", 680, 1200, 680, 1201},
        {"less than 150 down while standing: still", 680, 1430, 680, 1430},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        tileMap.camera.x = c.cameraX;
        tileMap.camera.y = c.cameraY;
        Tick();
        EXPECT_EQ(tileMap.camera.x, c.expectedX);
        EXPECT_EQ(tileMap.camera.y, c.expectedY);
        EXPECT_EQ(player.x, 1000.0f);
    }
}

TEST_F(LevelPlayTickTest, SoundsArePitchedWithinTheirRangeTheJumpNarrower)
{
    for (int i = 0; i < 500; ++i) {
        PlayGameSound(SFX_COIN);
    }
    auto coin = std::minmax_element(frequencies.begin(), frequencies.end());
    EXPECT_GE(*coin.first, 900);
    EXPECT_LE(*coin.second, 1099);
    EXPECT_LT(*coin.first, 950);
    EXPECT_GT(*coin.second, 1050);

    frequencies.clear();
    for (int i = 0; i < 500; ++i) {
        PlayGameSound(SFX_JUMP);
    }
    auto jump = std::minmax_element(frequencies.begin(), frequencies.end());
    EXPECT_GE(*jump.first, 950);
    EXPECT_LE(*jump.second, 1049);
}

TEST_F(LevelPlayTickTest, JumpingPlaysTheJumpSound)
{
    WriteLevel(0, FloorLevel());
    StartGame();
    Tick(3);
    HoldCommand(JUMP);
    Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"sound 10"}));
    EXPECT_TRUE(player.airborne);
}

TEST_F(LevelPlayTickTest, TheLibrarysSoundAndMusicCallsAreSafeWithoutASoundDriver)
{
    // Headless: no timer, no install_sound; the game's own calls must not crash.
    gameEffects = LIBRARY_EFFECTS;
    interfaceData = load_datafile("data//misc//interface.dat");
    ASSERT_NE(interfaceData, nullptr);
    PlayGameSound(SFX_COIN);
    PlayGameSound(SFX_JUMP);
    gameEffects.playMusic(0);
    gameEffects.stopMusic();
    // An index past the end of the datafile plays nothing.
    gameEffects.playSound(400, 1000);
    SUCCEED();
}

}  // namespace
