// The actor's physics step on tiny maps: walls, floors, jumps, bounces, hurt and exit cells, falling.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/tiny_level.h"

namespace {

// Steps a single actor through Update on maps drawn as text and checks where it ends up. Most
// cases are rows of a table that PhysicsTable runs the same way: build the map, set up the actor,
// tick, compare. Tests that need other settings or look at single steps use the ActorPhysics
// fixture instead. TestActor counts hits, so that touching a hurt cell leaves a trace. The map and
// the exit flag are globals shared by all tests: the fixtures clear the flag, and each test builds
// its own map first.
class TestActor : public Actor {
public:
    int hits = 0;
    void OnHit(std::int32_t code) override
    {
        EXPECT_EQ(code, HIT_TILE);
        ++hits;
    }
};

// Rows top first; the floor of most cases is row 7 (y 224), where a standing square has y 192.
const std::vector<std::string> FLOOR = {
    "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "##########"};
// The wall reaches from the top row down to the floor, so no height lets an actor pass over or
// under it.
const std::vector<std::string> WALL_RIGHT = {
    "......#...", "......#...", "......#...", "......#...",
    "......#...", "......#...", "......#...", "##########"};
const std::vector<std::string> WALL_LEFT = {
    ".#........", ".#........", ".#........", ".#........",
    ".#........", ".#........", ".#........", "##########"};
const std::vector<std::string> EXIT_RIGHT = {
    "......E...", "......E...", "......E...", "......E...",
    "......E...", "......E...", "......E...", "##########"};
// Row 1 covers y 32 to 63, so a square starting at y 96 has 32 free pixels above it.
const std::vector<std::string> CEILING = {
    "..........", "##########", "..........", "..........",
    "..........", "..........", "..........", "##########"};
const std::vector<std::string> BOUNCE_CEILING = {
    "..........", "**********", "..........", "..........",
    "..........", "..........", "..........", "##########"};
const std::vector<std::string> HURT_CEILING = {
    "..........", "^^^^^^^^^^", "..........", "..........",
    "..........", "..........", "..........", "##########"};
const std::vector<std::string> BOUNCE_FLOOR = {
    "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "**********"};
const std::vector<std::string> HURT_FLOOR = {
    "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "^^^^^^^^^^"};
const std::vector<std::string> EXIT_FLOOR = {
    "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "EEEEEEEEEE"};
// The odd code lies in row 6, top at y 192, with an empty row below. A square that stays at y 160
// is therefore held by code 7 alone.
const std::vector<std::string> ODD_FLOOR = {
    "..........", "..........", "..........", "..........",
    "..........", "..........", "7777777777", ".........."};
// Only 96 pixels high and empty, so a falling actor soon leaves the map.
const std::vector<std::string> NO_FLOOR = {"..........", "..........", ".........."};

// The table fills these fields by position, so a new field belongs at the end with a default, or
// every row has to change.
struct PhysicsCase {
    const char* name;
    const std::vector<std::string>* map;
    std::int32_t actorType;
    float x;
    float y;
    float velocityY;
    float walk;  // velocityX set before every tick, as the walking code does
    int ticks;
    float expectX;
    float expectY;
    float expectVelocityY;
    bool expectAirborne;
    bool expectHitWall;
    bool expectExit;
    int expectHits;
    // Rows that stop before these two get the usual fall bound and gravity. The floating item
    // cases set both to 0.
    float maxSpeedY = 16.0f;
    float gravity = 0.5f;
};

// Googletest finds this by its name and argument type. Without it, a failing case would be printed
// as raw bytes.
void PrintTo(const PhysicsCase& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// Walking adds 5 a tick: WalksFreely goes from 64 to 84 in 4 ticks. Towards the right wall the
// square reaches 154 after 18 ticks, and the next step to 159 is cut to 158. The jump that rises
// 126.5 pixels ends at 192 - 126.5 = 65.5. Bounce rows expect plus or minus 12, the jump strength
// the test sets.
const PhysicsCase PHYSICS_CASES[] = {
    {"StandsOnFloor", &FLOOR, ACTOR_ENEMY, 64, 192, 1, 0, 5, 64, 192, 1, false, false, false, 0},
    {"LandsFromAFall", &FLOOR, ACTOR_ENEMY, 64, 100, 0, 0, 30, 64, 192, 1, false, false, false, 0},
    // Right wall at column 6: the square stops 2 pixels short, x = 6 * 32 - 34.
    {"WalksIntoWallOnTheRight", &WALL_RIGHT, ACTOR_ENEMY, 64, 192, 1, 5, 30, 158, 192, 1, false, true, false, 0},
    // Left wall at column 1: x = 1 * 32 + 33.
    {"WalksIntoWallOnTheLeft", &WALL_LEFT, ACTOR_ENEMY, 250, 192, 1, -5, 60, 65, 192, 1, false, true, false, 0},
    {"WalksFreely", &FLOOR, ACTOR_ENEMY, 64, 192, 1, 5, 4, 84, 192, 1, false, false, false, 0},
    // From the ground a jump starts at 1 - 12 and rises 11 + 10.5 + ... + 0.5 pixels.
    {"JumpRises126AndAHalfIn22Ticks", &FLOOR, ACTOR_PLAYER, 64, 192, -11, 0, 22, 64, 65.5f, 0, true, false, false, 0},
    {"JumpComesBackDown", &FLOOR, ACTOR_PLAYER, 64, 192, -11, 0, 60, 64, 192, 1, false, false, false, 0},
    // Ceiling row 1: the bump leaves the square's top at 1 * 32 + 33.
    {"BumpsHeadOnSolid", &CEILING, ACTOR_PLAYER, 64, 96, -11, 0, 4, 64, 65, 0, true, false, false, 0},
    {"BouncesOffCeiling", &BOUNCE_CEILING, ACTOR_PLAYER, 64, 96, -11, 0, 4, 64, 65, 12, true, false, false, 0},
    {"HurtCeilingHits", &HURT_CEILING, ACTOR_PLAYER, 64, 96, -11, 0, 4, 64, 65, 0, true, false, false, 1},
    {"FallOntoBounceThrowsUp", &BOUNCE_FLOOR, ACTOR_PLAYER, 64, 192, 1, 0, 1, 64, 192, -12, false, false, false, 0},
    // A square reaching into a bounce cell with no speed is pushed down and placed on top.
    {"ZeroSpeedOnBouncePushesDown", &BOUNCE_FLOOR, ACTOR_PLAYER, 64, 200, 0, 0, 1, 64, 192, 12, false, false, false, 0},
    {"HurtFloorHitsOnLanding", &HURT_FLOOR, ACTOR_PLAYER, 64, 192, 1, 0, 1, 64, 192, 1, false, false, false, 1},
    {"PlayerWalksIntoExit", &EXIT_RIGHT, ACTOR_PLAYER, 150, 192, 1, 5, 3, 158, 192, 1, false, true, true, 0},
    {"EnemyIsBlockedByExit", &EXIT_RIGHT, ACTOR_ENEMY, 150, 192, 1, 5, 3, 158, 192, 1, false, true, false, 0},
    // An exit under the square stops vertical movement altogether; velocityY keeps its value.
    {"PlayerOnExitFloor", &EXIT_FLOOR, ACTOR_PLAYER, 64, 190, 3, 0, 2, 64, 190, 3, false, false, true, 0},
    {"EnemyOnExitFloor", &EXIT_FLOOR, ACTOR_ENEMY, 64, 190, 3, 0, 2, 64, 190, 3, false, false, false, 0},
    {"CodeAboveFourHolds", &ODD_FLOOR, ACTOR_PLAYER, 64, 160, 5, 0, 3, 64, 160, 5, false, false, false, 0},
    // With no gravity and no vertical speed an actor reaching into a floor is lifted onto it.
    {"LiftedOntoSolidCell", &FLOOR, ACTOR_ITEM, 64, 200, 0, 0, 1, 64, 192, 0, false, false, false, 0, 0.0f, 0.0f},
    {"HoldsHeightWithoutGravity", &FLOOR, ACTOR_ITEM, 64, 40, 0, 0, 20, 64, 40, 0, true, false, false, 0, 0.0f, 0.0f},
};

class PhysicsTable : public ::testing::TestWithParam<PhysicsCase> {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        // The flag is global, so without this an exit case would leave it set and fail the next
        // case that expects false.
        levelExitReached = false;
    }
};

TEST_P(PhysicsTable, EndsWhereExpected)
{
    const PhysicsCase& scenario = GetParam();
    BuildTinyMap(*scenario.map);
    TestActor actor;
    actor.active = true;
    actor.map = &tileMap;
    actor.actorType = scenario.actorType;
    actor.x = scenario.x;
    actor.y = scenario.y;
    actor.velocityY = scenario.velocityY;
    // Only rows that start upwards begin in the air. LandsFromAFall starts at speed 0 marked as
    // grounded, so Update has to find out by itself that nothing is below.
    actor.airborne = scenario.velocityY < 0.0f;
    actor.gravity = scenario.gravity;
    actor.jumpStrength = 12.0f;
    actor.maxSpeedY = scenario.maxSpeedY;
    for (int tick = 0; tick < scenario.ticks; ++tick) {
        // Update leaves velocityX at 0, as the last check confirms, so a value set once would move
        // the actor for a single tick.
        actor.velocityX = scenario.walk;
        actor.Update();
    }
    EXPECT_FLOAT_EQ(actor.x, scenario.expectX);
    EXPECT_FLOAT_EQ(actor.y, scenario.expectY);
    EXPECT_FLOAT_EQ(actor.velocityY, scenario.expectVelocityY);
    EXPECT_EQ(actor.airborne, scenario.expectAirborne);
    EXPECT_EQ(actor.hitWall, scenario.expectHitWall);
    EXPECT_EQ(levelExitReached, scenario.expectExit);
    // Hits add up over all ticks, so a case that touches a hurt cell in more than one tick would
    // count more than one.
    EXPECT_EQ(actor.hits, scenario.expectHits);
    EXPECT_FLOAT_EQ(actor.velocityX, 0.0f);
}

// The case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, PhysicsTable, ::testing::ValuesIn(PHYSICS_CASES),
                         [](const ::testing::TestParamInfo<PhysicsCase>& param) { return param.param.name; });

class ActorPhysics : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        levelExitReached = false;
    }

    // An active actor in tileMap with the player's gravity and fall bound.
    static void Place(Actor& actor, float x, float y, float velocityY)
    {
        // Only these fields are set; the type, the jump strength and the airborne flag stay as the
        // actor was constructed.
        actor.active = true;
        actor.map = &tileMap;
        actor.x = x;
        actor.y = y;
        actor.velocityY = velocityY;
        actor.gravity = 0.5f;
        actor.maxSpeedY = 16.0f;
    }
};

TEST_F(ActorPhysics, JumpMovesByTheFullVelocityBeforeTheBound)
{
    BuildTinyMap(FLOOR);
    TestActor actor;
    Place(actor, 64, 192, -20.0f);
    // Lowered after Place, which would set it back to 16.
    actor.maxSpeedY = 4.0f;
    actor.Update();
    // The full 20 pixels are moved, 192 to 172, although the bound is 4. The bound shows only in
    // the speed left for the next tick.
    EXPECT_FLOAT_EQ(actor.y, 172.0f);
    EXPECT_FLOAT_EQ(actor.velocityY, -4.0f);
}

TEST_F(ActorPhysics, FallReachesMaxSpeedAndStaysThere)
{
    BuildTinyMap(NO_FLOOR);
    TestActor actor;
    Place(actor, 0, 0, 0);
    float lastY = actor.y;
    // Gaining 0.5 a tick, the fall needs 32 ticks to reach 16. The other 68 ticks alone cover 1088
    // pixels, which is why y must end above 1000.
    for (int tick = 0; tick < 100; ++tick) {
        actor.Update();
        EXPECT_LE(actor.y - lastY, 16.0f);
        lastY = actor.y;
    }
    // Off the bottom of the map nothing stops it.
    EXPECT_FLOAT_EQ(actor.velocityY, 16.0f);
    EXPECT_TRUE(actor.airborne);
    EXPECT_GT(actor.y, 1000.0f);
}

TEST_F(ActorPhysics, FallSpeedInsideTheMoveIsCappedAt32)
{
    BuildTinyMap(NO_FLOOR);
    TestActor actor;
    Place(actor, 0, 0, 30.0f);
    // Gravity of 10 takes the speed from 30 to 40 in one tick, and the bound of 100 is out of the
    // way, so only a cap inside the move can give 32.
    actor.gravity = 10.0f;
    actor.maxSpeedY = 100.0f;
    actor.Update();
    // The move uses the speed from before gravity was added, hence 30 and not 32.
    EXPECT_FLOAT_EQ(actor.y, 30.0f);
    EXPECT_FLOAT_EQ(actor.velocityY, 32.0f);
}

TEST_F(ActorPhysics, WalksOffTheSideOfTheMapAndFalls)
{
    BuildTinyMap({"...", "...", "###"});
    TestActor actor;
    Place(actor, 64, 32, 1);
    // The map is 96 pixels wide, and 5 a tick from 64 passes its edge in the seventh tick (99).
    // The remaining ticks leave time to fall.
    for (int tick = 0; tick < 20; ++tick) {
        actor.velocityX = 5.0f;
        actor.Update();
    }
    EXPECT_GT(actor.x, 96.0f);
    EXPECT_GT(actor.y, 32.0f);
    EXPECT_TRUE(actor.airborne);
}

TEST_F(ActorPhysics, InactiveActorDoesNothing)
{
    BuildTinyMap(NO_FLOOR);
    TestActor actor;
    // Set by hand because Place would make the actor active.
    actor.map = &tileMap;
    actor.gravity = 0.5f;
    actor.velocityX = 5.0f;
    actor.velocityY = 3.0f;
    EXPECT_TRUE(actor.Update());
    EXPECT_FLOAT_EQ(actor.x, 0.0f);
    EXPECT_FLOAT_EQ(actor.y, 0.0f);
    // An active step would have cleared this, so the kept 5 shows that Update left before doing
    // any work.
    EXPECT_FLOAT_EQ(actor.velocityX, 5.0f);
}

TEST_F(ActorPhysics, AnimationFollowsMovement)
{
    BuildTinyMap(FLOOR);
    TestActor actor;
    Place(actor, 64, 192, 1);
    // One actor goes through all the states in turn, so each step starts from what the last one
    // left.
    actor.Update();
    EXPECT_EQ(actor.animation, ANIM_STAND);
    actor.movedRight = true;
    actor.Update();
    EXPECT_EQ(actor.animation, ANIM_WALK);
    // The flag lasts for one step: Update uses it to choose the walk and then clears it.
    EXPECT_FALSE(actor.movedRight);
    actor.velocityY = -11.0f;
    actor.Update();
    EXPECT_EQ(actor.animation, ANIM_RISE);
    actor.velocityY = 3.0f;
    // Far above the floor: one step of 3 puts the bottom edge at 135, well short of 224, so the
    // actor cannot land in this tick.
    actor.y = 100.0f;
    actor.Update();
    EXPECT_EQ(actor.animation, ANIM_FALL);
    // Expected false even in mid-fall, so this flag does not tell whether an actor is falling; the
    // other tests read airborne for that.
    EXPECT_FALSE(actor.inAir);
}

TEST_F(ActorPhysics, ProbesAskAtMostTwoCellsAndStartInsideForSmallNegatives)
{
    // Only the top left and bottom right cells are solid, so each answer below shows which cells
    // were looked at.
    BuildTinyMap({"#..", "...", "..#"});
    TestActor actor;
    actor.map = &tileMap;
    // No cell of this map has index 99, so a probe that failed to write its result would be
    // noticed.
    std::int32_t column = 99;
    std::int32_t row = 99;
    // -20 / 32 is 0 toward zero, so the scan starts at row 0 and finds the solid corner.
    EXPECT_EQ(actor.ProbeColumn(0, -20, 31, column), TILE_SOLID);
    EXPECT_EQ(column, 0);
    // A 32-pixel edge starting on a cell boundary covers one cell; one pixel further, two.
    EXPECT_EQ(actor.ProbeRow(32, 64, 31, row), TILE_EMPTY);
    EXPECT_EQ(row, 2);
    // Starting at 33, the edge ends at 33 + 31 = 64, the first pixel of column 2, where the solid
    // corner is.
    EXPECT_EQ(actor.ProbeRow(33, 64, 31, row), TILE_SOLID);
    EXPECT_EQ(actor.ProbeColumn(64, 33, 31, column), TILE_SOLID);
    EXPECT_EQ(actor.ProbeColumn(64, 0, 31, column), TILE_EMPTY);
}

TEST_F(ActorPhysics, HugeOrNanPositionsDoNotBreakTheStep)
{
    BuildTinyMap(FLOOR);
    // None of these fits an int32, and C++ leaves such a conversion undefined, so the step has to
    // cope before it turns a position into a cell.
    const float positions[] = {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()};
    for (float position : positions) {
        // A fresh actor each time, so one broken position does not carry over into the next round.
        TestActor actor;
        Place(actor, position, position, 0);
        actor.velocityX = 5.0f;
        // Only the return value is checked; where such an actor ends up is left open.
        EXPECT_TRUE(actor.Update());
    }
}

}  // namespace
