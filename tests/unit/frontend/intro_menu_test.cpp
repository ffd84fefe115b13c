// The intro sequence and the main menu, driven by scripted keys.
#include "frontend/intro_menu.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "frontend/menu_selection.h"
#include "support/fake_menus.h"
#include "support/frontend_fixture.h"
#include "support/headless.h"
#include "support/screen_script.h"

namespace {

using IntroMenuTest = FrontendTest;

const char* const NO_TABLE_LINE = "Couldn't open 'misc/highscores.dat'";

int EntryX(int highlighted)
{
    return 320 - FakePictureWidth(highlighted) / 2;
}

// Which entry the screen shows highlighted; -1 when the picture is not a menu with one lit entry.
int ShownMenuSelection()
{
    if (!ShowsPicture(screen, MENU_TITLE, 320 - FakePictureWidth(MENU_TITLE) / 2, 50)) {
        return -1;
    }
    const int entries[3][3] = {{MENU_START, MENU_START_HIGHLIGHTED, 250},
                               {MENU_HIGH_SCORES, MENU_HIGH_SCORES_HIGHLIGHTED, 300},
                               {MENU_QUIT, MENU_QUIT_HIGHLIGHTED, 350}};
    int lit = -1;
    for (int e = 0; e < 3; ++e) {
        int x = EntryX(entries[e][1]);
        if (ShowsPicture(screen, entries[e][1], x, entries[e][2])) {
            if (lit != -1) {
                return -1;
            }
            lit = e;
        } else if (!ShowsPicture(screen, entries[e][0], x, entries[e][2])) {
            return -1;
        }
    }
    return lit;
}

}  // namespace

TEST_F(IntroMenuTest, IntroShowsThreePicturesWithItsLoopingTune)
{
    ScreenScript script;
    script.Then([] { ADD_FAILURE() << "no key shortens the intro"; });
    EXPECT_TRUE(PlayIntro());
    EXPECT_EQ(tunes, (std::vector<std::pair<int, bool>>{{INTRO_TUNE, true}}));
    ASSERT_EQ(fullFadeFrames.size(), 3u);
    EXPECT_TRUE(ShowsPicture(fullFadeFrames[0], INTRO_PICTURE_1, 200, 206));
    EXPECT_TRUE(ShowsPicture(fullFadeFrames[1], INTRO_PICTURE_2, 320 - 113, 240 - 17));
    EXPECT_TRUE(ShowsPicture(fullFadeFrames[2], INTRO_PICTURE_3, 0, 0));
    // FadeOut 14, three FadeIn 15, FadeOut 14, 13, 13.
    EXPECT_EQ(fadeFrames, 18 + 3 * 18 + 18 + 19 + 19);
    EXPECT_TRUE(IsBlack(screen));
}

TEST_F(IntroMenuTest, IntroAndMenuLoadTheDatafileWhenNeededAndFailWithoutIt)
{
    unload_datafile(menusData);
    menusData = nullptr;
    EXPECT_FALSE(PlayIntro());
    EXPECT_FALSE(MainMenu());
    EXPECT_TRUE(tunes.empty());
    EXPECT_EQ(ReadScratchFile("data/log.txt"), "<missing>");
}

TEST_F(IntroMenuTest, EnterHeldAsTheMenuOpensStartsBeforeAnythingIsDrawn)
{
    RequestMode(MODE_MENU);
    RequestFrameLoopEnd();
    ScreenScript script;  // installing the key hooks clears key[]
    key[KEY_ENTER] = -1;
    key[KEY_DOWN] = -1;
    EXPECT_TRUE(MainMenu());
    EXPECT_EQ(currentMode, MODE_GAME);
    EXPECT_FALSE(leaveFrameLoop);
    EXPECT_TRUE(IsBlack(screen));
}

TEST_F(IntroMenuTest, MenuChoosesByUpDownAndEnterOrSpace)
{
    struct MenuCase {
        const char* what;
        std::vector<int> presses;
        int choosingKey;
        int shown;
    };
    // Only start and quit end the menu; the high-score entry is covered below.
    const std::vector<MenuCase> cases = {
        {"Enter on the first pass", {}, KEY_ENTER, MENU_ENTRY_START},
        {"Up on the first entry stays", {KEY_UP}, KEY_SPACE, MENU_ENTRY_START},
        {"down to quit", {KEY_DOWN, KEY_DOWN}, KEY_ENTER, MENU_ENTRY_QUIT},
        {"Down on the last entry stays", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN}, KEY_SPACE, MENU_ENTRY_QUIT},
        {"down and up again", {KEY_DOWN, KEY_DOWN, KEY_UP, KEY_UP}, KEY_ENTER, MENU_ENTRY_START},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (menusData == nullptr) {
            menusData = MakeFakeMenusData();
        }
        ScreenScript script;
        script.Wait(2).Then([] { EXPECT_EQ(ShownMenuSelection(), MENU_ENTRY_START); });
        for (int k : c.presses) {
            script.Press(k).Wait(1).Release(k).Wait(1);
        }
        script.Then([&] { EXPECT_EQ(ShownMenuSelection(), c.shown); }).Press(c.choosingKey);
        bool play = MainMenu();
        EXPECT_EQ(play, c.shown == MENU_ENTRY_START);
        if (c.shown == MENU_ENTRY_QUIT) {
            EXPECT_EQ(menusData, nullptr) << "quit unloads the datafile";
        }
        EXPECT_TRUE(tunes.empty()) << "the menu leaves the music alone";
        key[c.choosingKey] = 0;
    }
}

TEST_F(IntroMenuTest, HoldingDownMovesOneEntryAndSpaceActsBeforeTheKeysMove)
{
    ScreenScript script;
    script.Wait(1)  // the menu's own poll before its first pass
        .Press(KEY_DOWN)
        .Wait(10)
        .Then([] { EXPECT_EQ(ShownMenuSelection(), MENU_ENTRY_HIGH_SCORES); })
        .Release(KEY_DOWN)
        .Wait(1)
        // Space in the same poll as Up: the entry is chosen before Up is read.
        .Press(KEY_UP)
        .Press(KEY_SPACE)
        .Wait(1)
        .Release(KEY_SPACE)
        .Release(KEY_UP)
        .Wait(2)
        .Then([] { EXPECT_EQ(ShownMenuSelection(), MENU_ENTRY_HIGH_SCORES); })
        .Press(KEY_DOWN)
        .Wait(1)
        .Release(KEY_DOWN)
        .Press(KEY_ENTER);
    EXPECT_FALSE(MainMenu());
    // No table file in the scratch folder: the one showing of the table logs its line.
    EXPECT_EQ(LogLinesWith(NO_TABLE_LINE), 1);
}

TEST_F(IntroMenuTest, HighScoreEntryShowsTheTableAgainWhileEnterIsHeld)
{
    ScreenScript script;
    script.Wait(1)  // the menu's own poll before its first pass
        .Press(KEY_DOWN)
        .Wait(1)
        .Release(KEY_DOWN)
        .Wait(1)
        .Press(KEY_ENTER)
        .Wait(2)
        .Release(KEY_ENTER)
        .Wait(2)
        .Then([] { EXPECT_EQ(ShownMenuSelection(), MENU_ENTRY_HIGH_SCORES) << "back on the same entry"; })
        .Press(KEY_UP)
        .Wait(1)
        .Release(KEY_UP)
        .Press(KEY_ENTER);
    EXPECT_TRUE(MainMenu());
    // No table file in the scratch folder: each showing of the table logs one line.
    EXPECT_EQ(LogLinesWith(NO_TABLE_LINE), 2);
}

TEST_F(IntroMenuTest, MenuCopiesItsPictureOnlyWhenTheSelectionChanges)
{
    const int markerColour = makecol(1, 2, 3);
    ScreenScript script;
    script.Wait(2)
        .Then([&] { putpixel(screen, 630, 470, markerColour); })
        .Wait(20)
        .Then([&] { EXPECT_TRUE(HasRgb(getpixel(screen, 630, 470), 1, 2, 3)) << "copied though nothing changed"; })
        .Press(KEY_DOWN)
        .Wait(1)
        .Then([&] { EXPECT_FALSE(HasRgb(getpixel(screen, 630, 470), 1, 2, 3)) << "the move was not shown"; })
        .Release(KEY_DOWN)
        .Press(KEY_UP)
        .Wait(1)
        .Release(KEY_UP)
        .Press(KEY_ENTER);
    EXPECT_TRUE(MainMenu());
}

// A still screen rests: across a hundred polls without input it draws nothing, and the next key
// that changes its picture draws it once.
TEST_F(IntroMenuTest, AStillMenuDrawsNothingUntilAKeyComes)
{
    static int painted;
    painted = 0;
    int paintedAtKey = -1;
    ScreenScript script;
    script.Wait(100)
        .Then([&] { paintedAtKey = painted; })
        .Press(KEY_DOWN)
        .Wait(1)
        .Release(KEY_DOWN)
        .Wait(100)
        .Press(KEY_ENTER);
    const int chosen = RunMenuPasses(0, 2, [](BITMAP* target, int selection) {
        ++painted;
        DrawMainMenu(target, selection);
    });
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(paintedAtKey, 1) << "only the first picture before the key";
    EXPECT_EQ(painted, 2) << "one picture for the key, none for the polls after it";
}

TEST(MenuSelection, StepsOneEntryPerPressWithoutWrapping)
{
    struct StepCase {
        int selection;
        int lastEntry;
        bool up;
        bool down;
        int first;   // after the first poll
        int second;  // after a second poll with the keys still held
    };
    const StepCase cases[] = {
        {0, 2, false, true, 1, 1}, {2, 2, false, true, 2, 2}, {1, 2, true, false, 0, 0}, {0, 2, true, false, 0, 0},
        {1, 1, false, true, 1, 1}, {1, 2, false, false, 1, 1},
        // Both held: Up is reported first and Down is not polled, so its press is seen next time.
        {1, 2, true, true, 0, 1},
    };
    for (const StepCase& c : cases) {
        ClearInput();
        key[KEY_UP] = c.up ? -1 : 0;
        key[KEY_DOWN] = c.down ? -1 : 0;
        int selection = StepMenuSelection(c.selection, c.lastEntry);
        EXPECT_EQ(selection, c.first);
        EXPECT_EQ(StepMenuSelection(selection, c.lastEntry), c.second);
    }
}
