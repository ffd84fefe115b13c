// The controls as bound: a first game's card (a second, or until a key), remembered in the
// progress file; the pause overlay names the bound keys; play walks and pauses on them.
#include "level_play_fixture.h"

#include "platform/input/gamepad.h"
#include "platform/input/key_bindings.h"
#include "session/progress.h"
#include "play/controls_card.h"
#include "play/level_pause.h"

using namespace play_test;

namespace {

class ControlsCardTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        SetProgressPath("data//progress.ini");
        WriteLevel(0, FloorLevel(60));
    }
    void TearDown() override
    {
        UseBindings(DefaultBindings());
        LevelPlayTest::TearDown();
        SetProgressPath("");
    }

    // White pixels in a band of the paused picture below the word.
    int WhiteBelowPaused(BITMAP* paused)
    {
        int white = 0;
        for (int y = SCREEN_H / 2 + 30; y < SCREEN_H / 2 + 90; ++y) {
            for (int x = 0; x < SCREEN_W; ++x) {
                const int c = getpixel(paused, x, y);
                white += getr(c) == 255 && getg(c) == 255 && getb(c) == 255 ? 1 : 0;
            }
        }
        return white;
    }
};

TEST_F(ControlsCardTest, TheFirstGameShowsTheCardForASecondAndOnlyOnce)
{
    StartGame();  // its opening picture is the card's first frame
    EXPECT_TRUE(ControlsCardShowing());
    // Ticks caught up after the opening fade do not use the card up; drawn frames do.
    Tick(60);
    EXPECT_TRUE(ControlsCardShowing());
    BITMAP* frame = create_bitmap(SCREEN_W, SCREEN_H);
    for (int i = 0; i < 28; ++i) {
        DoGameGraphics(frame);
    }
    EXPECT_TRUE(ControlsCardShowing());
    DoGameGraphics(frame);
    destroy_bitmap(frame);
    EXPECT_FALSE(ControlsCardShowing());
    EXPECT_NE(dir.Read("data/progress.ini").find("controls_shown = 1"), std::string::npos);

    DoGameExit();
    StartGame();
    EXPECT_FALSE(ControlsCardShowing()) << "the second game starts without the card";
}

TEST_F(ControlsCardTest, AnyKeyEndsTheCardAndStillActs)
{
    key[KEY_ENTER] = 1;  // the Enter that chose the game, still down
    StartGame();
    Tick(3);
    EXPECT_TRUE(ControlsCardShowing()) << "a key held from the menu does not count";
    key[KEY_ENTER] = 0;
    const float startX = player.x;
    key[KEY_RIGHT] = 1;
    Tick();
    EXPECT_FALSE(ControlsCardShowing());
    EXPECT_GT(player.x, startX);
}

// The pad walks and jumps through the command, not key[]: its buttons end the card all the same.
TEST_F(ControlsCardTest, ThePadEndsTheCardAsAKeyDoes)
{
    JOYSTICK_INFO pad{};
    pad.num_buttons = 8;
    pad.button[0].b = 1;
    ApplyPad(pad, PadContext::PLAY);  // A, which chose the game, still down
    StartGame();
    Tick(3);
    EXPECT_TRUE(ControlsCardShowing()) << "a button held from the menu does not count";
    pad.button[0].b = 0;
    ApplyPad(pad, PadContext::PLAY);
    Tick();
    pad.button[0].b = 1;
    ApplyPad(pad, PadContext::PLAY);
    Tick();
    EXPECT_FALSE(ControlsCardShowing());
    ResetGamepadKeys();
}

TEST_F(ControlsCardTest, BoundKeysWalkJumpAndPause)
{
    KeyBindings bindings = DefaultBindings();
    BindKey(bindings, ACTION_RIGHT, KEY_D);
    BindKey(bindings, ACTION_PAUSE, KEY_TAB);
    UseBindings(bindings);
    StartGame();
    ControlsSeen();
    const float startX = player.x;
    key[KEY_RIGHT] = 1;
    Tick(3);
    key[KEY_RIGHT] = 0;
    EXPECT_EQ(player.x, startX) << "the arrow no longer walks";
    key[KEY_D] = 1;
    Tick(3);
    key[KEY_D] = 0;
    EXPECT_GT(player.x, startX);

    key[KEY_P] = 1;
    Tick();
    key[KEY_P] = 0;
    EXPECT_FALSE(GamePaused());
    key[KEY_TAB] = 1;
    Tick();
    key[KEY_TAB] = 0;
    EXPECT_TRUE(GamePaused());
}

TEST_F(ControlsCardTest, ThePauseOverlayNamesTheKeysAsBound)
{
    StartGame();
    ControlsSeen();
    BITMAP* defaults = create_bitmap(SCREEN_W, SCREEN_H);
    BITMAP* rebound = create_bitmap(SCREEN_W, SCREEN_H);
    clear_bitmap(defaults);
    DrawPauseOverlay(defaults);
    EXPECT_GT(WhiteBelowPaused(defaults), 200) << "the controls are written under PAUSED";

    KeyBindings bindings = DefaultBindings();
    BindKey(bindings, ACTION_JUMP, KEY_LCONTROL);
    UseBindings(bindings);
    clear_bitmap(rebound);
    DrawPauseOverlay(rebound);
    EXPECT_NE(WhiteBelowPaused(defaults), WhiteBelowPaused(rebound)) << "another jump key, other words";
    destroy_bitmap(rebound);
    destroy_bitmap(defaults);
}

}  // namespace
