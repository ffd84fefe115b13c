// Pausing play: P or a lost focus freezes everything under a dimmed frame with "PAUSED", P again
// goes on from the same moment; a new game never starts paused.
#include "level_play_fixture.h"
#include "support/frame_loop_modes.h"

#include "play/level_pause.h"
#include "platform/display/display_mode.h"
#include "platform/display/notice.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/run/frame_clock.h"

using namespace play_test;

namespace {

class LevelPauseTest : public LevelPlayTest {
protected:
    void StartWithWalkerAndEnemy()
    {
        TinyLevelFile level = FloorLevel(60);
        level.AddEnemy(START_X + 300.0f, FLOOR_Y, 1, false);
        WriteLevel(0, level);
        StartGame();
        HoldCommand(WALK_RIGHT);
    }

    // A press of pause in one tick, then a tick without.
    void PressP()
    {
        PressPauseCommand();
        Tick();
        Tick();
    }
};

TEST_F(LevelPauseTest, PFreezesPlayAndPAgainGoesOnFromTheSameMoment)
{
    StartWithWalkerAndEnemy();
    Tick(3);
    PressP();
    ASSERT_TRUE(GamePaused());
    const float playerX = player.x;
    const float enemyX = enemies[0].x;
    const int cameraX = tileMap.camera.x;

    Tick(30);
    EXPECT_EQ(player.x, playerX);
    EXPECT_EQ(enemies[0].x, enemyX);
    EXPECT_EQ(tileMap.camera.x, cameraX);

    PressP();
    EXPECT_FALSE(GamePaused());
    // The resuming tick is frozen too; the next one moves on by a single step.
    EXPECT_EQ(player.x, playerX + 5.0f);
}

// Runs the frame loop over `due` ticks and the frame after them.
void RunFramePass(std::int32_t due)
{
    tickCount.store(TicksDone() + due);
    ASSERT_TRUE(RunFrameLoop());
    EXPECT_EQ(TicksDone(), tickCount.load());
}

TEST_F(LevelPauseTest, TheTicksThatPassedDuringAPauseAreNotCaughtUp)
{
    StartWithWalkerAndEnemy();
    PressP();
    ASSERT_TRUE(GamePaused());
    const ModeFunctions saved = gameMode;
    // One pass of the frame loop, ended by its frame.
    gameMode.graphics = [](BITMAP*) {
        RequestFrameLoopEnd();
        return true;
    };
    ResetModes(MODE_GAME, MODE_GAME);
    RunFramePass(1);
    const float playerX = player.x;
    // Resumed with three ticks due: the resuming one, and two that passed in the pause.
    PressPauseCommand();
    RunFramePass(3);
    EXPECT_FALSE(GamePaused());
    EXPECT_EQ(player.x, playerX) << "the pause's ticks were played back";
    RunFramePass(1);
    EXPECT_EQ(player.x, playerX + 5.0f);
    gameMode = saved;
    ResetModes();
}

// The frame loop reads the pad with play's buttons: its back button, Esc in the screens, would
// end the game.
TEST_F(LevelPauseTest, ThePadsBackButtonDoesNotEndPlay)
{
    StartWithWalkerAndEnemy();
    HoldCommand(NO_INPUT);
    const ModeFunctions saved = gameMode;
    gameMode.graphics = [](BITMAP*) {
        RequestFrameLoopEnd();
        return true;
    };
    ResetModes(MODE_GAME, MODE_GAME);
    JOYSTICK_INFO pad{};
    pad.num_buttons = 8;
    pad.button[1].b = 1;
    UseTestPad(&pad);
    RunFramePass(2);
    UseTestPad(nullptr);
    ResetGamepadKeys();
    EXPECT_EQ(currentMode, MODE_GAME);
    EXPECT_EQ(previousMode, MODE_GAME);
    gameMode = saved;
    ResetModes();
}

TEST_F(LevelPauseTest, LosingTheFocusPausesButOnlyDuringPlay)
{
    // A focus lost before the game began does not count.
    NoteFocusLoss();
    StartWithWalkerAndEnemy();
    Tick();
    EXPECT_FALSE(GamePaused());

    NoteFocusLoss();
    Tick();
    EXPECT_TRUE(GamePaused());
    // Coming back does not resume by itself.
    Tick(5);
    EXPECT_TRUE(GamePaused());
}

TEST_F(LevelPauseTest, APausedFrameIsTheGameDimmedWithPausedOverIt)
{
    StartWithWalkerAndEnemy();
    BITMAP* playing = create_bitmap(SCREEN_W, SCREEN_H);
    BITMAP* paused = create_bitmap(SCREEN_W, SCREEN_H);
    DoGameGraphics(playing);
    PressP();
    ASSERT_TRUE(GamePaused());
    DoGameGraphics(paused);

    // A corner far from the text is the same picture at half strength.
    for (int y = 40; y < 60; ++y) {
        for (int x = 100; x < 140; ++x) {
            int before = getpixel(playing, x, y);
            int after = getpixel(paused, x, y);
            ASSERT_EQ(getr(after), getr(before) / 2) << x << "," << y;
            ASSERT_EQ(getb(after), getb(before) / 2) << x << "," << y;
        }
    }
    // The word sits in the middle in white.
    int white = 0;
    for (int y = SCREEN_H / 2 - 16; y < SCREEN_H / 2 + 16; ++y) {
        for (int x = SCREEN_W / 2 - 100; x < SCREEN_W / 2 + 100; ++x) {
            int c = getpixel(paused, x, y);
            white += (getr(c) == 255 && getg(c) == 255 && getb(c) == 255) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 500);
    destroy_bitmap(playing);
    destroy_bitmap(paused);
}

// The frame loop, one tick due at each of its passes: a game that stays paused shows its first
// frame and then none across a hundred ticks; the next key shows one.
TEST_F(LevelPauseTest, AStillPausedGameShowsNoFrameUntilAKeyComes)
{
    StartWithWalkerAndEnemy();
    key[KEY_RIGHT] = 0;
    PressP();
    ASSERT_TRUE(GamePaused());
    static int passes;
    static std::int32_t framesBefore;
    static std::int32_t framesAtKey;
    passes = 0;
    framesBefore = frameCount.load();
    framesAtKey = -1;
    frameLoopPassHook = [] {
        ++passes;
        if (passes <= 101) {
            tickCount.store(TicksDone() + 1);
        } else if (passes == 102) {
            framesAtKey = frameCount.load() - framesBefore;
            key[KEY_RIGHT] = 1;
            tickCount.store(TicksDone() + 1);
        } else {
            RequestFrameLoopEnd();
        }
    };
    ResetModes(MODE_GAME, MODE_GAME);
    EXPECT_TRUE(RunFrameLoop());
    frameLoopPassHook = nullptr;
    key[KEY_RIGHT] = 0;
    EXPECT_EQ(framesAtKey, 1) << "frames shown over the loop's first tick and a hundred paused ones";
    EXPECT_EQ(frameCount.load() - framesBefore, 2) << "no frame for the key";
    EXPECT_TRUE(GamePaused());
    ResetModes();
}

// A notice over a still pause is shown as it comes and once more as it goes, and not in between.
TEST_F(LevelPauseTest, ANoticeOverAStillPauseIsShownAsItComesAndGoes)
{
    StartWithWalkerAndEnemy();
    key[KEY_RIGHT] = 0;
    PressP();
    ASSERT_TRUE(GamePaused());
    static int passes;
    static std::int32_t framesBefore;
    passes = 0;
    framesBefore = frameCount.load();
    frameLoopPassHook = [] {
        ++passes;
        if (passes == 2) {
            ShowNotice("Progress not saved: the disk is full");
        }
        if (passes <= NOTICE_TICKS + 10) {
            tickCount.store(TicksDone() + 1);
        } else {
            RequestFrameLoopEnd();
        }
    };
    ResetModes(MODE_GAME, MODE_GAME);
    EXPECT_TRUE(RunFrameLoop());
    frameLoopPassHook = nullptr;
    EXPECT_TRUE(NoticesShowing().empty());
    EXPECT_EQ(frameCount.load() - framesBefore, 3) << "the loop's first frame, the notice's coming and its going";
    ClearNotices();
    ResetModes();
}

TEST_F(LevelPauseTest, ANewGameNeverStartsPaused)
{
    StartWithWalkerAndEnemy();
    PressP();
    ASSERT_TRUE(GamePaused());
    ASSERT_TRUE(DoGameExit());
    StartGame();
    EXPECT_FALSE(GamePaused());
}

}  // namespace
