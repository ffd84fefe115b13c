// The player's remembered settings: keys, volumes and display, in a "key = value" text file.
#include "session/settings_file.h"

#include <filesystem>

#include "platform/files/file_replace.h"
#include "platform/files/key_value_text.h"
#include "platform/files/player_file_read.h"

namespace {

const char* const KEY_SETTING_NAMES[KEY_ACTION_COUNT] = {"left", "right", "jump", "pause"};
const char* const PAD_SETTING_NAMES[PAD_ACTION_COUNT] = {"pad_jump", "pad_pause", "pad_back"};

std::string Complaint(const KeyValueLine& line, const std::string& what)
{
    return "line " + std::to_string(line.number) + ": " + what;
}

bool ParseScale(const std::string& value, int& scale)
{
    if (value == "auto") {
        scale = SCALE_AUTO;
        return true;
    }
    if (value == "fit") {
        scale = SCALE_FIT;
        return true;
    }
    return ParseBoundedNumber(value, 1, MAX_SETTING_SCALE, scale);
}

// One line; false with the complaint's words when it cannot be used.
bool ApplyLine(const KeyValueLine& line, Settings& settings, std::string& why)
{
    const std::string bad = "bad value '" + line.value + "' for '" + line.key + "'";
    for (int action = 0; action < KEY_ACTION_COUNT; ++action) {
        if (line.key != KEY_SETTING_NAMES[action]) {
            continue;
        }
        const int scancode = KeyFromName(line.value);
        if (scancode == 0 || BindKey(settings.bindings, static_cast<KeyAction>(action), scancode) ==
                                 BindResult::REFUSED) {
            why = bad;
            return false;
        }
        return true;
    }
    for (int action = 0; action < PAD_ACTION_COUNT; ++action) {
        if (line.key != PAD_SETTING_NAMES[action]) {
            continue;
        }
        int button = 0;
        if (!ParseBoundedNumber(line.value, 1, MAX_PAD_BUTTON, button)) {
            why = bad;
            return false;
        }
        BindPadButton(settings.bindings, static_cast<PadAction>(action), button);
        return true;
    }
    if (line.key == "music_volume" || line.key == "effects_volume") {
        int& volume = line.key == "music_volume" ? settings.musicVolume : settings.effectsVolume;
        if (!ParseBoundedNumber(line.value, 0, MAX_VOLUME, volume)) {
            why = bad;
            return false;
        }
        return true;
    }
    if (line.key == "display") {
        if (line.value == "window") {
            settings.display = DisplaySetting::WINDOW;
        } else if (line.value == "fullscreen") {
            settings.display = DisplaySetting::WHOLE_SCREEN;
        } else {
            why = bad;
            return false;
        }
        return true;
    }
    if (line.key == "scale") {
        if (!ParseScale(line.value, settings.scale)) {
            why = bad;
            return false;
        }
        return true;
    }
    why = "unknown key '" + line.key + "'";
    return false;
}

}  // namespace

void ParseSettings(const std::string& text, Settings& settings, std::vector<std::string>& complaints)
{
    std::vector<std::string> seen;
    for (const KeyValueLine& line : SplitKeyValueText(text, complaints)) {
        std::string why;
        if (!ApplyLine(line, settings, why)) {
            complaints.push_back(Complaint(line, why));
            continue;
        }
        bool again = false;
        for (const std::string& key : seen) {
            again = again || key == line.key;
        }
        if (again) {
            complaints.push_back(Complaint(line, "'" + line.key + "' given again; this line counts"));
        } else {
            seen.push_back(line.key);
        }
    }
}

std::string ScaleSettingText(int scale)
{
    if (scale == SCALE_FIT) {
        return "fit";
    }
    if (scale >= 1 && scale <= MAX_SETTING_SCALE) {
        return std::to_string(scale);
    }
    return "auto";
}

std::string FormatSettings(const Settings& settings)
{
    std::string text = "# Brellox settings, saved by the Options screen. Lines are key = value.\n";
    text += "# Keys as the library names them: LEFT, RIGHT, UP, SPACE, A ... Z, 0 ... 9, LCONTROL.\n";
    for (int action = 0; action < KEY_ACTION_COUNT; ++action) {
        text += std::string(KEY_SETTING_NAMES[action]) + " = " + KeyName(settings.bindings.keys[action]) + "\n";
    }
    text += "# Gamepad buttons, numbered from 1.\n";
    for (int action = 0; action < PAD_ACTION_COUNT; ++action) {
        text += std::string(PAD_SETTING_NAMES[action]) + " = " +
                std::to_string(settings.bindings.padButtons[action]) + "\n";
    }
    text += "# Volumes from 0 (silent) to 10.\n";
    text += "music_volume = " + std::to_string(settings.musicVolume) + "\n";
    text += "effects_volume = " + std::to_string(settings.effectsVolume) + "\n";
    text += "# display = window or fullscreen; scale = auto, fit, 1, 2, 3 or 4.\n";
    if (settings.display != DisplaySetting::BUILD_DEFAULT) {
        text += std::string("display = ") + (settings.display == DisplaySetting::WINDOW ? "window" : "fullscreen") +
                "\n";
    }
    text += "scale = " + ScaleSettingText(settings.scale) + "\n";
    return text;
}

void ReadSettingsFile(const std::string& path, Settings& settings, std::vector<std::string>& complaints)
{
    std::string text;
    const PlayerFileRead result = ReadPlayerFile(path, MAX_SETTINGS_BYTES, text);
    if (result == PlayerFileRead::MISSING) {
        return;
    }
    if (result != PlayerFileRead::READ) {
        complaints.push_back(std::string("the file ") + DescribePlayerFileRead(result));
        return;
    }
    ParseSettings(text, settings, complaints);
}

bool SaveSettingsFile(const std::string& path, const Settings& settings)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty()) {
        MakePlayerFolder(folder);
    }
    const std::string text = FormatSettings(settings);
    return ReplaceFileContents(path.c_str(), text.data(), text.size());
}
