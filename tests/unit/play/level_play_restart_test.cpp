// How play looks after each turning point: the view raised over the placed figure, the figure at
// rest, the frame of the fatal hit held through the pause, and a fall out of the map that ends.
#include "level_play_fixture.h"

#include "platform/display/presenter.h"
#include "play/level_list.h"
#include "play/level_start.h"

using namespace play_test;

namespace {

class LevelPlayRestartTest : public LevelPlayTest {};

// A level large enough that the view is never held at an edge: a floor along row 30 and, over the
// start, an exit cell two rows up that a jump runs into.
constexpr std::int32_t WIDE = 60;
constexpr std::int32_t TALL = 40;
constexpr std::int32_t WIDE_FLOOR_ROW = 30;
constexpr float WIDE_FLOOR_Y = static_cast<float>((WIDE_FLOOR_ROW - 1) * TILE_SIZE);

TinyLevelFile WideLevel(float startX, float checkpointX, float checkpointY, bool exitOverStart)
{
    TinyLevelFile level(WIDE, TALL);
    for (std::int32_t column = 0; column < WIDE; ++column) {
        level.SetCell(TYPE_LAYER, column, WIDE_FLOOR_ROW, TILE_SOLID);
    }
    level.startX = startX;
    level.startY = WIDE_FLOOR_Y;
    level.checkpointX = checkpointX;
    level.checkpointY = checkpointY;
    if (exitOverStart) {
        level.SetCell(TYPE_LAYER, static_cast<std::int32_t>(startX) / TILE_SIZE, WIDE_FLOOR_ROW - 2, TILE_EXIT);
    }
    return level;
}

// The view shows the figure's corner at the middle of the screen across, 100 pixels below it down.
void ExpectPlacedAt(float x, float y)
{
    EXPECT_EQ(player.x, x);
    EXPECT_EQ(player.y, y);
    EXPECT_EQ(tileMap.camera.x, static_cast<std::int32_t>(x) - 320);
    EXPECT_EQ(tileMap.camera.y, static_cast<std::int32_t>(y) - 240 - 100);
    EXPECT_EQ(player.velocityX, 0.0f);
    EXPECT_EQ(player.velocityY, 0.0f);
}

// The figure's health runs out, as under an enemy's last blow.
void FatalHit()
{
    player.health = 1;
    player.invulnerableTicks = 0;
    player.OnHit(HIT_ENEMY);
    ASSERT_FALSE(player.active);
}

TEST_F(LevelPlayRestartTest, EveryStartPlacesTheFigureAtRestUnderTheRaisedView)
{
    WriteLevel(0, WideLevel(900.0f, 1200.0f, 800.0f, true));
    WriteLevel(1, WideLevel(700.0f, 1300.0f, 640.0f, false));
    {
        SCOPED_TRACE("a new game");
        StartGame();
        ExpectPlacedAt(900.0f, WIDE_FLOOR_Y);
    }
    {
        SCOPED_TRACE("the next level, reached in mid-jump");
        player.velocityX = 5.0f;
        player.velocityY = -12.0f;
        Tick();
        ASSERT_EQ(levelIndex, 1);
        ExpectPlacedAt(700.0f, WIDE_FLOOR_Y);
        float highest = player.y;
        for (int i = 0; i < 40; ++i) {
            Tick();
            highest = std::min(highest, player.y);
        }
        EXPECT_EQ(highest, WIDE_FLOOR_Y) << "the figure never rose by itself";
    }
    {
        SCOPED_TRACE("a lost life before the checkpoint");
        FatalHit();
        Tick();
        ExpectPlacedAt(700.0f, WIDE_FLOOR_Y);
    }
    {
        SCOPED_TRACE("a lost life past the checkpoint");
        tileMap.checkpointReached = true;
        FatalHit();
        Tick();
        ExpectPlacedAt(1300.0f, 640.0f);
    }
    {
        SCOPED_TRACE("a continue after the last life");
        tileMap.checkpointReached = true;
        player.lives = 0;
        player.velocityX = -5.0f;
        player.velocityY = 9.0f;
        FatalHit();
        Tick();
        ASSERT_EQ(levelIndex, 0);
        ExpectPlacedAt(900.0f, WIDE_FLOOR_Y);
    }
}

// A start whose view the camera refuses (it lies at or past the map's limits) keeps the view the
// last map had, which can leave the figure out of sight: then, and only then, the view goes on it.
TEST_F(LevelPlayRestartTest, ALevelStartsWithTheFigureInView)
{
    // 30 by 20 cells: the view's limits are (320, 160); the start at its bottom-right corner asks
    // for (576, 204), which is refused.
    TinyLevelFile small(30, 20);
    small.startX = 28.0f * TILE_SIZE;
    small.startY = 17.0f * TILE_SIZE;
    WriteLevel(0, WideLevel(900.0f, 1200.0f, 800.0f, false));
    WriteLevel(1, small);
    const struct {
        const char* what;
        std::int32_t oldX;
        std::int32_t oldY;
        std::int32_t x;
        std::int32_t y;
    } cases[] = {
        {"the last view far off this map", 1200, 700, 320, 160},
        {"the last view showing the figure's feet at its top edge", 300, 150 + 430, 320, 160},
        {"the last view still showing the figure whole", 300, 150, 300, 150},
        {"the last view at the limits", 320, 160, 320, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        ExpectPlacedAt(900.0f, WIDE_FLOOR_Y);
        ASSERT_TRUE(tileMap.camera.SetPosition(c.oldX, c.oldY));
        JumpToLevel(1);
        EXPECT_EQ(tileMap.camera.x, c.x);
        EXPECT_EQ(tileMap.camera.y, c.y);
        EXPECT_GE(player.x, tileMap.camera.x);
        EXPECT_LE(player.y + player.height, tileMap.camera.y + SCREEN_H);
        DoGameExit();
    }
}

// Whether the frame shows HUD heart number `slot` (0 first).
bool ShowsHeart(BITMAP* frame, int slot)
{
    BITMAP* heart = SpriteBitmap(interfaceData, IFACE_HEART);
    if (heart == nullptr) {
        ADD_FAILURE() << "no heart picture: the interface datafile was not loaded";
        return false;
    }
    const int left = 18 + 32 * slot;
    const int top = 10;
    for (int y = 0; y < heart->h; ++y) {
        for (int x = 0; x < heart->w; ++x) {
            const int colour = getpixel(heart, x, y);
            if (colour != bitmap_mask_color(heart) && getpixel(frame, left + x, top + y) != colour) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(LevelPlayRestartTest, TheFrameOfTheFatalHitStaysUpThroughThePauseOrTheFade)
{
    TinyLevelFile level = FloorLevel();
    level.AddEnemy(START_X + 64.0f, FLOOR_Y, 3, false);  // "jump low": hops on the spot
    WriteLevel(0, level);
    for (std::int32_t livesLeft : {2, 0}) {
        SCOPED_TRACE(livesLeft);
        StartGame();
        player.lives = livesLeft;
        player.health = 1;
        clear_bitmap(backBuffer);
        DoGameGraphics(backBuffer);
        ASSERT_TRUE(ShowsHeart(backBuffer, 0)) << "the last heart is up before the hit";
        HoldCommand(WALK_RIGHT);

        ASSERT_TRUE(TickUntil("showFrame", 40));
        HoldCommand(NO_INPUT);

        // Shown first, before the pause of a lost life or the fade of a lost game.
        const int shown = Find("showFrame");
        ASSERT_GE(shown, 0);
        const int pauseOrFade = livesLeft > 0 ? Find("rest 1500") : Find("fadeOut 14");
        EXPECT_GT(pauseOrFade, shown);
        EXPECT_EQ(Count("showFrame"), 1);
        ASSERT_NE(ShownFrame(), nullptr);
        EXPECT_FALSE(ShowsHeart(ShownFrame()->bitmap, 0)) << "the heart that was lost is gone";
        DoGameExit();
    }
}

TEST_F(LevelPlayRestartTest, AFallAScreenBelowTheMapCostsALifeAsRunningOutOfHealthDoes)
{
    // A pit under the start: columns 3 to 6 of the floor are missing.
    TinyLevelFile level = FloorLevel(30, 4.0f * TILE_SIZE);
    for (std::int32_t column = 3; column <= 6; ++column) {
        level.SetCell(TYPE_LAYER, column, FLOOR_ROW, TILE_EMPTY);
    }
    WriteLevel(0, level);
    const float fallOutY = 20.0f * TILE_SIZE + 480.0f;
    static float yWhenShown = 0.0f;
    for (std::int32_t livesLeft : {2, 0}) {
        SCOPED_TRACE(livesLeft);
        StartGame();
        gameEffects.showFrame = [](BITMAP*) {
            yWhenShown = player.y;
            Note("showFrame");
        };
        player.lives = livesLeft;
        float lastY = player.y;
        int ticks = 0;
        while (Find("showFrame") < 0 && ticks < 200) {
            lastY = player.y;
            Tick();
            ++ticks;
        }
        ASSERT_GE(Find("showFrame"), 0) << "the figure was still falling after " << ticks << " ticks";
        EXPECT_LT(lastY, fallOutY) << "no life is lost while the figure is less than a screen below";
        EXPECT_GE(yWhenShown, fallOutY);
        EXPECT_EQ(player.lives, livesLeft > 0 ? livesLeft - 1 : 2);
        EXPECT_EQ(player.health, 2);
        EXPECT_TRUE(player.active);
        if (livesLeft > 0) {
            EXPECT_GE(Find("rest 1500"), 0);
            EXPECT_EQ(player.x, 4.0f * TILE_SIZE) << "back at the start";
            EXPECT_EQ(player.y, FLOOR_Y);
        } else {
            EXPECT_EQ(Count("highScores 0 1"), 1);
            EXPECT_EQ(Count("continuePrompt"), 1);
        }
        gameEffects = RECORDING_EFFECTS;
        DoGameExit();
        events.clear();
    }
}

TEST_F(LevelPlayRestartTest, AFigureStandingOnTheLowestRowPlaysOnAsBefore)
{
    // The floor is the map's last row: the figure stands there, never below the map.
    TinyLevelFile level(30, FLOOR_ROW + 1);
    for (std::int32_t column = 0; column < 30; ++column) {
        level.SetCell(TYPE_LAYER, column, FLOOR_ROW, TILE_SOLID);
    }
    level.startX = START_X;
    level.startY = FLOOR_Y;
    WriteLevel(0, level);
    StartGame();
    Tick(120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(player.y, FLOOR_Y);
}

}  // namespace

namespace {

// Every restart reads its level again; when it is gone, the run ends as a failed level change
// does: the log line, the message, and a tick that fails.
TEST_F(LevelPlayRestartTest, ARestartWhoseLevelIsGoneEndsTheRun)
{
    struct Case {
        const char* what;
        std::int32_t livesLeft;
        bool goOn;
    };
    const Case cases[] = {
        {"a lost life", 2, true},
        {"game over, continued", 0, true},
        {"game over, not continued", 0, false},
    };
    const std::string message = std::string("message Couldn't load the level file '") + levelFiles[0] + "'!";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevel(0, FloorLevel());
        StartGame();
        continueAnswer = c.goOn;
        player.lives = c.livesLeft;
        FatalHit();
        std::filesystem::remove(levelFiles[0]);
        bool failed = false;
        for (int tick = 0; tick < 5 && !failed; ++tick) {
            failed = !DoGameLogic();
        }
        EXPECT_TRUE(failed) << "play went on in an empty map";
        EXPECT_EQ(Count(message), 1);
        DoGameExit();
        events.clear();
    }
}

// A player's own copy of a level that cannot be read gives way to the shipped level, with one
// message naming it however often the level restarts.
TEST_F(LevelPlayRestartTest, ADamagedLevelOfThePlayersOwnIsPassedOverForTheShippedOne)
{
    WriteLevel(0, FloorLevel());
    std::filesystem::create_directories("mine");
    FloorLevel().WriteTo("mine/level001.map", 100);
    SetPlayerLevelFolder("mine/");
    ASSERT_TRUE(DoGameInit());
    const std::string message =
        "message Your level file\nmine/level001.map\ncould not be read. The game's own level is played instead.";
    ASSERT_TRUE(LoadGameLevel(0));
    EXPECT_EQ(Count(message), 1);
    EXPECT_EQ(tileMap.width, 30);
    SetPlayerLevelFolder("");
}

}  // namespace
