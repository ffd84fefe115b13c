// The assists: invincible and infinite lives change the tick's rules, the game speed only the
// tick timer's rate; a game that had any on keeps its score out of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_play_fixture.h"
#include "support/held_command.h"
#include "play/play_assists.h"
#include "platform/run/frame_clock.h"
#include "session/player_settings.h"

namespace play_test {
namespace {

// Plays small levels written to disk through the game's own start, ticks and exit, then compares
// the player's state, the recorded events and the tick timer's rate with what the assists in force
// allow. A test writes level 0, sets the assists, starts the game and runs it tick by tick under a
// held command. Settings outlive a game, so each case sets all three assists anew, and the fixture
// puts the earlier settings back after the test. Tests that loop over cases leave the game with
// DoGameExit before the next level is written.
class PlayAssistsTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        before = PlayerSettings();
    }

    void TearDown() override
    {
        LevelPlayTest::TearDown();
        ReleaseCommand();
        ChangeSettings(before);
    }

    // Starts from the current settings, so whatever is not an assist stays as it was. All three
    // assists are overwritten, so a call with 100, false, false turns off what an earlier call
    // turned on.
    void UseAssists(int gameSpeed, bool invincible, bool infiniteLives)
    {
        Settings settings = PlayerSettings();
        settings.gameSpeed = gameSpeed;
        settings.invincible = invincible ? 1 : 0;
        settings.infiniteLives = infiniteLives ? 1 : 0;
        ChangeSettings(settings);
    }

    Settings before;
};

// A floor that ends at column 12: walking right falls out of the map.
TinyLevelFile PitLevel()
{
    TinyLevelFile level(30, 20);
    for (std::int32_t column = 0; column < 12; ++column) {
        level.SetCell(TYPE_LAYER, column, FLOOR_ROW, TILE_SOLID);
    }
    level.startX = START_X;
    level.startY = FLOOR_Y;
    // The checkpoint lies in column 28, beyond the floor's end at column 12, so a walk that falls
    // into the pit never gets there and a return cannot be explained by it.
    level.checkpointX = static_cast<float>(28 * TILE_SIZE);
    level.checkpointY = FLOOR_Y;
    return level;
}

TEST_F(PlayAssistsTest, InvincibleKeepsHealthOnContactAndOnHurtTiles)
{
    const struct {
        const char* name;
        bool invincible;
        bool enemy;
        std::int32_t health;
    } cases[] = {
        {"enemy", false, true, FULL_HEALTH - 1},
        {"enemy, invincible", true, true, FULL_HEALTH},
        {"hurt floor", false, false, FULL_HEALTH - 1},
        {"hurt floor, invincible", true, false, FULL_HEALTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TinyLevelFile level = FloorLevel();
        if (c.enemy) {
            // The enemy stands on the figure's own starting spot, so they touch without any
            // command being held.
            level.AddEnemy(START_X, FLOOR_Y, 3, false);
        } else {
            for (std::int32_t column = 0; column < 6; ++column) {
                level.SetCell(TYPE_LAYER, column, FLOOR_ROW, TILE_HURT);
            }
        }
        WriteLevel(0, level);
        UseAssists(100, c.invincible, false);
        StartGame();
        Tick(20);
        // The plain cases expect exactly one point lost over the 20 ticks, though the contact or
        // the hurt floor is there from the start.
        EXPECT_EQ(player.health, c.health);
        EXPECT_EQ(player.lives, STARTING_LIVES);
        if (c.enemy) {
            EXPECT_EQ(Count("sound 9") > 0, !c.invincible) << "no hurt cry for a hit that costs nothing";
        }
        DoGameExit();
    }
}

TEST_F(PlayAssistsTest, AnInvincibleFallOutOfTheMapComesBackToTheLastSafeGround)
{
    WriteLevel(0, PitLevel());
    UseAssists(100, true, false);
    StartGame();
    HoldCommand(WALK_RIGHT);
    float lastStanding = 0.0f;
    bool cameBack = false;
    for (int tick = 0; tick < 300 && !cameBack; ++tick) {
        const float xBefore = player.x;
        Tick();
        // Only a step to the right on the ground counts. The tick that brings the figure back
        // moves it left, so it cannot overwrite the position it is compared with.
        if (!player.airborne && player.x > xBefore) {
            lastStanding = player.x;
        }
        // Walking right never takes the figure back by more than a tile in one tick, so such a
        // jump in x can only be the return from the pit.
        cameBack = player.x < xBefore - TILE_SIZE;
    }
    ASSERT_TRUE(cameBack) << "the figure never came back from the pit";
    EXPECT_EQ(player.x, lastStanding) << "back where it last stood";
    EXPECT_EQ(player.y, FLOOR_Y);
    EXPECT_EQ(player.lives, STARTING_LIVES);
    EXPECT_EQ(player.health, FULL_HEALTH);
    EXPECT_TRUE(player.active);
}

// Safe ground is ground with no hurt cell below or beside the figure: one beside it in the floor
// does not count, so the figure comes back from before the spikes.
TEST_F(PlayAssistsTest, GroundNextToAHurtCellIsNotSafe)
{
    TinyLevelFile level = PitLevel();
    // Column 10 is hurt and column 11 is the last solid one, so the ground on both sides of the
    // hurt cell touches it.
    level.SetCell(TYPE_LAYER, 10, FLOOR_ROW, TILE_HURT);
    WriteLevel(0, level);
    UseAssists(100, true, false);
    StartGame();
    HoldCommand(WALK_RIGHT);
    float farthest = 0.0f;
    bool cameBack = false;
    for (int tick = 0; tick < 300 && !cameBack; ++tick) {
        const float xBefore = player.x;
        Tick();
        farthest = std::max(farthest, player.x);
        cameBack = player.x < xBefore - TILE_SIZE;
    }
    ASSERT_TRUE(cameBack);
    // Column 9 borders the hurt cell in column 10, so the figure, taken as one tile wide, must end
    // no further right than the edge between columns 8 and 9.
    EXPECT_LE(player.x + TILE_SIZE, 9.0f * TILE_SIZE) << "no cell of the figure's row beside the spike";
    // Column 10 ends at 11 tiles, so the figure did get past the hurt cell and onto column 11 or
    // beyond. Its return to before column 9 is then a choice of ground, not a walk cut short.
    EXPECT_GT(farthest, 11.0f * TILE_SIZE);
}

TEST_F(PlayAssistsTest, InfiniteLivesLoseTheLifeButNotTheCount)
{
    for (bool infinite : {false, true}) {
        SCOPED_TRACE(infinite);
        WriteLevel(0, PitLevel());
        UseAssists(100, false, infinite);
        StartGame();
        HoldCommand(WALK_RIGHT);
        ASSERT_TRUE(TickUntil("fadeOut 14", 300)) << "the fall costs a life as ever";
        // Both rounds wait for the same fade-out, so the life is lost either way and only the
        // count differs.
        EXPECT_EQ(player.lives, infinite ? STARTING_LIVES : STARTING_LIVES - 1);
        DoGameExit();
    }
}

// Each tick at any speed is the full-speed tick; only the timer the frame loop counts runs slower.
TEST_F(PlayAssistsTest, GameSpeedChangesOnlyTheTickTimersRate)
{
    std::vector<std::string> played[2];
    const int speeds[] = {100, 50};
    for (int i = 0; i < 2; ++i) {
        TinyLevelFile level = FloorLevel();
        level.AddEnemy(START_X + 200.0f, FLOOR_Y, 3, false);
        WriteLevel(0, level);
        UseAssists(speeds[i], false, false);
        StartGame();
        HoldCommand(WALK_RIGHT_JUMP);
        for (int tick = 0; tick < 60; ++tick) {
            Tick();
            // Position and health go in as text, one entry per tick, so the two speeds can be
            // compared tick by tick after the loop. The pause below comes after the 60 recorded
            // ticks and stays out of the comparison.
            played[i].push_back(std::to_string(player.x) + "," + std::to_string(player.y) + "," +
                                std::to_string(player.health));
        }
        EXPECT_EQ(TickTimerRate(), FULL_TICK_RATE * speeds[i] / 100);
        PressPauseCommand();
        Tick();
        EXPECT_EQ(TickTimerRate(), FULL_TICK_RATE) << "the pause runs at full speed";
        PressPauseCommand();
        Tick(2);
        EXPECT_EQ(TickTimerRate(), FULL_TICK_RATE * speeds[i] / 100) << "and play again at its own";
        DoGameExit();
        EXPECT_EQ(TickTimerRate(), FULL_TICK_RATE) << "outside play the timer goes at full speed";
    }
    EXPECT_EQ(played[0], played[1]);
    for (int speed = MIN_GAME_SPEED; speed <= FULL_GAME_SPEED; speed += GAME_SPEED_STEP) {
        // Multiplying by 100 instead of dividing keeps rounding out of the expected value: a speed
        // step whose rate was cut to a whole number would fail here.
        EXPECT_EQ(TickRateAtSpeed(speed) * 100, FULL_TICK_RATE * speed) << speed;
    }
}

// Any tick with an assist on makes the game assisted, even if none is on at its end.
TEST_F(PlayAssistsTest, AnAssistedGameOverShowsTheTableWithoutEnteringTheScore)
{
    const struct {
        const char* name;
        bool assistOnAtStart;
        const char* screen;
    } cases[] = {
        {"plain", false, "highScores 0 1"},
        {"assist on for a while", true, "assistedScores 0 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevel(0, PitLevel());
        // Declining to continue lets the game over go on to the score table.
        continueAnswer = false;
        UseAssists(c.assistOnAtStart ? 70 : 100, false, false);
        StartGame();
        Tick(2);
        // The assist is off again before the game ends, so a check of the settings at the end
        // alone would take this game for a plain one.
        UseAssists(100, false, false);
        // With no lives left the next fall leads to the continue prompt instead of another
        // restart.
        player.lives = 0;
        HoldCommand(WALK_RIGHT);
        ASSERT_TRUE(TickUntil("continuePrompt", 300));
        EXPECT_EQ(Count(c.screen), 1);
        // Together with the line above, this shows that the other table was not shown as well.
        EXPECT_EQ(Count("highScores 0 1") + Count("assistedScores 0 1"), 1);
        DoGameExit();
        // The counts cover all recorded events, so those of this case must not reach the next.
        events.clear();
    }
}

}  // namespace
}  // namespace play_test
