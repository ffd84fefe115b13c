// Options (O on the main menu): the keys and pad buttons, the two volumes, window or full screen and scale.
#include "frontend/options_screen.h"

#include <allegro.h>

#include <string>

#include "frontend/menu_look.h"
#include "platform/display/presenter.h"
#include "frontend/screen_wait.h"
#include "platform/display/display_mode.h"
#include "platform/input/input.h"
#include "session/player_settings.h"
#include "platform/run/test_events.h"

void (*optionsEffectSound)() = nullptr;

namespace {

enum Row {
    ROW_LEFT,
    ROW_RIGHT,
    ROW_JUMP,
    ROW_PAUSE,
    ROW_PAD_JUMP,
    ROW_PAD_PAUSE,
    ROW_PAD_BACK,
    ROW_DEFAULTS,
    ROW_MUSIC,
    ROW_EFFECTS,
    ROW_DISPLAY,
    ROW_SCALE,
    ROW_COUNT,
};

constexpr int TITLE_Y = 20;
constexpr int SECTION_X = 90;
constexpr int LABEL_X = 150;
constexpr int VALUE_X = 360;
constexpr int FIRST_ROW_Y = 96;
// A gap before the Sound and Display sections.
constexpr int SECTION_GAP = MENU_LINE_HEIGHT + 4;
constexpr int FOOTER_Y = 440;
// Scales offered in order: auto, fit, then the whole ones.
const int SCALE_CHOICES[] = {SCALE_AUTO, SCALE_FIT, 1, 2, 3, 4};

int RowY(int row)
{
    int y = FIRST_ROW_Y + row * MENU_LINE_HEIGHT;
    if (row >= ROW_MUSIC) {
        y += SECTION_GAP;
    }
    if (row >= ROW_DISPLAY) {
        y += SECTION_GAP;
    }
    return y;
}

std::string VolumeText(int volume)
{
    return std::string(static_cast<std::size_t>(volume), '#') + std::string(static_cast<std::size_t>(10 - volume), '-') +
           " " + std::to_string(volume);
}

std::string RowLabel(int row)
{
    if (row <= ROW_PAUSE) {
        return KeyActionLabel(static_cast<KeyAction>(row - ROW_LEFT));
    }
    if (row <= ROW_PAD_BACK) {
        return PadActionLabel(static_cast<PadAction>(row - ROW_PAD_JUMP));
    }
    static const char* const OTHERS[] = {"Defaults", "Music volume", "Effects volume", "Display", "Scale"};
    return OTHERS[row - ROW_DEFAULTS];
}

std::string RowValue(const Settings& settings, int row)
{
    if (row <= ROW_PAUSE) {
        return KeyLabel(settings.bindings.keys[row - ROW_LEFT]);
    }
    if (row <= ROW_PAD_BACK) {
        return "Button " + std::to_string(settings.bindings.padButtons[row - ROW_PAD_JUMP]);
    }
    switch (row) {
    case ROW_MUSIC:
        return VolumeText(settings.musicVolume);
    case ROW_EFFECTS:
        return VolumeText(settings.effectsVolume);
    case ROW_DISPLAY:
        return DisplayIsFullScreen() ? "Full screen" : "Window";
    case ROW_SCALE:
        return ScaleSettingText(settings.scale);
    default:
        return "";
    }
}

void Paint(const Settings& settings, int selection, const std::string& message)
{
    DrawMenuBackdrop(backBuffer);
    DrawMenuHeading(backBuffer, "Options", TITLE_Y);
    DrawMenuHint(backBuffer, "Controls", SECTION_X, RowY(ROW_LEFT) - MENU_LINE_HEIGHT);
    DrawMenuHint(backBuffer, "Sound", SECTION_X, RowY(ROW_MUSIC) - MENU_LINE_HEIGHT);
    DrawMenuHint(backBuffer, "Display", SECTION_X, RowY(ROW_DISPLAY) - MENU_LINE_HEIGHT);
    for (int row = 0; row < ROW_COUNT; ++row) {
        DrawMenuText(backBuffer, RowLabel(row), LABEL_X, RowY(row), row == selection);
        DrawMenuText(backBuffer, RowValue(settings, row), VALUE_X, RowY(row), false);
    }
    const std::string footer = message.empty() ? "Enter choose   Left/Right change   Esc back" : message;
    textout_centre_ex(backBuffer, font, footer.c_str(), SCREEN_W / 2, FOOTER_Y, makecol(230, 230, 230), -1);
    ShowMenuPicture();
}

// The next key pressed, after Enter has been let go; 0 for Esc.
int CaptureKey()
{
    WaitForKeysUp({KEY_ENTER, KEY_SPACE});
    clear_keybuf();
    EmitEvent("options", "capture");
    while (true) {
        PollScreenInput();
        for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
            if (key[scancode]) {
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
        poll_joystick();
        if (key[KEY_ESC]) {
            WaitForKeysUp({KEY_ESC});
            return 0;
        }
        for (int button = 0; button < joy[0].num_buttons; ++button) {
            if (joy[0].button[button].b) {
                return button + 1;
            }
        }
        IdleUntilNextPoll();
    }
}

int StepScale(int scale, int step)
{
    const int count = static_cast<int>(sizeof SCALE_CHOICES / sizeof SCALE_CHOICES[0]);
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (SCALE_CHOICES[i] == scale) {
            at = i;
        }
    }
    at = (at + step + count) % count;
    return SCALE_CHOICES[at];
}

// Left/Right on a row that has a value to step; true when something changed.
bool Change(Settings& settings, int row, int step)
{
    switch (row) {
    case ROW_MUSIC:
    case ROW_EFFECTS: {
        int& volume = row == ROW_MUSIC ? settings.musicVolume : settings.effectsVolume;
        const int before = volume;
        volume = std::max(0, std::min(MAX_VOLUME, volume + step));
        return volume != before;
    }
    case ROW_DISPLAY:
        settings.display = DisplayIsFullScreen() ? DisplaySetting::WINDOW : DisplaySetting::WHOLE_SCREEN;
        return true;
    case ROW_SCALE:
        settings.scale = StepScale(settings.scale, step);
        return true;
    default:
        return false;
    }
}

std::string ChooseKey(Settings& settings, int row)
{
    const KeyAction action = static_cast<KeyAction>(row - ROW_LEFT);
    Paint(settings, row, std::string("Press a key for ") + KeyActionLabel(action) + ", Esc cancels");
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
    const PadAction action = static_cast<PadAction>(row - ROW_PAD_JUMP);
    if (num_joysticks == 0) {
        return "No gamepad found";
    }
    Paint(settings, row, std::string("Press a button for ") + PadActionLabel(action) + ", Esc cancels");
    const int button = CaptureButton();
    if (button != 0) {
        BindPadButton(settings.bindings, action, button);
    }
    return "";
}

}  // namespace

void OptionsScreen()
{
    WaitForKeysUp({KEY_O});
    Settings settings = PlayerSettings();
    int selection = 0;
    std::string message;
    bool dirty = true;
    bool shown = false;
    while (true) {
        PollScreenInput();
        if (KeyPressed(KEY_ESC)) {
            break;
        }
        const Settings before = settings;
        if (KeyPressed(KEY_UP)) {
            selection = std::max(0, selection - 1);
            dirty = true;
        } else if (KeyPressed(KEY_DOWN)) {
            selection = std::min(ROW_COUNT - 1, selection + 1);
            dirty = true;
        } else if (KeyPressed(KEY_LEFT) || KeyPressed(KEY_RIGHT)) {
            dirty = Change(settings, selection, key[KEY_LEFT] ? -1 : 1);
        } else if (KeyPressed(KEY_ENTER) || KeyPressed(KEY_SPACE)) {
            if (selection <= ROW_PAUSE) {
                message = ChooseKey(settings, selection);
            } else if (selection <= ROW_PAD_BACK) {
                message = ChooseButton(settings, selection);
            } else if (selection == ROW_DEFAULTS) {
                settings.bindings = DefaultBindings();
            } else {
                Change(settings, selection, 1);
            }
            dirty = true;
        }
        if (dirty) {
            ChangeSettings(settings);
            if (settings.effectsVolume != before.effectsVolume && optionsEffectSound != nullptr) {
                optionsEffectSound();
            }
            if (settings.display != before.display || settings.scale != before.scale) {
                ApplyDisplayChoice(settings.display, settings.scale);
            }
            Paint(settings, selection, message);
            if (!shown) {
                EmitEvent("screen", "options");
                shown = true;
            }
            EmitEvent("options_selection", selection);
            message.clear();
            dirty = false;
        } else {
            IdleUntilNextPoll();
        }
    }
    WaitForKeysUp({KEY_ESC});
    SavePlayerSettings();
}
