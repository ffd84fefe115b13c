// The player's remembered settings: keys, volumes and display, in a "key = value" text file.
#pragma once

#include <string>
#include <vector>

#include "platform/display/display_mode.h"
#include "platform/input/key_bindings.h"

constexpr int MAX_VOLUME = 10;

struct Settings {
    KeyBindings bindings = DefaultBindings();
    int musicVolume = MAX_VOLUME;
    int effectsVolume = MAX_VOLUME;
    DisplaySetting display = DisplaySetting::BUILD_DEFAULT;
    int scale = SCALE_AUTO;
};

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

// Reads the text of a settings file over the defaults in `settings`. Every line that cannot be
// used adds a complaint ("line 4: unknown key 'jmup'"); the good lines count all the same. A key
// given twice: the later line counts.
void ParseSettings(const std::string& text, Settings& settings, std::vector<std::string>& complaints);

// The whole file as it is saved, with comments that say what each key takes.
std::string FormatSettings(const Settings& settings);

// Reads the file at `path` into `settings` (defaults for whatever it lacks). A missing file is
// no complaint; a folder, an unreadable or oversized file is one.
void ReadSettingsFile(const std::string& path, Settings& settings, std::vector<std::string>& complaints);

// Saves through the safe replacement, making the folder when needed. False when nothing was stored.
bool SaveSettingsFile(const std::string& path, const Settings& settings);

std::string ScaleSettingText(int scale);
