// The level-complete picture, the continue prompt and the ending sequence, called from level play.
#include "frontend/between_screens.h"

#include <allegro.h>

#include <cstdlib>

#include "frontend/menu_selection.h"
#include "frontend/menus_data.h"
#include "frontend/screen_wait.h"
#include "platform/service/fade.h"
#include "platform/run/frame_clock.h"
#include "platform/display/presenter.h"
#include "platform/service/run_service.h"
#include "platform/run/test_events.h"

namespace {

constexpr int LEVEL_COMPLETE_FADE_OUT_STEP = 14;
constexpr int LEVEL_COMPLETE_FADE_IN_STEP = 15;
// The tune starts a moment before the picture comes up.
constexpr unsigned int LEVEL_COMPLETE_TUNE_LEAD_MS = 650;

constexpr int CONTINUE_FADE_STEP = 16;
constexpr int CONTINUE_YES_X = 175;
constexpr int CONTINUE_YES_Y = 256;
constexpr int CONTINUE_BACK_X = 197;
constexpr int CONTINUE_BACK_Y = 310;

constexpr int ENDING_FADE_OUT_STEP = 14;
constexpr int ENDING_FADE_IN_STEP = 15;
// The caption sits under the fourth picture.
constexpr int ENDING_CAPTION_BELOW_CENTRE = 100;

// One picture of the ending: the music to start first (or none), the pause before it, the picture,
// how long it is held and the fade-out that ends it.
struct EndingStep {
    int tune;
    unsigned int leadMs;
    int picture;
    bool withCaption;
    unsigned int holdMs;
    int fadeOutStep;
};

constexpr int NO_TUNE = -1;

const EndingStep ENDING_STEPS[] = {
    {ENDING_TUNE_1, 1500, ENDING_PICTURE_1, false, 6000, 14},
    {NO_TUNE, 0, ENDING_PICTURE_2, false, 3000, 14},
    {ENDING_TUNE_2, 400, ENDING_PICTURE_3, false, 10000, 14},
    {NO_TUNE, 0, ENDING_PICTURE_4, true, 5000, 10},
};

bool MenusReady()
{
    return EnsureMenusData() && backBuffer != nullptr;
}

bool RunLevelCompleteScreen()
{
    FadeOut(LEVEL_COMPLETE_FADE_OUT_STEP);
    stop_midi();
    if (!MenusReady()) {
        return false;
    }
    int tune = FIRST_LEVEL_COMPLETE_TUNE + std::rand() % LEVEL_COMPLETE_TUNE_COUNT;
    PlayMenusTune(tune, false);
    RestServiced(LEVEL_COMPLETE_TUNE_LEAD_MS);
    clear_to_color(backBuffer, makecol(0, 0, 0));
    DrawMenusSprite(backBuffer, LEVEL_COMPLETE_PICTURE, 0, 0);
    FadeIn(backBuffer, LEVEL_COMPLETE_FADE_IN_STEP);
    EmitEvent("screen", "level_complete");
    // The picture is already on the screen: nothing to copy while waiting.
    WaitForAnyKey({KEY_SPACE, KEY_ENTER, KEY_ESC});
    // Play goes on only once the key is up: a held Esc would end the game in the next tick, a held
    // Space make the figure jump.
    WaitForKeysUp({KEY_SPACE, KEY_ENTER, KEY_ESC});
    stop_midi();
    return true;
}

bool RunContinuePrompt()
{
    stop_midi();
    if (!MenusReady()) {
        return false;
    }
    PlayMenusTune(CONTINUE_TUNE, false);
    clear_to_color(backBuffer, makecol(0, 0, 0));
    DrawContinuePrompt(backBuffer, CONTINUE_ENTRY_CONTINUE);
    FadeIn(backBuffer, CONTINUE_FADE_STEP);
    EmitEvent("screen", "continue");
    clear_bitmap(backBuffer);
    int selection = CONTINUE_ENTRY_CONTINUE;
    PollScreenInput();
    if (!key[KEY_ENTER]) {
        selection = RunMenuPasses(selection, CONTINUE_ENTRY_BACK_TO_MENU, DrawContinuePrompt);
    }
    // The tune is left to finish on its own.
    FadeOut(CONTINUE_FADE_STEP);
    return selection == CONTINUE_ENTRY_CONTINUE;
}

bool RunEndingSequence()
{
    EmitEvent("screen", "ending");
    FadeOut(ENDING_FADE_OUT_STEP);
    stop_midi();
    if (!MenusReady()) {
        return false;
    }
    for (const EndingStep& step : ENDING_STEPS) {
        if (step.tune != NO_TUNE) {
            stop_midi();
            PlayMenusTune(step.tune, true);
            RestServiced(step.leadMs);
        }
        clear_to_color(backBuffer, makecol(0, 0, 0));
        DrawMenusCentred(backBuffer, step.picture);
        if (step.withCaption) {
            DrawMenusCentred(backBuffer, ENDING_CAPTION, ENDING_CAPTION_BELOW_CENTRE);
        }
        FadeIn(backBuffer, ENDING_FADE_IN_STEP);
        RestServiced(step.holdMs);
        FadeOut(step.fadeOutStep);
    }
    // The last tune keeps playing into the high-score table.
    return true;
}

}  // namespace

void DrawContinuePrompt(BITMAP* target, int selection)
{
    DrawMenusSprite(target, CONTINUE_BACKGROUND, 0, 0);
    DrawMenusSprite(target, selection == CONTINUE_ENTRY_CONTINUE ? CONTINUE_YES_HIGHLIGHTED : CONTINUE_YES,
                    CONTINUE_YES_X, CONTINUE_YES_Y);
    DrawMenusSprite(target, selection == CONTINUE_ENTRY_BACK_TO_MENU ? CONTINUE_BACK_HIGHLIGHTED : CONTINUE_BACK,
                    CONTINUE_BACK_X, CONTINUE_BACK_Y);
}

// Each screen runs inside a logic tick: the time it took is not played back as ticks.
bool LevelCompleteScreen()
{
    bool result = RunLevelCompleteScreen();
    DropElapsedTicks();
    return result;
}

bool ContinuePrompt()
{
    bool result = RunContinuePrompt();
    DropElapsedTicks();
    return result;
}

bool EndingSequence()
{
    bool result = RunEndingSequence();
    DropElapsedTicks();
    return result;
}
