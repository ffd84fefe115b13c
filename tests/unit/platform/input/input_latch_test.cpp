// Press latches: one report per press, shared by all callers.
#include <gtest/gtest.h>

#include <allegro.h>

#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "support/headless.h"

namespace {

class InputLatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
    }
};

TEST_F(InputLatchTest, AHeldKeyIsReportedOnceAndAgainAfterARelease)
{
    key[KEY_UP] = -1;  // a held key reads -1 under X11
    EXPECT_TRUE(KeyPressed(KEY_UP));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(KeyPressed(KEY_UP));
    }
    key[KEY_UP] = 0;
    EXPECT_FALSE(KeyPressed(KEY_UP));
    key[KEY_UP] = 1;
    EXPECT_TRUE(KeyPressed(KEY_UP));
}

TEST_F(InputLatchTest, APressConsumedByOneCallerIsNotSeenByAnother)
{
    key[KEY_DOWN] = 1;
    bool menuSaw = KeyPressed(KEY_DOWN);
    bool laterCallerSaw = KeyPressed(KEY_DOWN);
    EXPECT_TRUE(menuSaw);
    EXPECT_FALSE(laterCallerSaw);
}

TEST_F(InputLatchTest, OnlyTheLowEightBitsOfTheScancodeCount)
{
    key[KEY_A] = 1;
    EXPECT_TRUE(KeyPressed(KEY_A + 256));
    EXPECT_FALSE(KeyPressed(KEY_A));
}

TEST_F(InputLatchTest, AKeyThatWasNeverHeldIsNeverReported)
{
    EXPECT_FALSE(KeyPressed(KEY_Z));
    EXPECT_FALSE(KeyPressed(255));
}

TEST_F(InputLatchTest, AConsumedKeyIsNotHeldUntilLetGoAndAKeyAlreadyUpIsNotConsumed)
{
    key[KEY_ESC] = -1;
    EXPECT_TRUE(KeyHeld(KEY_ESC));
    ConsumeHeldKey(KEY_ESC);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_FALSE(KeyHeld(KEY_ESC));
    }
    key[KEY_ESC] = 0;
    EXPECT_FALSE(KeyHeld(KEY_ESC));
    key[KEY_ESC] = -1;
    EXPECT_TRUE(KeyHeld(KEY_ESC)) << "the next press counts";

    // Let go before the dialog returned: nothing to consume, the next press counts at once.
    key[KEY_ESC] = 0;
    ConsumeHeldKey(KEY_ESC);
    key[KEY_ESC] = -1;
    EXPECT_TRUE(KeyHeld(KEY_ESC));
}

// The keyboard handler's hook saw a press and its release, both before the screen looked again.
void TapBetweenLooks(int scancode)
{
    NoteKeyboardEvent(scancode);
    NoteKeyboardEvent(scancode | 0x80);
}

TEST_F(InputLatchTest, APressLetGoBeforeTheScreensLookIsStillOnePress)
{
    ResetGamepadKeys();
    TapBetweenLooks(KEY_DOWN);
    TakeKeyTaps();
    EXPECT_TRUE(KeyPressed(KEY_DOWN));
    EXPECT_FALSE(KeyPressed(KEY_DOWN));
    TakeKeyTaps();
    EXPECT_FALSE(KeyPressed(KEY_DOWN)) << "the tap counts for one look only";

    // A key held down repeats in the handler; the repeats are not new presses.
    key[KEY_UP] = -1;
    NoteKeyboardEvent(KEY_UP);
    TakeKeyTaps();
    EXPECT_TRUE(KeyPressed(KEY_UP));
    NoteKeyboardEvent(KEY_UP);
    NoteKeyboardEvent(KEY_UP);
    TakeKeyTaps();
    EXPECT_FALSE(KeyPressed(KEY_UP));
    key[KEY_UP] = 0;
    NoteKeyboardEvent(KEY_UP | 0x80);
}

TEST_F(InputLatchTest, TheFrameLoopDropsTapsSoAScreenSeesNoPressFromBeforeIt)
{
    ResetGamepadKeys();
    TapBetweenLooks(KEY_ESC);
    ForgetKeyTaps();
    TakeKeyTaps();
    EXPECT_FALSE(KeyPressed(KEY_ESC));
    EXPECT_FALSE(KeyHeld(KEY_ESC));
}

TEST_F(InputLatchTest, MouseButtonsHaveTheirOwnLatches)
{
    mouse_b = 1 | 2;
    EXPECT_TRUE(MouseButtonPressed(1));
    EXPECT_TRUE(MouseButtonPressed(2));
    EXPECT_FALSE(MouseButtonPressed(1));
    EXPECT_FALSE(MouseButtonPressed(4));
    mouse_b = 2;  // left released, right still down
    EXPECT_FALSE(MouseButtonPressed(1));
    EXPECT_FALSE(MouseButtonPressed(2));
    mouse_b = 3;
    EXPECT_TRUE(MouseButtonPressed(1));
    EXPECT_FALSE(MouseButtonPressed(2));
}

}  // namespace
