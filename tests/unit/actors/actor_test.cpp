// The actor base apart from physics: animation stepping, box tests, contact, reset and drawing.
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>

#include "actors/actor.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/tiny_level.h"
#include "support/tiny_sprites.h"

namespace {

// Stands in for a concrete actor whose reaction to a hit is only to record it. lastCode means
// something only once hits is above 0.
class CountingActor : public Actor {
public:
    int hits = 0;
    std::int32_t lastCode = -1;
    void OnHit(std::int32_t code) override
    {
        ++hits;
        lastCode = code;
    }
};

class ActorBase : public ::testing::Test {
protected:
    // Runs before each test, so a single test picked by a filter also finds Allegro started.
    void SetUp() override { StartHeadlessAllegro(); }
};

TEST_F(ActorBase, SetAnimationRefusesBadIndicesAndKeepsARunningAnimation)
{
    CountingActor actor;
    // The fields are first frame, last frame, frame delay and loop: frames 18 to 25, delay 3,
    // starting again after 25.
    actor.animations[ANIM_WALK] = {18, 25, 3, true};
    // Both indices lie outside the animation table. A refused call must change nothing, so the
    // actor stays on ANIM_STAND.
    EXPECT_FALSE(actor.SetAnimation(5));
    EXPECT_FALSE(actor.SetAnimation(-1));
    EXPECT_EQ(actor.animation, ANIM_STAND);
    EXPECT_TRUE(actor.SetAnimation(ANIM_WALK));
    EXPECT_EQ(actor.frame, 18);
    // Puts the animation in the middle of its run. A restart would bring back frame 18, so finding
    // 21 and 2 unchanged proves that asking for the running animation again succeeds without
    // restarting it. Otherwise a caller that asks for it every tick would never get past the first
    // frame.
    actor.frame = 21;
    actor.frameTicks = 2;
    EXPECT_TRUE(actor.SetAnimation(ANIM_WALK));
    EXPECT_EQ(actor.frame, 21);
    EXPECT_EQ(actor.frameTicks, 2);
}

// Frames seen over 40 ticks of AdvanceAnimation, starting on the first frame.
std::vector<std::int32_t> FramesOver40Ticks(bool loop)
{
    CountingActor actor;
    actor.animations[ANIM_WALK] = {18, 25, 3, loop};
    actor.SetAnimation(ANIM_WALK);
    std::vector<std::int32_t> frames;
    for (int tick = 0; tick < 40; ++tick) {
        // The step comes before the recording, so element i holds the frame after i + 1 ticks, and
        // the starting frame itself is not recorded.
        actor.AdvanceAnimation();
        frames.push_back(actor.frame);
    }
    return frames;
}

TEST_F(ActorBase, FrameDelayThreeShowsEachFrameFourTicks)
{
    const std::vector<std::int32_t> looping = FramesOver40Ticks(true);
    // Frame 18 was on screen before the first tick, so it shows 3 more; then each frame 4 ticks.
    EXPECT_EQ(looping[2], 18);
    // Each later frame f covers four elements from index 3 + 4 * (f - 19): frame 19 has 3 to 6,
    // frame 20 has 7 to 10, and frame 25 has 27 to 30. Index 31 is therefore the first one after
    // the last frame.
    EXPECT_EQ(looping[3], 19);
    EXPECT_EQ(looping[6], 19);
    EXPECT_EQ(looping[7], 20);
    EXPECT_EQ(looping[30], 25);
    EXPECT_EQ(looping[31], 18);
    const std::vector<std::int32_t> once = FramesOver40Ticks(false);
    // Without the loop flag, index 31, where the looping run is back at 18, still shows 25, and
    // the animation stays there.
    EXPECT_EQ(once[31], 25);
    EXPECT_EQ(once[39], 25);
}

struct OverlapCase {
    // Corners in the order left, top, right, bottom, not a position with a size.
    float a[4];
    float b[4];
    bool overlap;
};

// The comparisons are inclusive, so two boxes stay apart only when there is a real gap between
// them, such as the 0.5 between 10 and 10.5. The inside and around rows hold the same two boxes
// swapped, because the result must not depend on the order of the arguments.
TEST_F(ActorBase, RectsOverlapCountsSharedEdgesAndCorners)
{
    const OverlapCase cases[] = {
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true},   // shared corner
        {{0, 0, 10, 10}, {10.5f, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, true},    // shared edge
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},       // inside
        {{2, 2, 3, 3}, {0, 0, 10, 10}, true},       // around
        {{0, 0, 10, 10}, {-20, 0, -0.5f, 10}, false},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
        {{0, 0, 10, 10}, {0, -5, 10, -0.1f}, false},
        {{5, 5, 5, 5}, {0, 0, 10, 10}, true},       // a point inside
    };
    for (const OverlapCase& c : cases) {
        // Prints both boxes on failure, since the rows share one loop and the line number alone
        // would not tell which one failed.
        EXPECT_EQ(Actor::RectsOverlap(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.overlap)
            << c.a[0] << "," << c.a[1] << "," << c.a[2] << "," << c.a[3] << " vs " << c.b[0] << "," << c.b[1]
            << "," << c.b[2] << "," << c.b[3];
    }
}

TEST_F(ActorBase, PointInRectIncludesAllFourEdges)
{
    // One point on each of the four edges, then two points 0.01 outside the right and the top
    // edge.
    EXPECT_TRUE(Actor::PointInRect(0, 5, 0, 0, 10, 10));
    EXPECT_TRUE(Actor::PointInRect(10, 5, 0, 0, 10, 10));
    EXPECT_TRUE(Actor::PointInRect(5, 0, 0, 0, 10, 10));
    EXPECT_TRUE(Actor::PointInRect(5, 10, 0, 0, 10, 10));
    EXPECT_FALSE(Actor::PointInRect(10.01f, 5, 0, 0, 10, 10));
    EXPECT_FALSE(Actor::PointInRect(5, -0.01f, 0, 0, 10, 10));
}

TEST_F(ActorBase, ContainsPointIgnoresTheBoxOffsets)
{
    CountingActor actor;
    actor.x = 100;
    actor.y = 50;
    actor.width = 15;
    actor.height = 30;
    actor.boxOffsetX = 7;
    actor.boxOffsetY = 1;
    // The tested area is x 100 to 115 and y 50 to 80, edges included. With the offsets it would be
    // 107 to 122 and 51 to 81, which would turn round the first and the last result: (100, 50)
    // would fall outside and (120, 60) inside.
    EXPECT_TRUE(actor.ContainsPoint(100, 50));
    EXPECT_TRUE(actor.ContainsPoint(115, 80));
    EXPECT_FALSE(actor.ContainsPoint(120, 60));
}

TEST_F(ActorBase, ContactHurtsTheCallerOnlyForNonItems)
{
    CountingActor player;
    player.x = 100;
    player.y = 100;
    player.boxOffsetX = 7;
    player.boxOffsetY = 1;
    player.width = 15;
    player.height = 30;
    CountingActor other;
    other.width = 31;
    other.height = 31;
    // The player's box starts at x + 7: an actor ending at x + 7 still touches it.
    other.x = 107 - 31;
    other.y = 100;

    // Touching an item is reported like any other contact, but OnHit is not called, so the caller
    // can collect it without being hurt.
    other.actorType = ACTOR_ITEM;
    EXPECT_TRUE(player.CheckContact(other));
    EXPECT_EQ(player.hits, 0);

    other.actorType = ACTOR_ENEMY;
    EXPECT_TRUE(player.CheckContact(other));
    EXPECT_EQ(player.hits, 1);
    EXPECT_EQ(player.lastCode, HIT_ENEMY);
    // Contact works one way: only the actor on which CheckContact is called takes the hit.
    EXPECT_EQ(other.hits, 0);

    // The right edge moves from 107 to 106.5, half a pixel short of the player's box, so there is
    // neither contact nor a further hit.
    other.x -= 0.5f;
    EXPECT_FALSE(player.CheckContact(other));
    EXPECT_EQ(player.hits, 1);
}

TEST_F(ActorBase, ResetClearsStateButKeepsTableBoundsTypeAndWall)
{
    CountingActor actor;
    // Each field gets a value that differs from its cleared state, so that the checks after Reset
    // can tell what was kept from what was cleared.
    actor.animations[ANIM_FALL] = {27, 27, 5, true};
    actor.showOverlay = true;
    actor.maxSpeedX = 5;
    actor.maxSpeedY = 16;
    actor.actorType = ACTOR_ITEM;
    actor.hitWall = true;
    actor.active = true;
    actor.x = 3;
    actor.velocityY = 4;
    actor.map = &tileMap;
    actor.frame = 9;
    actor.width = 15;
    actor.Reset();
    EXPECT_FALSE(actor.active);
    EXPECT_FLOAT_EQ(actor.x, 0);
    EXPECT_FLOAT_EQ(actor.velocityY, 0);
    EXPECT_EQ(actor.map, nullptr);
    EXPECT_EQ(actor.frame, 0);
    EXPECT_FLOAT_EQ(actor.width, 0);
    EXPECT_EQ(actor.animations[ANIM_FALL].firstFrame, 27);
    EXPECT_TRUE(actor.showOverlay);
    EXPECT_FLOAT_EQ(actor.maxSpeedY, 16);
    EXPECT_EQ(actor.actorType, ACTOR_ITEM);
    // The wall flag outlives this Reset, so code that reuses an actor has to deal with a leftover
    // wall itself.
    EXPECT_TRUE(actor.hitWall);
}

// Draws one actor at world position (100, 40) into a black memory bitmap and reads single pixels
// back. Members are destroyed in reverse order, so the actor goes before the sprites it points to.
class ActorDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        sprites = std::make_unique<TinySprites>(6);
        BuildTinyMap({"....................", "...................."});
        target = create_bitmap(320, 200);
        clear_to_color(target, makecol(0, 0, 0));
        actor.active = true;
        actor.map = &tileMap;
        actor.sprites = sprites->Datafile();
        // The overlay uses frame 4 and the body frame 2, so the colour of a pixel tells which of
        // the two was drawn there.
        actor.animations[ANIM_OVERLAY] = {4, 4, 5, true};
        actor.frame = 2;
        actor.x = 100;
        actor.y = 40;
    }

    // The bitmap is held by a raw pointer and has to be freed by hand, while the sprites are freed
    // by their unique_ptr.
    void TearDown() override { destroy_bitmap(target); }

    // Compares the red, green and blue parts rather than the raw pixel values, so other bits in a
    // pixel make no difference.
    bool HasColour(int px, int py, int colour) const
    {
        const int got = getpixel(target, px, py);
        return getr(got) == getr(colour) && getg(got) == getg(colour) && getb(got) == getb(colour);
    }

    std::unique_ptr<TinySprites> sprites;  // needs Allegro started first
    CountingActor actor;
    BITMAP* target = nullptr;
};

TEST_F(ActorDrawing, FacingRightDrawsAsStoredAtTheScreenPosition)
{
    tileMap.camera.x = 20;
    tileMap.camera.y = 10;
    actor.facingRight = true;
    ASSERT_TRUE(actor.Draw(target));
    // Left half coloured, right half the mask colour; screen position (80, 30).
    EXPECT_TRUE(HasColour(80, 30, TinySpriteColour(2)));
    // The last coloured column and row of the 32 by 32 picture: 80 + 15 and 30 + 31. Column 96
    // starts the masked half, where the black background has to show through.
    EXPECT_TRUE(HasColour(95, 61, TinySpriteColour(2)));
    EXPECT_TRUE(HasColour(96, 30, makecol(0, 0, 0)));
    EXPECT_TRUE(HasColour(79, 30, makecol(0, 0, 0)));
}

TEST_F(ActorDrawing, FacingLeftDrawsMirrored)
{
    actor.facingRight = false;
    ASSERT_TRUE(actor.Draw(target));
    // Mirroring moves the coloured half to columns 116 to 131. The camera is at (0, 0) here, so
    // world and screen positions are the same.
    EXPECT_TRUE(HasColour(100, 40, makecol(0, 0, 0)));
    EXPECT_TRUE(HasColour(116, 40, TinySpriteColour(2)));
    EXPECT_TRUE(HasColour(131, 71, TinySpriteColour(2)));
}

TEST_F(ActorDrawing, OverlayIsDrawnOnTopAndNeverMirrored)
{
    actor.facingRight = false;
    actor.showOverlay = true;
    ASSERT_TRUE(actor.Draw(target));
    // The left half is the overlay's colour although the actor faces left, so the overlay was not
    // mirrored. The mirrored body shows through the overlay's masked right half.
    EXPECT_TRUE(HasColour(100, 40, TinySpriteColour(4)));
    EXPECT_TRUE(HasColour(116, 40, TinySpriteColour(2)));
}

TEST_F(ActorDrawing, NothingIsDrawnWithoutActivityMapSpritesOrTheFrameObject)
{
    actor.active = false;
    // Only a missing map counts as a failure. An inactive actor, missing sprites and a missing
    // frame draw nothing but still return true. Each part is put back before the next is taken
    // away, so every call tests one cause.
    EXPECT_TRUE(actor.Draw(target));
    actor.active = true;
    actor.map = nullptr;
    EXPECT_FALSE(actor.Draw(target));
    actor.map = &tileMap;
    actor.sprites = nullptr;
    EXPECT_TRUE(actor.Draw(target));
    // A frame past the end of a short datafile is skipped instead of read from beyond it.
    actor.sprites = sprites->Datafile();
    actor.frame = 6;
    EXPECT_TRUE(actor.Draw(target));
    // All the calls above drew to the same bitmap, so one scan at the end covers them. A step of 7
    // cannot miss a figure whose coloured half is 16 pixels wide and 32 high.
    for (int px = 0; px < 320; px += 7) {
        for (int py = 0; py < 200; py += 7) {
            ASSERT_TRUE(HasColour(px, py, makecol(0, 0, 0))) << px << "," << py;
        }
    }
}

}  // namespace
