// The gamepad's keys: what each part of the pad holds in play (for the command, not in key[]) and
// in the screens, releases that never stick or steal a key the keyboard holds, and one latch press
// per pad press.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <set>

#include "platform/input/control_names.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/play_input.h"
#include "support/headless.h"

namespace {

enum PadPart { NOTHING, STICK_LEFT, STICK_RIGHT, STICK_UP, STICK_DOWN, DPAD_LEFT, DPAD_DOWN, BUTTON_1, BUTTON_2, START };

// A pad of the Xbox layout as the Linux driver reports it: the left stick, the triggers as a
// one-axis stick, the d-pad last; eight buttons and more.
JOYSTICK_INFO Pad(PadPart part)
{
    JOYSTICK_INFO pad;
    std::memset(&pad, 0, sizeof(pad));
    pad.num_sticks = 3;
    pad.stick[0].num_axis = 2;
    pad.stick[1].num_axis = 1;
    // A trigger resting at one end must not walk the player.
    pad.stick[1].axis[0].d1 = 1;
    pad.stick[2].num_axis = 2;
    pad.num_buttons = 11;
    switch (part) {
    case STICK_LEFT: pad.stick[0].axis[0].d1 = 1; break;
    case STICK_RIGHT: pad.stick[0].axis[0].d2 = 1; break;
    case STICK_UP: pad.stick[0].axis[1].d1 = 1; break;
    case STICK_DOWN: pad.stick[0].axis[1].d2 = 1; break;
    case DPAD_LEFT: pad.stick[2].axis[0].d1 = 1; break;
    case DPAD_DOWN: pad.stick[2].axis[1].d2 = 1; break;
    case BUTTON_1: pad.button[0].b = 1; break;
    case BUTTON_2: pad.button[1].b = 1; break;
    case START: pad.button[7].b = 1; break;
    default: break;
    }
    return pad;
}

std::set<int> HeldKeys()
{
    std::set<int> held;
    for (int k = 0; k < KEY_MAX; ++k) {
        if (key[k]) {
            held.insert(k);
        }
    }
    return held;
}

// The keys as play sees them: the keyboard's, and those the pad holds for the command.
std::set<int> PlayHeldKeys()
{
    std::set<int> held;
    for (int k = 0; k < KEY_MAX; ++k) {
        if (PlayKeyHeld(k)) {
            held.insert(k);
        }
    }
    return held;
}

std::set<int> HeldKeys(PadContext context)
{
    return context == PadContext::PLAY ? PlayHeldKeys() : HeldKeys();
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ResetGamepadKeys();
        ClearInput();
    }

    void TearDown() override
    {
        ResetGamepadKeys();
        ClearInput();
    }
};

TEST_F(GamepadTest, EachPartOfThePadHoldsItsKeysInPlayAndInTheScreens)
{
    struct Case {
        PadPart part;
        PadContext context;
        std::set<int> keys;
    };
    const Case cases[] = {
        {NOTHING, PadContext::PLAY, {}},
        {STICK_LEFT, PadContext::PLAY, {KEY_LEFT}},
        {STICK_RIGHT, PadContext::PLAY, {KEY_RIGHT}},
        {DPAD_LEFT, PadContext::PLAY, {KEY_LEFT}},
        {STICK_UP, PadContext::SCREEN, {KEY_UP}},
        {DPAD_DOWN, PadContext::SCREEN, {KEY_DOWN}},
        {BUTTON_1, PadContext::PLAY, {KEY_SPACE}},
        {BUTTON_1, PadContext::SCREEN, {KEY_SPACE, KEY_ENTER}},
        // Esc in play would end the game: the back button only backs out of screens.
        {BUTTON_2, PadContext::PLAY, {}},
        {BUTTON_2, PadContext::SCREEN, {KEY_ESC}},
        {START, PadContext::PLAY, {KEY_P}},
        {START, PadContext::SCREEN, {KEY_ENTER}},
    };
    for (const Case& c : cases) {
        ApplyPad(Pad(c.part), c.context);
        EXPECT_EQ(HeldKeys(c.context), c.keys) << "part " << c.part << " in context " << static_cast<int>(c.context);
        if (c.context == PadContext::PLAY) {
            EXPECT_TRUE(HeldKeys().empty()) << "in play the pad writes no key for part " << c.part;
        }
        ApplyPad(Pad(NOTHING), c.context);
        EXPECT_TRUE(HeldKeys(c.context).empty()) << "a key stuck after part " << c.part;
    }
}

TEST_F(GamepadTest, AKeyTheKeyboardHoldsStaysHeldWhenThePadLetsGo)
{
    NoteKeyboardEvent(KEY_SPACE);
    key[KEY_SPACE] = 1;
    ApplyPad(Pad(BUTTON_1), PadContext::SCREEN);
    ApplyPad(Pad(NOTHING), PadContext::SCREEN);
    EXPECT_TRUE(key[KEY_SPACE]);
    // Once the keyboard lets go as well, the pad's next release clears it.
    NoteKeyboardEvent(KEY_SPACE | 0x80);
    ApplyPad(Pad(BUTTON_1), PadContext::SCREEN);
    ApplyPad(Pad(NOTHING), PadContext::SCREEN);
    EXPECT_FALSE(key[KEY_SPACE]);
}

TEST_F(GamepadTest, AKeyThePadNeverPressedIsLeftAlone)
{
    key[KEY_LEFT] = 1;
    ApplyPad(Pad(NOTHING), PadContext::SCREEN);
    ApplyPad(Pad(STICK_RIGHT), PadContext::SCREEN);
    ApplyPad(Pad(NOTHING), PadContext::SCREEN);
    EXPECT_TRUE(key[KEY_LEFT]);
}

TEST_F(GamepadTest, LeavingAScreenReleasesWhatOnlyTheScreenMapped)
{
    ApplyPad(Pad(BUTTON_1), PadContext::SCREEN);
    ApplyPad(Pad(BUTTON_1), PadContext::PLAY);
    EXPECT_EQ(HeldKeys(PadContext::PLAY), std::set<int>{KEY_SPACE});
}

TEST_F(GamepadTest, APadPressIsOneLatchPressHoweverLongItIsHeld)
{
    int presses = 0;
    for (int press = 0; press < 2; ++press) {
        for (int poll = 0; poll < 5; ++poll) {
            ApplyPad(Pad(STICK_DOWN), PadContext::SCREEN);
            presses += KeyPressed(KEY_DOWN) ? 1 : 0;
        }
        ApplyPad(Pad(NOTHING), PadContext::SCREEN);
        presses += KeyPressed(KEY_DOWN) ? 1 : 0;
    }
    EXPECT_EQ(presses, 2);
}

}  // namespace

// The help texts name what the player last used: a new hold on the pad names its buttons, a key
// pressed names the keys again; a pad left resting (a trigger at one end) changes nothing.
TEST_F(GamepadTest, TheControlsAreNamedAsThePlayerLastUsedThem)
{
    const struct {
        const char* step;
        PadPart pad;
        int keyEvent;
        const char* jump;
        const char* pause;
    } steps[] = {
        {"at start", NOTHING, 0, "Space", "P"},
        {"button 1", BUTTON_1, 0, "button 1", "button 8"},
        {"let go", NOTHING, 0, "button 1", "button 8"},
        {"a key", NOTHING, KEY_A, "Space", "P"},
        {"a key let go", NOTHING, KEY_A | 0x80, "Space", "P"},
        {"the stick", STICK_LEFT, 0, "button 1", "button 8"},
        {"a key while the stick is held", STICK_LEFT, KEY_A, "Space", "P"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.keyEvent != 0) {
            NoteKeyboardEvent(step.keyEvent);
        }
        const JOYSTICK_INFO pad = Pad(step.pad);
        ApplyPad(pad, PadContext::PLAY);
        EXPECT_EQ(JumpControlName(), step.jump);
        EXPECT_EQ(PauseControlName(), step.pause);
    }
}
