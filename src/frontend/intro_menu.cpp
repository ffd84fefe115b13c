// The intro sequence (three pictures with music, shown once) and the main menu.
#include "frontend/intro_menu.h"

#include <allegro.h>

#include "frontend/high_score_screen.h"
#include "frontend/level_chooser.h"
#include "frontend/menu_look.h"
#include "frontend/options_screen.h"
#include "frontend/menu_selection.h"
#include "frontend/screen_wait.h"
#include "platform/service/fade.h"
#include "platform/run/frame_clock.h"
#include "platform/run/mode_request.h"
#include "platform/display/presenter.h"
#include "platform/service/run_service.h"
#include "platform/run/test_events.h"

namespace {

constexpr int INTRO_FADE_OUT_STEP = 14;
constexpr int INTRO_FADE_IN_STEP = 15;
// The tune plays a moment on a black screen before the first picture.
constexpr unsigned int INTRO_TUNE_LEAD_MS = 700;

// One picture of the intro: where it goes (the second relative to the screen centre), how long
// it is held at full strength and the fade-out that ends it.
struct IntroStep {
    int picture;
    bool fromCentre;
    int x;
    int y;
    unsigned int holdMs;
    int fadeOutStep;
};

const IntroStep INTRO_STEPS[] = {
    {INTRO_PICTURE_1, false, 200, 206, 700, 14},
    {INTRO_PICTURE_2, true, -113, -17, 1000, 13},
    {INTRO_PICTURE_3, false, 0, 0, 2200, 13},
};

constexpr int MENU_FADE_OUT_STEP = 24;

constexpr int MENU_TITLE_Y = 50;

struct MenuEntryPictures {
    int normal;
    int highlighted;
    int y;
};

const MenuEntryPictures MENU_ENTRIES[] = {
    {MENU_START, MENU_START_HIGHLIGHTED, 250},
    {MENU_HIGH_SCORES, MENU_HIGH_SCORES_HIGHLIGHTED, 300},
    {MENU_QUIT, MENU_QUIT_HIGHLIGHTED, 350},
};

constexpr int LAST_MENU_ENTRY = MENU_ENTRY_QUIT;

// The two screens past the three entries, named at the menu's foot.
constexpr const char* MENU_KEYS_HINT = "O  Options     L  Levels";
constexpr int MENU_HINT_Y = 450;

}  // namespace

bool PlayIntro()
{
    EmitEvent("screen", "intro");
    FadeOut(INTRO_FADE_OUT_STEP);
    stop_midi();
    if (!EnsureMenusData() || backBuffer == nullptr) {
        return false;
    }
    PlayMenusTune(INTRO_TUNE, true);
    RestServiced(INTRO_TUNE_LEAD_MS);
    for (const IntroStep& step : INTRO_STEPS) {
        int x = step.fromCentre ? SCREEN_W / 2 + step.x : step.x;
        int y = step.fromCentre ? SCREEN_H / 2 + step.y : step.y;
        clear_to_color(backBuffer, makecol(0, 0, 0));
        DrawMenusSprite(backBuffer, step.picture, x, y);
        FadeIn(backBuffer, INTRO_FADE_IN_STEP);
        RestServiced(step.holdMs);
        FadeOut(step.fadeOutStep);
    }
    // The intro tune goes on under the menu until level play changes the music.
    return true;
}

void DrawMainMenu(BITMAP* target, int selection)
{
    DrawMenusCentredX(target, MENU_TITLE, MENU_TITLE_Y);
    for (int entry = 0; entry <= LAST_MENU_ENTRY; ++entry) {
        const MenuEntryPictures& pictures = MENU_ENTRIES[entry];
        // Both pictures of an entry share the highlighted one's left edge.
        int x = SCREEN_W / 2 - MenusBitmap(pictures.highlighted)->w / 2;
        DrawMenusSprite(target, entry == selection ? pictures.highlighted : pictures.normal, x, pictures.y);
    }
    DrawMenuHint(target, MENU_KEYS_HINT, SCREEN_W / 2 - MenuTextWidth(MENU_KEYS_HINT) / 2, MENU_HINT_Y);
}

bool MainMenu()
{
    FadeOut(MENU_FADE_OUT_STEP);
    if (!EnsureMenusData() || backBuffer == nullptr) {
        return false;
    }
    clear_to_color(backBuffer, makecol(0, 0, 0));
    int selection = MENU_ENTRY_START;
    while (true) {
        EmitEvent("screen", "menu");
        PollScreenInput();
        // Enter still held (from the last screen) chooses before anything is drawn.
        int screenKey = 0;
        if (!key[KEY_ENTER]) {
            selection = RunMenuPassesWithKeys(selection, LAST_MENU_ENTRY, DrawMainMenu, {KEY_O, KEY_L}, screenKey);
        }
        if (screenKey == KEY_O) {
            OptionsScreen();
            continue;
        }
        if (screenKey == KEY_L) {
            if (!LevelsScreen()) {
                continue;
            }
            selection = MENU_ENTRY_START;
        }
        switch (selection) {
        case MENU_ENTRY_START:
            RequestMode(MODE_GAME);
            ResumeFrameLoop();
            return true;
        case MENU_ENTRY_HIGH_SCORES:
            HighScoreScreen(-1, -1);
            break;
        default:
            unload_datafile(menusData);
            menusData = nullptr;
            return false;
        }
    }
}
