// The level-complete picture, the continue prompt and the ending, driven by scripted keys.
#include "frontend/between_screens.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "frontend/menus_data.h"
#include "support/fake_menus.h"
#include "support/frontend_fixture.h"
#include "support/screen_script.h"

namespace {

using BetweenScreensTest = FrontendTest;

// Fade frames: FadeIn(15) shows 18, FadeOut(14) 18, FadeOut(10) 25, FadeIn(16) 16, FadeOut(16) 15.
constexpr int FRAMES_FADE_IN_15 = 18;
constexpr int FRAMES_FADE_OUT_14 = 18;
constexpr int FRAMES_FADE_OUT_10 = 25;
constexpr int FRAMES_FADE_IN_16 = 16;
constexpr int FRAMES_FADE_OUT_16 = 15;

// Returns 0 when the upper entry is lit and the lower one dim, 1 for the reverse, and -1 for
// anything else, such as both lit or neither drawn. Callers compare the result with an expected 0
// or 1, so a half-drawn prompt fails the test instead of passing as a choice.
int ShownContinueSelection()
{
    bool continueLit = ShowsPicture(screen, CONTINUE_YES_HIGHLIGHTED, 175, 256);
    bool backLit = ShowsPicture(screen, CONTINUE_BACK_HIGHLIGHTED, 197, 310);
    bool continueDim = ShowsPicture(screen, CONTINUE_YES, 175, 256);
    bool backDim = ShowsPicture(screen, CONTINUE_BACK, 197, 310);
    EXPECT_TRUE(ShowsPicture(screen, CONTINUE_BACKGROUND, 0, 0));
    if (continueLit && backDim) {
        return 0;
    }
    if (continueDim && backLit) {
        return 1;
    }
    return -1;
}

}  // namespace

TEST_F(BetweenScreensTest, LevelCompleteShowsItsPictureUntilSpaceEnterOrEscIsPressedAndLetGo)
{
    // A fixed seed keeps the std::rand sequence the same from run to run.
    std::srand(7);
    for (int closingKey : {KEY_SPACE, KEY_ENTER, KEY_ESC}) {
        SCOPED_TRACE(closingKey);
        ScreenScript script;
        // Held a long while: play must not go on while the key is down (Esc would end the game).
        script.Wait(5)
            .Then([] { EXPECT_TRUE(ShowsPicture(screen, LEVEL_COMPLETE_PICTURE, 0, 0)); })
            .Press(closingKey)
            .Wait(50)
            .Release(closingKey);
        // The call blocks until the screen closes, so the queued steps run from inside it, as the
        // screen polls for keys.
        EXPECT_TRUE(LevelCompleteScreen());
        EXPECT_TRUE(script.Finished()) << "returned while the key was still down";
        EXPECT_EQ(key[closingKey], 0);
        EXPECT_TRUE(ShowsPicture(screen, LEVEL_COMPLETE_PICTURE, 0, 0)) << "the picture stays on the screen";
    }
    // fadeFrames is not reset between rounds, so it holds the sum of three: 3 * (18 + 18) = 108.
    EXPECT_EQ(fadeFrames, 3 * (FRAMES_FADE_OUT_14 + FRAMES_FADE_IN_15));
}

TEST_F(BetweenScreensTest, LevelCompletePlaysEachOfTheFiveTunesOnce)
{
    std::srand(1);
    std::set<int> heard;
    // With even draws, forty rounds leave a chance of well under one in a hundred that one of five
    // tunes is missed, and the fixed seed stops the outcome from varying between runs.
    for (int i = 0; i < 40; ++i) {
        ScreenScript script;
        script.Press(KEY_ENTER).Wait(1).Release(KEY_ENTER);
        // Emptied each round, so that the size check counts the tunes of one call only.
        tunes.clear();
        EXPECT_TRUE(LevelCompleteScreen());
        ASSERT_EQ(tunes.size(), 1u);
        EXPECT_FALSE(tunes[0].second) << "played once, not looping";
        EXPECT_GE(tunes[0].first, FIRST_LEVEL_COMPLETE_TUNE);
        EXPECT_LT(tunes[0].first, FIRST_LEVEL_COMPLETE_TUNE + LEVEL_COMPLETE_TUNE_COUNT);
        heard.insert(tunes[0].first);
    }
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(LEVEL_COMPLETE_TUNE_COUNT));
}

TEST_F(BetweenScreensTest, ContinuePromptChoosesByUpDownAndEnterOrSpace)
{
    struct PromptCase {
        const char* what;
        std::vector<int> presses;  // each pressed and released in turn
        int choosingKey;
        bool result;
        int shown;
    };
    const std::vector<PromptCase> cases = {
        {"Enter at once", {}, KEY_ENTER, true, 0},
        {"Down then Enter", {KEY_DOWN}, KEY_ENTER, false, 1},
        {"Down then Space", {KEY_DOWN}, KEY_SPACE, false, 1},
        {"Down at the second entry stays", {KEY_DOWN, KEY_DOWN, KEY_DOWN}, KEY_ENTER, false, 1},
        {"Up at the first entry stays", {KEY_UP, KEY_UP}, KEY_SPACE, true, 0},
        {"Down and back Up", {KEY_DOWN, KEY_UP}, KEY_ENTER, true, 0},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.what);
        tunes.clear();
        ScreenScript script;
        // Runs before the first key press, so it sees the prompt with its starting choice, the
        // upper entry.
        script.Then([] { EXPECT_EQ(ShownContinueSelection(), 0) << "the faded-in picture"; });
        for (int k : c.presses) {
            // The waits keep press and release in separate polls; without them a key could go down
            // and up unseen.
            script.Wait(1).Press(k).Wait(1).Release(k);
        }
        // The selection is checked just before the choosing key goes down, because the screen is
        // black by the time ContinuePrompt returns.
        script.Wait(1).Then([&] { EXPECT_EQ(ShownContinueSelection(), c.shown); }).Press(c.choosingKey);
        EXPECT_EQ(ContinuePrompt(), c.result);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(IsBlack(screen));
        EXPECT_EQ(tunes, (std::vector<std::pair<int, bool>>{{CONTINUE_TUNE, false}}));
        // The script does not release the choosing key and the prompt returns while it is down, so
        // it is lifted by hand here.
        key[c.choosingKey] = 0;
    }
}

TEST_F(BetweenScreensTest, ContinuePromptTakesEnterHeldAsItFadesInBeforeAnyPass)
{
    ScreenScript script;  // installing the key hooks clears key[]
    key[KEY_ENTER] = -1;
    key[KEY_DOWN] = -1;  // would move to the second entry in a first pass
    EXPECT_TRUE(ContinuePrompt());
    // A single poll means Enter was acted on before Down could move the choice; had Down come
    // first, the result would be false.
    EXPECT_EQ(script.Polls(), 1);
    EXPECT_EQ(fadeFrames, FRAMES_FADE_IN_16 + FRAMES_FADE_OUT_16);
}

TEST_F(BetweenScreensTest, EndingShowsFourPicturesWithTwoLoopingTunes)
{
    ScreenScript script;
    script.Then([] { ADD_FAILURE() << "no key shortens the ending"; });
    EXPECT_TRUE(EndingSequence());
    EXPECT_EQ(tunes, (std::vector<std::pair<int, bool>>{{ENDING_TUNE_1, true}, {ENDING_TUNE_2, true}}));
    // An ASSERT, because the loop and the checks after it index the four captured frames.
    ASSERT_EQ(fullFadeFrames.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        int picture = ENDING_PICTURE_1 + i;
        SCOPED_TRACE(picture);
        // Each picture is centred on (320, 240): one 200 pixels wide would start at x = 320 - 100
        // = 220.
        EXPECT_TRUE(ShowsPicture(fullFadeFrames[i], picture, 320 - FakePictureWidth(picture) / 2,
                                 240 - FakePictureHeight(picture) / 2));
    }
    EXPECT_TRUE(ShowsPicture(fullFadeFrames[3], ENDING_CAPTION, 320 - FakePictureWidth(ENDING_CAPTION) / 2,
                             240 - FakePictureHeight(ENDING_CAPTION) / 2 + 100));
    // The caption belongs to the fourth picture, so the third must not contain its colour yet.
    EXPECT_FALSE(ContainsPictureColour(fullFadeFrames[2], ENDING_CAPTION));
    // One fade-out of what was there before, four fade-ins, three fade-outs between pictures and a
    // longer last one: 18 + 72 + 54 + 25 = 169 frames.
    EXPECT_EQ(fadeFrames, FRAMES_FADE_OUT_14 + 4 * FRAMES_FADE_IN_15 + 3 * FRAMES_FADE_OUT_14 + FRAMES_FADE_OUT_10);
    EXPECT_TRUE(IsBlack(screen));
}

TEST_F(BetweenScreensTest, WithoutTheMenusDatafileEveryScreenReturnsFalseAtOnce)
{
    unload_datafile(menusData);
    // unload_datafile frees the data but cannot change the caller's pointer, so it is nulled here;
    // the screens must then find no datafile instead of reading freed memory.
    menusData = nullptr;
    ScreenScript script;
    script.Then([] { ADD_FAILURE() << "a screen polled for keys"; });
    EXPECT_FALSE(LevelCompleteScreen());
    EXPECT_FALSE(ContinuePrompt());
    EXPECT_FALSE(EndingSequence());
    // No tune may start either, so the datafile has to be checked before the music.
    EXPECT_TRUE(tunes.empty());
    EXPECT_TRUE(IsBlack(screen));
}
