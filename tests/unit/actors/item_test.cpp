// Items: pictures per kind and the random coin, unknown kinds, staying put, and the pool limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "actors/item.h"
#include "platform/files/datafiles.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/tiny_level.h"
#include "support/tiny_sprites.h"

namespace {

// The item pool and itemData are global, so both are put back after each test. The sprites are
// local to a test body and already gone when TearDown runs, so the pointer to them must not stay
// behind.
class ItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ResetItemPool();
    }

    void TearDown() override
    {
        ResetItemPool();
        itemData = nullptr;
    }
};

TEST_F(ItemTest, KnownKindsShowTheirStillPictureAtEveryAnimation)
{
    TinySprites sprites(11);
    itemData = sprites.Datafile();
    ASSERT_TRUE(SpawnItem(10, 20, ITEM_HEALTH));
    ASSERT_TRUE(SpawnItem(30, 40, ITEM_EXTRA_LIFE));
    // The slot number is also the expected picture: the health item in slot 0 shows picture 0, and
    // the extra life in slot 1 shows picture 1.
    for (std::int32_t slot : {0, 1}) {
        const Item& item = items[slot];
        EXPECT_TRUE(item.active);
        EXPECT_EQ(item.actorType, ACTOR_ITEM);
        EXPECT_EQ(item.sprites, itemData);
        EXPECT_EQ(item.frame, slot);
        EXPECT_FLOAT_EQ(item.width, 31);
        EXPECT_FLOAT_EQ(item.height, 31);
        EXPECT_FLOAT_EQ(item.boxOffsetX, 0);
        // First and last frame are the same in every entry, so the picture stays still whichever
        // animation is chosen.
        for (const Animation& animation : item.animations) {
            EXPECT_EQ(animation.firstFrame, slot);
            EXPECT_EQ(animation.lastFrame, slot);
        }
    }
    EXPECT_STREQ(ItemKindName(ITEM_EXTRA_LIFE), "extra life");
    EXPECT_EQ(ItemKindName(3), nullptr);
}

TEST_F(ItemTest, EachCoinDrawsItsPictureFromTwoToTen)
{
    // A fixed seed gives the same coins on every run with the same C library.
    std::srand(7);
    std::set<std::int32_t> pictures;
    // Five full pools make it very unlikely that one of the nine pictures never turns up.
    for (int round = 0; round < 5; ++round) {
        ResetItemPool();
        for (int i = 0; i < MAX_ITEMS; ++i) {
            SpawnItem(0, 0, ITEM_COIN);
        }
        for (const Item& coin : items) {
            ASSERT_GE(coin.frame, 2);
            ASSERT_LE(coin.frame, 10);
            // The drawn picture is also stored in the animation table, or the coin would change
            // its look as soon as it was animated.
            EXPECT_EQ(coin.animations[ANIM_FALL].firstFrame, coin.frame);
            pictures.insert(coin.frame);
        }
    }
    EXPECT_EQ(pictures.size(), 9u);
}

TEST_F(ItemTest, UnknownKindTakesASlotWithNoPictureOrSize)
{
    TinySprites sprites(11);
    itemData = sprites.Datafile();
    for (std::int32_t kind : {3, -2}) {
        ResetItemPool();
        // Unlike SpawnEnemy, this returns true for an unknown kind.
        EXPECT_TRUE(SpawnItem(50, 60, kind));
        EXPECT_TRUE(items[0].active);
        EXPECT_EQ(items[0].kind, kind);
        EXPECT_EQ(items[0].sprites, nullptr);
        EXPECT_FLOAT_EQ(items[0].width, 0);
        // With no width or height, the item covers just the point (50, 60).
        EXPECT_TRUE(items[0].ContainsPoint(50, 60));
        EXPECT_FALSE(items[0].ContainsPoint(50.5f, 60));
    }
}

TEST_F(ItemTest, AnItemInTheAirStaysThere)
{
    BuildTinyMap({"....", "....", "....", "####"});
    SpawnItem(40, 10, ITEM_COIN);
    // The floor is far below at y 96, so any gravity would show within 60 ticks.
    for (int tick = 0; tick < 60; ++tick) {
        items[0].Update();
    }
    EXPECT_FLOAT_EQ(items[0].x, 40);
    EXPECT_FLOAT_EQ(items[0].y, 10);
}

TEST_F(ItemTest, AnItemReachingIntoAFloorIsLiftedOntoIt)
{
    BuildTinyMap({"....", "....", "....", "^^^^"});
    SpawnItem(40, 80, ITEM_HEALTH);
    items[0].Update();
    // The item at y 80 reaches into the row that starts at 96 and is lifted to 96 - 32 = 64. The
    // second update shows that it then rests there and is not lifted again.
    EXPECT_FLOAT_EQ(items[0].y, 64);
    items[0].Update();
    EXPECT_FLOAT_EQ(items[0].y, 64);
}

TEST_F(ItemTest, PoolLimitsAndRemoval)
{
    for (int i = 0; i < MAX_ITEMS; ++i) {
        ASSERT_TRUE(SpawnItem(static_cast<float>(i), 0, ITEM_HEALTH));
    }
    // As with enemies, a full pool reports true and places nothing.
    EXPECT_TRUE(SpawnItem(999, 0, ITEM_HEALTH));
    for (const Item& item : items) {
        EXPECT_NE(item.x, 999.0f);
    }
    EXPECT_TRUE(RemoveItem(99));
    EXPECT_FALSE(items[99].active);
    EXPECT_FALSE(RemoveItem(100));
    EXPECT_FALSE(RemoveItem(-1));
    // Slot 99 is free already, so the next item landing in slot 3 shows that the lowest free slot
    // is used.
    EXPECT_TRUE(RemoveItem(3));
    ASSERT_TRUE(SpawnItem(777, 0, ITEM_COIN));
    EXPECT_FLOAT_EQ(items[3].x, 777);
}

TEST_F(ItemTest, ResetMakesEverySlotFreeAndPictureZero)
{
    SpawnItem(1, 1, ITEM_EXTRA_LIFE);
    ResetItemPool();
    for (const Item& item : items) {
        EXPECT_FALSE(item.active);
        EXPECT_EQ(item.frame, 0);
        // Emptied slots keep their type, so contact with a reused one still does not count as a
        // hit.
        EXPECT_EQ(item.actorType, ACTOR_ITEM);
    }
}

}  // namespace
