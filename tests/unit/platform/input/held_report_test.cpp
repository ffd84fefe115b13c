// The test stream's report of what a tick finds held: buttons first, then one word per held key.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"

namespace {

const char* FakeName(int scancode)
{
    switch (scancode) {
    case 1: return "a";
    case 2: return "Control_L";
    case 3: return "two words";
    case 4: return "";
    default: return nullptr;
    }
}

TEST(HeldInputDetailTest, ButtonsThenEachHeldKeyAsOneWord)
{
    const struct {
        const char* what;
        const char held[6];
        int buttons;
        const char* expected;
    } cases[] = {
        {"nothing held", {0, 0, 0, 0, 0, 0}, 0, "0"},
        {"buttons alone", {0, 0, 0, 0, 0, 0}, 5, "5"},
        {"keys in scancode order", {0, 1, 1, 0, 0, 0}, 1, "1 a Control_L"},
        {"a name of two words, an empty one, none", {0, 0, 0, 1, 1, 1}, 0, "0 key3 key4 key5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeldInputDetail(c.held, 6, c.buttons, FakeName), c.expected) << c.what;
    }
}

}  // namespace
