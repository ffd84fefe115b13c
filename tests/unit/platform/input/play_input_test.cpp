// The command of a tick: the keys as bound, the pause as one press however long it is held, and a
// source put in by a test or a replay in place of the keys.
#include <gtest/gtest.h>

#include <allegro.h>

#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/input/play_input.h"
#include "support/headless.h"

namespace {

class PlayInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
    }

    void TearDown() override
    {
        UseBindings(DefaultBindings());
        ClearInput();
    }
};

TEST_F(PlayInputTest, TheBoundKeysMakeTheCommand)
{
    KeyBindings bindings = DefaultBindings();
    BindKey(bindings, ACTION_LEFT, KEY_A);
    BindKey(bindings, ACTION_JUMP, KEY_LCONTROL);
    UseBindings(bindings);
    const struct {
        const char* what;
        int heldKey;
        PlayInput expected;
    } cases[] = {
        {"nothing", 0, {}},
        {"the bound left", KEY_A, {true, false, false, false}},
        {"the arrow no longer bound", KEY_LEFT, {}},
        {"the right arrow", KEY_RIGHT, {false, true, false, false}},
        {"the bound jump", KEY_LCONTROL, {false, false, true, false}},
        {"Space no longer bound", KEY_SPACE, {}},
        {"P", KEY_P, {false, false, false, true}},
    };
    for (const auto& c : cases) {
        ClearInput();
        if (c.heldKey != 0) {
            key[c.heldKey] = -1;
        }
        EXPECT_EQ(ReadPlayInput(), c.expected) << c.what;
    }
}

TEST_F(PlayInputTest, PauseIsOnePressThroughTheKeysOwnLatch)
{
    int presses = 0;
    for (int press = 0; press < 2; ++press) {
        key[KEY_P] = 1;
        for (int tick = 0; tick < 5; ++tick) {
            presses += ReadPlayInput().pause ? 1 : 0;
        }
        key[KEY_P] = 0;
        presses += ReadPlayInput().pause ? 1 : 0;
    }
    EXPECT_EQ(presses, 2);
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

PlayInput Recorded()
{
    return {false, true, true, true};
}

TEST_F(PlayInputTest, ASourcePutInStandsForTheKeysUntilTakenOut)
{
    key[KEY_LEFT] = 1;
    UsePlayInputSource(Recorded);
    EXPECT_EQ(ReadPlayInput(), Recorded());
    EXPECT_EQ(ReadPlayInputWithoutPause(), (PlayInput{false, true, true, false}));
    UsePlayInputSource(nullptr);
    EXPECT_EQ(ReadPlayInput(), (PlayInput{true, false, false, false}));
}

}  // namespace
