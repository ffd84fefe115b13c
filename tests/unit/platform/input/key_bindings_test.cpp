// Choosing keys and pad buttons: plain binds, swaps with another action, refused keys, names.
#include <allegro.h>
#include <gtest/gtest.h>

#include "platform/input/key_bindings.h"

namespace {

// The last four fields hold the whole key table expected after the bind, so a row also catches a
// change to an action it did not ask about.
struct BindCase {
    const char* name;
    KeyAction action;
    int scancode;
    BindResult result;
    int left, right, jump, pause;
};

// Each row is judged against the defaults, which are the arrows, Space and P. In OthersKeySwaps,
// left asks for the right arrow, so right is handed the left arrow and no key ends up on two
// actions. A refused row expects the four defaults unchanged.
const BindCase BIND_CASES[] = {
    {"FreeKey", ACTION_JUMP, KEY_UP, BindResult::BOUND, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_P},
    {"SameKeyAgain", ACTION_JUMP, KEY_SPACE, BindResult::BOUND, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
    {"OthersKeySwaps", ACTION_LEFT, KEY_RIGHT, BindResult::SWAPPED, KEY_RIGHT, KEY_LEFT, KEY_SPACE, KEY_P},
    {"PauseTakesJump", ACTION_PAUSE, KEY_SPACE, BindResult::SWAPPED, KEY_LEFT, KEY_RIGHT, KEY_P, KEY_SPACE},
    {"EscRefused", ACTION_JUMP, KEY_ESC, BindResult::REFUSED, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
    {"F1Refused", ACTION_LEFT, KEY_F1, BindResult::REFUSED, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
    {"F5Refused", ACTION_LEFT, KEY_F5, BindResult::REFUSED, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
    {"F6Refused", ACTION_LEFT, KEY_F6, BindResult::REFUSED, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
    {"F11Refused", ACTION_PAUSE, KEY_F11, BindResult::REFUSED, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
    {"EnterRefused", ACTION_JUMP, KEY_ENTER, BindResult::REFUSED, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
    {"UnnamedRefused", ACTION_JUMP, 0, BindResult::REFUSED, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_P},
};

class BindKeyTest : public testing::TestWithParam<BindCase> {};

TEST_P(BindKeyTest, BindsSwapsOrRefuses)
{
    const BindCase& c = GetParam();
    // A fresh set for each row keeps one bind from changing what the next row starts with.
    KeyBindings bindings = DefaultBindings();
    EXPECT_EQ(BindKey(bindings, c.action, c.scancode), c.result);
    EXPECT_EQ(bindings.keys[ACTION_LEFT], c.left);
    EXPECT_EQ(bindings.keys[ACTION_RIGHT], c.right);
    EXPECT_EQ(bindings.keys[ACTION_JUMP], c.jump);
    EXPECT_EQ(bindings.keys[ACTION_PAUSE], c.pause);
}

// The row's name becomes the last part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, BindKeyTest, testing::ValuesIn(BIND_CASES),
                         [](const testing::TestParamInfo<BindCase>& test) { return test.param.name; });

TEST(PadBindingTest, ButtonsSwapAndOutOfRangeIsRefused)
{
    KeyBindings bindings = DefaultBindings();
    EXPECT_EQ(BindPadButton(bindings, PAD_JUMP, 2), BindResult::SWAPPED);
    EXPECT_EQ(bindings.padButtons[PAD_JUMP], 2);
    // The swap gives back the button that jump held: jump goes from 1 to 2 and back from 2 to 1.
    EXPECT_EQ(bindings.padButtons[PAD_BACK], 1);
    // Buttons are numbered from 1 here, so 0 and one past the maximum are the nearest values
    // outside the range. Neither may disturb the default 8.
    EXPECT_EQ(BindPadButton(bindings, PAD_PAUSE, 0), BindResult::REFUSED);
    EXPECT_EQ(BindPadButton(bindings, PAD_PAUSE, MAX_PAD_BUTTON + 1), BindResult::REFUSED);
    EXPECT_EQ(bindings.padButtons[PAD_PAUSE], 8);
}

TEST(KeyNameTest, NamesReadBackAndLabelsRead)
{
    // The loop starts at 1 because 0 is the answer for a name that is not known. Codes without a
    // name are skipped, as they have nothing to read back.
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        const std::string name = KeyName(scancode);
        if (!name.empty()) {
            EXPECT_EQ(KeyFromName(name), scancode) << name;
        }
    }
    EXPECT_EQ(KeyName(KEY_SPACE), "SPACE");
    EXPECT_EQ(KeyFromName("space"), 0) << "names are written as the library writes them";
    EXPECT_EQ(KeyLabel(KEY_LEFT), "Left");
    EXPECT_EQ(KeyLabel(KEY_0_PAD), "0 pad");
    EXPECT_EQ(KeyLabel(KEY_A), "A");
}

}  // namespace
