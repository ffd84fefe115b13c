// Options (O on the main menu): the keys and pad buttons, the two volumes, window or full screen and
// scale, and the assists behind their notice.
#include "frontend/options_screen.h"

#include <allegro.h>

#include <string>

#include "frontend/menu_look.h"
#include "platform/display/presenter.h"
#include "frontend/screen_wait.h"
#include "platform/display/display_mode.h"
#include "platform/input/control_names.h"
#include "platform/input/input.h"
#include "session/player_settings.h"
#include "session/progress.h"
#include "platform/run/test_events.h"

void (*optionsEffectSound)() = nullptr;
// The display is reached through these two pointers, so other functions can be put in place of the
// real ones without touching the screen's code.
bool (*optionsApplyDisplay)(DisplaySetting display, int scale) = ApplyDisplayChoice;
int (*optionsLargestScale)() = LargestUsableScale;

namespace {

// The screen's rows, top to bottom. Each but Defaults shows and changes one row of the settings
// table; a heading starts a section.
struct OptionsRow {
    // The name FindSetting looks up in the settings table; null on the rows that have no setting
    // of their own, Defaults and Assist.
    const char* setting;
    // Null for a key or button: the action's own name.
    const char* label;
    // Set only on the first row of a section. It is drawn one line above that row and, except on a
    // page's first row, also makes RowY open a gap there.
    const char* heading;
    // The row that opens the assists' page.
    bool opensAssist = false;
};

// The selection is an index into this table. Assist has to stay last, because leaving its page
// selects the last row. A row with neither a setting nor opensAssist acts as Defaults when chosen,
// so a second one would reset the bindings too.
const OptionsRow ROWS[] = {
    {"left", nullptr, "Controls"},
    {"right", nullptr, nullptr},
    {"jump", nullptr, nullptr},
    {"pause", nullptr, nullptr},
    {"pad_jump", nullptr, nullptr},
    {"pad_pause", nullptr, nullptr},
    {"pad_back", nullptr, nullptr},
    {nullptr, "Defaults", nullptr},
    {"music_volume", "Music volume", "Sound"},
    {"effects_volume", "Effects volume", nullptr},
    {"display", "Display", "Display"},
    {"scale", "Scale", nullptr},
    {"ghost", "Ghost", "Play"},
    {nullptr, "Assist", nullptr, true},
};

const OptionsRow ASSIST_ROWS[] = {
    {"game_speed", "Game speed", nullptr},
    {"invincible", "Invincible", nullptr},
    {"infinite_lives", "Infinite lives", nullptr},
};

// One list of rows with its title. Drawing and key handling go through the current page, so both
// lists share the same code; count bounds the selection and the drawing loops.
struct OptionsPage {
    const char* title;
    const OptionsRow* rows;
    int count;
};

const OptionsPage MAIN_PAGE{"Options", ROWS, static_cast<int>(sizeof ROWS / sizeof ROWS[0])};
const OptionsPage ASSIST_PAGE{"Assist", ASSIST_ROWS, static_cast<int>(sizeof ASSIST_ROWS / sizeof ASSIST_ROWS[0])};
// The page shown; the rows below are this page's.
const OptionsPage* page = &MAIN_PAGE;

const char* const ASSIST_NOTICE[] = {"Assist changes the rules to help you finish;", "runs with assist are kept apart."};

constexpr int TITLE_Y = 20;
constexpr int SECTION_X = 90;
constexpr int LABEL_X = 150;
constexpr int VALUE_X = 360;
constexpr int FIRST_ROW_Y = 64;
// A gap before each section but the first.
constexpr int SECTION_GAP = MENU_LINE_HEIGHT + 4;
constexpr int FOOTER_Y = 458;

// Adds one gap for each heading from row 1 down to this row; row 0's heading is left out because
// FIRST_ROW_Y already leaves room for it. Music volume, row 8, sits at 64 + 8 * 22 + 26 = 266.
// Assist, row 13, has three gaps above it and sits at 64 + 286 + 78 = 428, 30 pixels above the
// footer, so another section would run into it.
int RowY(int row)
{
    int y = FIRST_ROW_Y + row * MENU_LINE_HEIGHT;
    for (int above = 1; above <= row; ++above) {
        if (page->rows[above].heading != nullptr) {
            y += SECTION_GAP;
        }
    }
    return y;
}

// The setting a row changes; null for Defaults.
const SettingRow* SettingOf(int row)
{
    // The Assist row gives null just as Defaults does, so a caller that treats the two differently
    // has to test opensAssist first.
    if (page->rows[row].opensAssist) {
        return nullptr;
    }
    return page->rows[row].setting != nullptr ? FindSetting(page->rows[row].setting) : nullptr;
}

// The display row shows and switches the mode in use, which the program may have chosen itself.
bool IsDisplayRow(const SettingRow* setting)
{
    // Compared by address: this relies on FindSetting returning the same table row each time it is
    // given a name.
    return setting != nullptr && setting == FindSetting("display");
}

// A volume of 3 out of 10 gives "###------- 3". The volume must lie between 0 and most: a negative
// count turns into a huge length in the cast, and the string constructor throws.
std::string VolumeText(int volume, int most)
{
    return std::string(static_cast<std::size_t>(volume), '#') + std::string(static_cast<std::size_t>(most - volume), '-') +
           " " + std::to_string(volume);
}

std::string RowLabel(int row)
{
    const SettingRow* setting = SettingOf(row);
    // A row without a setting must have a label, since a null one cannot become a string. A row
    // without a label must be a key or a pad button, because the line below takes whatever is not
    // a key for a pad button.
    if (page->rows[row].label != nullptr || setting == nullptr) {
        return page->rows[row].label;
    }
    return setting->kind == SettingKind::KEY ? KeyActionLabel(static_cast<KeyAction>(setting->action))
                                             : PadActionLabel(static_cast<PadAction>(setting->action));
}

std::string RowValue(const Settings& settings, int row)
{
    if (page->rows[row].opensAssist) {
        return AnyAssistOn(settings) ? "on" : "off";
    }
    const SettingRow* setting = SettingOf(row);
    if (setting == nullptr) {
        return "";
    }
    const int value = SettingValue(*setting, settings);
    switch (setting->kind) {
    case SettingKind::KEY:
        return KeyLabel(value);
    case SettingKind::PAD_BUTTON:
        return "Button " + std::to_string(value);
    case SettingKind::VALUE:
        break;
    }
    if (IsDisplayRow(setting)) {
        return DisplayIsFullScreen() ? "Full screen" : "Window";
    }
    // Tested ahead of the bar below, so the speed reads as a percentage whether or not its table
    // row has words.
    if (setting == FindSetting("game_speed")) {
        return std::to_string(value) + " %";
    }
    // A number alone is a volume, drawn as a bar.
    if (setting->words[0].text == nullptr) {
        return VolumeText(value, setting->high);
    }
    // A scale the desktop cannot show would be lowered when set; the row says so.
    if (setting == FindSetting("scale") && value >= 1 && value > optionsLargestScale()) {
        return SettingText(*setting, settings) + " (too large)";
    }
    return SettingText(*setting, settings);
}

// Draws the whole page from scratch, as ShowMenuPicture leaves the back buffer cleared. A message
// takes the place of the key help in the footer; ChooseKey and ChooseButton use it for their
// prompts.
void ShowOptions(const Settings& settings, int selection, const std::string& message)
{
    DrawMenuBackdrop(backBuffer);
    DrawMenuHeading(backBuffer, page->title, TITLE_Y);
    for (int row = 0; row < page->count; ++row) {
        if (page->rows[row].heading != nullptr) {
            // One line above its own row: "Sound" is at 266 - 22 = 244, which is 26 below the
            // Defaults row at 218.
            DrawMenuHint(backBuffer, page->rows[row].heading, SECTION_X, RowY(row) - MENU_LINE_HEIGHT);
        }
    }
    for (int row = 0; row < page->count; ++row) {
        DrawMenuText(backBuffer, RowLabel(row), LABEL_X, RowY(row), row == selection);
        DrawMenuText(backBuffer, RowValue(settings, row), VALUE_X, RowY(row), false);
    }
    const std::string footer =
        message.empty() ? ChooseControlName() + " choose   Left/Right change   " + BackControlName() + " back" : message;
    textout_centre_ex(backBuffer, font, footer.c_str(), SCREEN_W / 2, FOOTER_Y, makecol(230, 230, 230), -1);
    ShowMenuPicture();
}

// The next key pressed, after Enter has been let go; 0 for Esc.
int CaptureKey()
{
    // The Enter or Space that chose the row is still down here and would otherwise be captured as
    // the new key.
    WaitForKeysUp({KEY_ENTER, KEY_SPACE});
    clear_keybuf();
    EmitEvent("options", "capture");
    while (true) {
        PollScreenInput();
        // Starts at 1, which leaves 0 free to mean cancelled. If several keys are down at once,
        // the lowest scancode is taken.
        for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
            if (key[scancode]) {
                // Without this wait the options loop could act on the same press, for example
                // moving the selection after Up was bound.
                WaitForKeysUp({scancode});
                return scancode == KEY_ESC ? 0 : scancode;
            }
        }
        IdleUntilNextPoll();
    }
}

// The next pad button pressed (from 1); 0 for Esc or without a pad.
int CaptureButton()
{
    WaitForKeysUp({KEY_ENTER, KEY_SPACE});
    if (num_joysticks == 0) {
        return 0;
    }
    while (true) {
        PollScreenInput();
        // Allegro refreshes joy[] only when polled, so without this call a press would not be
        // seen.
        poll_joystick();
        if (key[KEY_ESC]) {
            WaitForKeysUp({KEY_ESC});
            return 0;
        }
        // Only the first pad is read. Its button[0] is returned as 1, so 0 can stand for no
        // choice.
        for (int button = 0; button < joy[0].num_buttons; ++button) {
            if (joy[0].button[button].b) {
                return button + 1;
            }
        }
        IdleUntilNextPoll();
    }
}

// Left/Right on a row that has a value to step; true when something changed.
bool Change(Settings& settings, int row, int step)
{
    const SettingRow* setting = SettingOf(row);
    if (setting == nullptr || setting->kind != SettingKind::VALUE) {
        return false;
    }
    if (IsDisplayRow(setting)) {
        // Toggles from the mode in use, not from the stored setting, so Left and Right do the same
        // here and step is not used.
        settings.display = DisplayIsFullScreen() ? DisplaySetting::WINDOW : DisplaySetting::WHOLE_SCREEN;
        return true;
    }
    return StepSetting(*setting, settings, step);
}

// Blocks until a key is captured, and returns the text for the next footer, empty for the usual
// help. The row must be one of a key setting, as SettingOf's result is used unchecked.
std::string ChooseKey(Settings& settings, int row)
{
    const KeyAction action = static_cast<KeyAction>(SettingOf(row)->action);
    ShowOptions(settings, row, std::string("Press a key for ") + KeyActionLabel(action) + ", Esc cancels");
    const int scancode = CaptureKey();
    if (scancode == 0) {
        return "";
    }
    if (BindKey(settings.bindings, action, scancode) == BindResult::REFUSED) {
        return KeyLabel(scancode) + " cannot be taken";
    }
    return "";
}

std::string ChooseButton(Settings& settings, int row)
{
    const PadAction action = static_cast<PadAction>(SettingOf(row)->action);
    // Tested before the prompt so that the player is told why; CaptureButton's 0 would look the
    // same as a cancel.
    if (num_joysticks == 0) {
        return "No gamepad found";
    }
    ShowOptions(settings, row, std::string("Press a button for ") + PadActionLabel(action) + ", Esc cancels");
    const int button = CaptureButton();
    if (button != 0) {
        BindPadButton(settings.bindings, action, button);
    }
    return "";
}

// Shown before the assists are first opened; true when the player goes on to them.
bool ReadAssistNotice()
{
    if (PlayerProgress().assistNoticed) {
        return true;
    }
    DrawMenuBackdrop(backBuffer);
    DrawMenuHeading(backBuffer, "Assist", TITLE_Y);
    int y = FIRST_ROW_Y + 2 * MENU_LINE_HEIGHT;
    for (const char* line : ASSIST_NOTICE) {
        textout_centre_ex(backBuffer, font, line, SCREEN_W / 2, y, makecol(255, 255, 255), -1);
        y += MENU_LINE_HEIGHT;
    }
    textout_centre_ex(backBuffer, font, "Enter goes on   Esc back", SCREEN_W / 2, FOOTER_Y, makecol(230, 230, 230), -1);
    ShowMenuPicture();
    // The Enter or Space that opened the row would otherwise accept the notice before it could be
    // read.
    WaitForKeysUp({KEY_ENTER, KEY_SPACE});
    EmitEvent("screen", "assist_notice");
    while (true) {
        PollScreenInput();
        if (KeyPressed(KEY_ESC)) {
            WaitForKeysUp({KEY_ESC});
            // Nothing is noted on this way out, so the notice comes up again the next time Assist
            // is chosen.
            return false;
        }
        if (KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE)) {
            WaitForKeysUp({KEY_ENTER, KEY_SPACE});
            ProgressAssistNoticed();
            return true;
        }
        IdleUntilNextPoll();
    }
}

}  // namespace

// Works on its own copy of the settings. Each pass handles at most one key, and a pass that leaves
// dirty set hands the copy to ChangeSettings and redraws; saving waits until the screen is left.
void OptionsScreen()
{
    WaitForKeysUp({KEY_O});
    Settings settings = PlayerSettings();
    int selection = 0;
    std::string message;
    bool dirty = true;
    bool shown = false;
    // The page outlives a visit to this screen, so it is set again along with the selection that
    // indexes it.
    page = &MAIN_PAGE;
    while (true) {
        PollScreenInput();
        if (KeyPressed(KEY_ESC)) {
            if (page == &MAIN_PAGE) {
                break;
            }
            // The assists' page goes back to its row of Options.
            WaitForKeysUp({KEY_ESC});
            // Esc was waited for just above, so the press that closes this page does not also
            // leave Options on the next pass.
            page = &MAIN_PAGE;
            selection = MAIN_PAGE.count - 1;
            dirty = true;
            EmitEvent("screen", "options");
            continue;
        }
        // Kept to see, after the key is handled, which of the volume, display and scale changed;
        // the sound and the display call depend on it.
        const Settings before = settings;
        if (KeyPressed(KEY_UP)) {
            selection = std::max(0, selection - 1);
            dirty = true;
        } else if (KeyPressed(KEY_DOWN)) {
            selection = std::min(page->count - 1, selection + 1);
            dirty = true;
        } else if (KeyPressed(KEY_LEFT) || KeyPressed(KEY_RIGHT)) {
            // Left wins if both keys are down. On a row with nothing to step, dirty stays false
            // and the picture is left as it is.
            dirty = Change(settings, selection, key[KEY_LEFT] ? -1 : 1);
        } else if (KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE)) {
            const SettingRow* setting = SettingOf(selection);
            // Has to come before the null test: the Assist row has no setting either and would
            // reset the bindings.
            if (page->rows[selection].opensAssist) {
                if (ReadAssistNotice()) {
                    page = &ASSIST_PAGE;
                    selection = 0;
                    EmitEvent("screen", "options_assist");
                }
            } else if (setting == nullptr) {
                // Only the keys and pad buttons go back to their defaults; volumes, display and
                // assists keep their values.
                settings.bindings = DefaultBindings();
            } else if (setting->kind == SettingKind::KEY) {
                message = ChooseKey(settings, selection);
            } else if (setting->kind == SettingKind::PAD_BUTTON) {
                message = ChooseButton(settings, selection);
            } else {
                // Enter on a value steps it forward like Right. The result can be ignored, since
                // dirty is set below in any case.
                Change(settings, selection, 1);
            }
            dirty = true;
        }
        if (dirty) {
            // Done before the sound and the display call, so both run with the new settings
            // already handed over.
            ChangeSettings(settings);
            if (settings.effectsVolume != before.effectsVolume && optionsEffectSound != nullptr) {
                optionsEffectSound();
            }
            if (settings.display != before.display || settings.scale != before.scale) {
                optionsApplyDisplay(settings.display, settings.scale);
            }
            ShowOptions(settings, selection, message);
            // The screen is announced once, after its first picture has been shown; the return
            // from the assists' page sends its own event.
            if (!shown) {
                EmitEvent("screen", "options");
                shown = true;
            }
            EmitEvent("options_selection", selection);
            // A message lasts for one picture. It stays on the screen until the next redraw, which
            // brings the key help back.
            message.clear();
            dirty = false;
        } else {
            IdleUntilNextPoll();
        }
    }
    // Keeps the Esc that closed this screen from being read by whatever runs next.
    WaitForKeysUp({KEY_ESC});
    SavePlayerSettings();
}
