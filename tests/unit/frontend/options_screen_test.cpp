// The Options screen driven by scripted keys: values stepped, keys given, the display applied at
// once and the settings saved on leaving.
#include "frontend/options_screen.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/notice.h"
#include "session/player_settings.h"
#include "session/progress.h"
#include "support/frontend_fixture.h"
#include "support/screen_script.h"

namespace {

// The screen's rows from the top, as Down reaches them.
enum { WALK_LEFT, WALK_RIGHT, JUMP, PAUSE, DEFAULTS = 7, MUSIC, EFFECTS, DISPLAY, SCALE };

// Drives the real OptionsScreen() with key scripts prepared beforehand and checks what it does to
// the settings in force, the display and the settings file. A test queues taps and Then() checks
// on a ScreenScript, then calls OptionsScreen(), which plays them and returns once the last Esc
// has closed it. The fixture swaps the screen's sound and display hooks for lambdas that record
// into the two variables here; they are globals because a hook is a plain function pointer, so its
// lambda cannot capture. Settings and hooks are shared by the whole process, so TearDown puts both
// back.
int effectSounds = 0;
std::vector<std::pair<DisplaySetting, int>> displaysApplied;

class OptionsScreenTest : public FrontendTest {
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        // As a run starts without a settings file.
        LoadSettings();
        ClearNotices();
        effectSounds = 0;
        displaysApplied.clear();
        // The hooks in force are kept before they are replaced; they outlive the test, and the
        // next one must not record into this one's lists.
        savedSound = optionsEffectSound;
        savedDisplay = optionsApplyDisplay;
        savedLargestScale = optionsLargestScale;
        optionsEffectSound = [] { ++effectSounds; };
        optionsApplyDisplay = [](DisplaySetting display, int scale) {
            displaysApplied.emplace_back(display, scale);
            return true;
        };
    }
    void TearDown() override
    {
        optionsEffectSound = savedSound;
        optionsApplyDisplay = savedDisplay;
        optionsLargestScale = savedLargestScale;
        // A test may leave its own keys, volumes or scale in force, so the defaults are put back
        // before the base fixture is taken down.
        ChangeSettings(Settings{});
        LoadSettings();
        ClearNotices();
        FrontendTest::TearDown();
    }

    // A key pressed and let go, with a poll of the screen between each step.
    static void Tap(ScreenScript& script, int scancode, int times = 1)
    {
        // Without the wait after the press, the release could come before the screen has polled
        // and the tap be missed; without the one after the release, two taps of one key could look
        // like a single long press.
        for (int i = 0; i < times; ++i) {
            script.Press(scancode).Wait(2).Release(scancode).Wait(2);
        }
    }

    void (*savedSound)() = nullptr;
    bool (*savedDisplay)(DisplaySetting, int) = nullptr;
    int (*savedLargestScale)() = nullptr;
};

// Both volumes start at 10 and move by 1 within 0 to 10, so twelve taps of Left end at 0 and one
// Left with two Rights ends at 10. For the effects that last Right changes nothing, so three taps
// make only 2 sounds.
TEST_F(OptionsScreenTest, LeftLowersAndRightRaisesAVolumeInForceAtOnce)
{
    const struct {
        const char* what;
        int row;
        std::vector<int> taps;
        int music;
        int effects;
        int sounds;
    } cases[] = {
        {"two down", MUSIC, {KEY_LEFT, KEY_LEFT}, 8, 10, 0},
        {"stops at the top", MUSIC, {KEY_LEFT, KEY_RIGHT, KEY_RIGHT}, 10, 10, 0},
        {"stops at silence", MUSIC, std::vector<int>(12, KEY_LEFT), 0, 10, 0},
        {"each change of the effects is heard", EFFECTS, {KEY_LEFT, KEY_RIGHT, KEY_RIGHT}, 10, 10, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The volumes one case leaves stay in force, so each case starts again from the defaults.
        ChangeSettings(Settings{});
        effectSounds = 0;
        ScreenScript script;
        Tap(script, KEY_DOWN, c.row);
        for (int scancode : c.taps) {
            Tap(script, scancode);
        }
        bool looked = false;
        // Runs inside OptionsScreen(), ahead of the closing Esc, and so sees the volumes while the
        // screen is still open. If the screen closed early this would not run and its checks would
        // pass unnoticed, which is why looked is checked afterwards.
        script.Then([&] {
            EXPECT_EQ(PlayerSettings().musicVolume, c.music);
            EXPECT_EQ(PlayerSettings().effectsVolume, c.effects);
            looked = true;
        });
        Tap(script, KEY_ESC);
        OptionsScreen();
        EXPECT_TRUE(looked) << "the screen was still open";
        EXPECT_EQ(effectSounds, c.sounds);
    }
}

// Jump starts on Space and Walk left on the Left key. Giving Left to Jump hands Space to Walk
// left, so neither action is left without a key and the two never share one.
TEST_F(OptionsScreenTest, AKeyGivenSwapsWithTheActionThatHadItAndAReservedOneIsRefused)
{
    ScreenScript script;
    Tap(script, KEY_DOWN, JUMP);
    Tap(script, KEY_ENTER);
    Tap(script, KEY_LEFT);  // Walk left's key
    Tap(script, KEY_DOWN);
    Tap(script, KEY_ENTER);
    Tap(script, KEY_F1);  // the frame rate's
    Tap(script, KEY_ENTER);
    Tap(script, KEY_ESC);  // cancels the choosing
    bool looked = false;
    // Stands between two taps of Esc: the first may end only the choosing, or the screen would be
    // gone before this check.
    script.Then([&] {
        looked = true;
        const KeyBindings& keys = PlayerSettings().bindings;
        EXPECT_EQ(keys.keys[ACTION_JUMP], KEY_LEFT);
        EXPECT_EQ(keys.keys[ACTION_LEFT], KEY_SPACE);
        EXPECT_EQ(keys.keys[ACTION_PAUSE], KEY_P);
        EXPECT_EQ(CurrentBindings().keys[ACTION_JUMP], KEY_LEFT) << "in force for play at once";
    });
    Tap(script, KEY_ESC);
    OptionsScreen();
    EXPECT_TRUE(looked) << "the screen was still open";
}

// A key and a volume both start away from their defaults, so a reset that goes too far shows: Jump
// returns from W to Space while the music stays at 3.
TEST_F(OptionsScreenTest, DefaultsBringBackTheKeysOnly)
{
    Settings chosen;
    BindKey(chosen.bindings, ACTION_JUMP, KEY_W);
    chosen.musicVolume = 3;
    ChangeSettings(chosen);
    ScreenScript script;
    Tap(script, KEY_DOWN, DEFAULTS);
    Tap(script, KEY_ENTER);
    Tap(script, KEY_ESC);
    OptionsScreen();
    EXPECT_EQ(PlayerSettings().bindings.keys[ACTION_JUMP], KEY_SPACE);
    EXPECT_EQ(PlayerSettings().musicVolume, 3);
}

// The scale goes round in a ring where the volumes stop at their ends: Right leads from SCALE_AUTO
// to SCALE_FIT, the first Left leads back and the second on to MAX_SETTING_SCALE. The hook gets
// display and scale together, so the later switch to the whole screen carries the scale already
// chosen.
TEST_F(OptionsScreenTest, AScaleOrDisplayChosenIsAppliedAtOnce)
{
    ScreenScript script;
    Tap(script, KEY_DOWN, SCALE);
    Tap(script, KEY_RIGHT);
    // Checked after a single tap, because the full list at the end would also match if the changes
    // were held back until the screen closed.
    script.Then([] {
        EXPECT_EQ(displaysApplied, (std::vector<std::pair<DisplaySetting, int>>{{DisplaySetting::BUILD_DEFAULT, SCALE_FIT}}));
    });
    Tap(script, KEY_LEFT, 2);
    Tap(script, KEY_UP);
    // The window the tests stand for becomes full screen.
    Tap(script, KEY_ENTER);
    Tap(script, KEY_ESC);
    OptionsScreen();
    const std::vector<std::pair<DisplaySetting, int>> expected = {
        {DisplaySetting::BUILD_DEFAULT, SCALE_FIT},
        {DisplaySetting::BUILD_DEFAULT, SCALE_AUTO},
        {DisplaySetting::BUILD_DEFAULT, MAX_SETTING_SCALE},
        {DisplaySetting::WHOLE_SCREEN, MAX_SETTING_SCALE},
    };
    EXPECT_EQ(displaysApplied, expected);
    EXPECT_EQ(PlayerSettings().scale, MAX_SETTING_SCALE);
}

// A save depends on whether the values differ on leaving, not on whether keys were tapped: effects
// going from 10 to 9 and back to 10 write no file.
TEST_F(OptionsScreenTest, EscSavesWhatChangedAndNothingWhenNothingDid)
{
    const struct {
        const char* what;
        std::vector<int> taps;
        bool saved;
    } cases[] = {
        {"nothing touched", {KEY_UP}, false},
        {"changed and changed back", {KEY_LEFT, KEY_RIGHT}, false},
        {"changed", {KEY_LEFT}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With the file gone, loading gives the defaults, so no case sees what another one saved.
        std::remove("data/settings.ini");
        LoadSettings();
        ScreenScript script;
        Tap(script, KEY_DOWN, EFFECTS);
        for (int scancode : c.taps) {
            Tap(script, scancode);
        }
        script.Then([this] { EXPECT_EQ(ReadScratchFile("data/settings.ini"), "<missing>") << "saved on leaving"; });
        Tap(script, KEY_ESC);
        OptionsScreen();
        EXPECT_EQ(ReadScratchFile("data/settings.ini"), c.saved ? FormatSettings(PlayerSettings()) : "<missing>");
        EXPECT_TRUE(NoticesShowing().empty());
    }
}

TEST_F(OptionsScreenTest, ASaveThatFailsIsSaidOnTheScreenTheMenuComesBackTo)
{
    // A folder under the file's own name cannot be replaced by a file, so the save fails whatever
    // rights the test runs with.
    ASSERT_EQ(mkdir((scratch + "/data/settings.ini").c_str(), 0700), 0);
    LoadSettings();
    ScreenScript script;
    Tap(script, KEY_DOWN, MUSIC);
    Tap(script, KEY_LEFT);
    Tap(script, KEY_ESC);
    OptionsScreen();
    EXPECT_EQ(NoticesShowing(), std::vector<std::string>{"Settings not saved: settings.ini is a folder"});
    EXPECT_EQ(LogLinesWith("*** ERROR : Settings file 'data//settings.ini' not saved: settings.ini is a folder ***"), 1);
    EXPECT_EQ(PlayerSettings().musicVolume, 9) << "still in force for the run";
}

// On a desktop that shows the picture at 2x at most, 3 and 4 are offered as what they are.
TEST_F(OptionsScreenTest, AScaleTheDesktopCannotShowSaysSo)
{
    Settings four;
    four.scale = MAX_SETTING_SCALE;
    std::vector<BITMAP*> shown;
    for (int largest : {MAX_SETTING_SCALE, 2}) {
        ChangeSettings(four);
        // The hook is a plain function pointer, so a lambda capturing largest would not fit; one
        // of two lambdas without captures is picked instead.
        optionsLargestScale = largest == 2 ? [] { return 2; } : [] { return MAX_SETTING_SCALE; };
        ScreenScript script;
        Tap(script, KEY_DOWN, SCALE);
        // The picture is copied while the screen is open, since the two runs can only be compared
        // after both have closed.
        script.Then([&] {
            shown.push_back(create_bitmap(screen->w, screen->h));
            blit(screen, shown.back(), 0, 0, 0, 0, screen->w, screen->h);
        });
        Tap(script, KEY_ESC);
        OptionsScreen();
    }
    ASSERT_EQ(shown.size(), 2u);
    // Only the scale's value differs, and only after its "4".
    constexpr int AFTER_THE_FOUR = 368;
    int differing = 0;
    // Starts one past the last column and stays there if no pixel differs, in which case the check
    // on leftmost would pass by itself; the count of differing pixels rules that out.
    int leftmost = shown[0]->w;
    for (int y = 0; y < shown[0]->h; ++y) {
        for (int x = 0; x < shown[0]->w; ++x) {
            if (getpixel(shown[0], x, y) != getpixel(shown[1], x, y)) {
                ++differing;
                leftmost = std::min(leftmost, x);
            }
        }
    }
    EXPECT_GT(differing, 0) << "the row reads the same";
    EXPECT_GE(leftmost, AFTER_THE_FOUR);
    for (BITMAP* picture : shown) {
        destroy_bitmap(picture);
    }
}

}  // namespace

namespace {

// The assists open behind a notice read once: Esc at the notice opens nothing, Enter goes on and
// is remembered, and the next time the page opens at once.
TEST_F(OptionsScreenTest, TheAssistsOpenBehindANoticeReadOnce)
{
    // Past the ghost row.
    constexpr int ASSIST = SCALE + 2;
    // That the notice was read is kept in the progress file, so the test names one of its own and
    // drops what is already in memory.
    SetProgressPath("data/progress.ini");
    ForgetLoadedProgress();
    {
        ScreenScript script;
        Tap(script, KEY_DOWN, ASSIST);
        Tap(script, KEY_ENTER);
        Tap(script, KEY_ESC);
        // This tap tells the outcomes apart: had Esc opened the assists, Left would have lowered
        // the speed from full.
        Tap(script, KEY_LEFT);
        script.Then([] { EXPECT_EQ(PlayerSettings().gameSpeed, FULL_GAME_SPEED) << "Esc at the notice opens nothing"; });
        // The first Enter brings the notice back and the second accepts it. Left then lowers the
        // speed to 90, and Down and Right switch invincible on.
        Tap(script, KEY_ENTER);
        Tap(script, KEY_ENTER);
        Tap(script, KEY_LEFT);
        Tap(script, KEY_DOWN);
        Tap(script, KEY_RIGHT);
        bool looked = false;
        script.Then([&] {
            EXPECT_EQ(PlayerSettings().gameSpeed, 90);
            EXPECT_EQ(PlayerSettings().invincible, 1);
            EXPECT_EQ(PlayerSettings().infiniteLives, 0);
            looked = true;
        });
        // One Esc leaves the assists and the next leaves the Options screen.
        Tap(script, KEY_ESC);
        Tap(script, KEY_ESC);
        OptionsScreen();
        EXPECT_TRUE(looked) << "the screen was left early";
    }
    EXPECT_NE(ReadScratchFile("data/progress.ini").find("assist_noticed = 1\n"), std::string::npos);
    // With memory cleared, the second visit has to learn from the file that the notice was read.
    // The speed is still 90, so Left gives 80 if the assists open at once; behind a notice it
    // would stay at 90.
    ForgetLoadedProgress();
    {
        ScreenScript script;
        Tap(script, KEY_DOWN, ASSIST);
        Tap(script, KEY_ENTER);
        Tap(script, KEY_LEFT);
        bool looked = false;
        script.Then([&] {
            EXPECT_EQ(PlayerSettings().gameSpeed, 80) << "no notice the second time";
            looked = true;
        });
        Tap(script, KEY_ESC);
        Tap(script, KEY_ESC);
        OptionsScreen();
        EXPECT_TRUE(looked) << "the screen was left early";
    }
    SetProgressPath("");
    ForgetLoadedProgress();
}

}  // namespace
