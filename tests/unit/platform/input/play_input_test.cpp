// The command of a tick: the keys as bound and the pad's walking, jump and Start, the pause as one
// press however long it is held, and a source put in by a test or a replay in place of both.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>

#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/input/play_input.h"
#include "support/headless.h"

namespace {

// The key array, the pad's state and the bindings in use outlive a single test, so they are reset
// around each one.
class PlayInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ResetGamepadKeys();
        ClearInput();
    }

    void TearDown() override
    {
        // UseBindings changes what every later read sees, so a test that rebinds keys must not
        // leave its set behind.
        UseBindings(DefaultBindings());
        ResetGamepadKeys();
        ClearInput();
    }

    // The pad with its first stick pushed and its buttons (0-based) held as given.
    static JOYSTICK_INFO Pad(int stickX, std::initializer_list<int> buttons)
    {
        JOYSTICK_INFO pad;
        // Zeroing the whole struct makes each button and axis that is not set below read as
        // released.
        std::memset(&pad, 0, sizeof(pad));
        pad.num_sticks = 1;
        pad.stick[0].num_axis = 2;
        // Only the sign of stickX matters: d1 is the axis's left flag and d2 its right flag, and 0
        // leaves both clear.
        pad.stick[0].axis[0].d1 = stickX < 0 ? 1 : 0;
        pad.stick[0].axis[0].d2 = stickX > 0 ? 1 : 0;
        pad.num_buttons = 8;
        // The numbers must stay below the 8 buttons declared above. They count from 0, so Start is
        // 7 here but 8 in the bindings.
        for (const int button : buttons) {
            pad.button[button].b = 1;
        }
        return pad;
    }
};

TEST_F(PlayInputTest, TheBoundKeysAndThePadMakeTheCommand)
{
    KeyBindings bindings = DefaultBindings();
    BindKey(bindings, ACTION_LEFT, KEY_A);
    BindKey(bindings, ACTION_JUMP, KEY_LCONTROL);
    UseBindings(bindings);
    const struct {
        const char* what;
        int heldKey;
        JOYSTICK_INFO pad;
        // The order is left, right, jump, pause, so {true, false, true, false} means walking left
        // while jumping.
        PlayInput expected;
    } cases[] = {
        {"nothing", 0, Pad(0, {}), {}},
        {"the bound left", KEY_A, Pad(0, {}), {true, false, false, false}},
        {"the arrow no longer bound", KEY_LEFT, Pad(0, {}), {}},
        {"the right arrow", KEY_RIGHT, Pad(0, {}), {false, true, false, false}},
        {"the bound jump", KEY_LCONTROL, Pad(0, {}), {false, false, true, false}},
        {"Space no longer bound", KEY_SPACE, Pad(0, {}), {}},
        {"P", KEY_P, Pad(0, {}), {false, false, false, true}},
        {"the stick right", 0, Pad(1, {}), {false, true, false, false}},
        {"the stick left and A", 0, Pad(-1, {0}), {true, false, true, false}},
        {"B, which plays no part", 0, Pad(0, {1}), {}},
        {"Start", 0, Pad(0, {7}), {false, false, false, true}},
    };
    for (const auto& c : cases) {
        ClearInput();
        if (c.heldKey != 0) {
            // A held key is any nonzero value: -1 here, 1 in the other tests.
            key[c.heldKey] = -1;
        }
        ApplyPad(c.pad, PadContext::PLAY);
        EXPECT_EQ(ReadPlayInput(), c.expected) << c.what;
        // An idle pad ends the case, so a stick or button held in this row is not carried into the
        // next.
        ApplyPad(Pad(0, {}), PadContext::PLAY);
    }
}

TEST_F(PlayInputTest, PauseIsOnePressThroughTheKeysOwnLatchWhoeverHoldsIt)
{
    // The count runs as follows: five ticks with P held give 1, Start joining adds 0, P let go
    // with Start still down adds 0, both up adds 0, and Start pressed anew adds 1, which makes 2.
    int presses = 0;
    key[KEY_P] = 1;
    for (int tick = 0; tick < 5; ++tick) {
        presses += ReadPlayInput().pause ? 1 : 0;
    }
    // Start pressed while the key is still down is the same press.
    ApplyPad(Pad(0, {7}), PadContext::PLAY);
    presses += ReadPlayInput().pause ? 1 : 0;
    key[KEY_P] = 0;
    presses += ReadPlayInput().pause ? 1 : 0;
    ApplyPad(Pad(0, {}), PadContext::PLAY);
    presses += ReadPlayInput().pause ? 1 : 0;
    ApplyPad(Pad(0, {7}), PadContext::PLAY);
    presses += ReadPlayInput().pause ? 1 : 0;
    EXPECT_EQ(presses, 2);
    ApplyPad(Pad(0, {}), PadContext::PLAY);
    // This read happens with nothing held, so the release is seen and the P below counts as a new
    // press.
    ReadPlayInput();
    key[KEY_P] = 1;
    ASSERT_TRUE(ReadPlayInput().pause);
    EXPECT_FALSE(KeyPressed(KEY_P)) << "the press is not seen again by another reader";
}

TEST_F(PlayInputTest, WithoutPauseTheKeysLatchIsLeftForOthers)
{
    key[KEY_P] = 1;
    key[KEY_RIGHT] = 1;
    const PlayInput input = ReadPlayInputWithoutPause();
    EXPECT_TRUE(input.right);
    EXPECT_FALSE(input.pause);
    EXPECT_TRUE(KeyPressed(KEY_P)) << "the press is still there for the next reader";
}

// Pause is set on purpose, so that the read without pause has something to leave out.
PlayInput Recorded()
{
    return {false, true, true, true};
}

TEST_F(PlayInputTest, ASourcePutInStandsForTheKeysUntilTakenOut)
{
    // The left arrow is really held while the source says right and jump, so each result shows
    // which of the two was read. Left appears only once the source is taken out.
    key[KEY_LEFT] = 1;
    UsePlayInputSource(Recorded);
    EXPECT_EQ(ReadPlayInput(), Recorded());
    EXPECT_EQ(ReadPlayInputWithoutPause(), (PlayInput{false, true, true, false}));
    UsePlayInputSource(nullptr);
    EXPECT_EQ(ReadPlayInput(), (PlayInput{true, false, false, false}));
}

}  // namespace
