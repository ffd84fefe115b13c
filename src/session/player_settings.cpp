// The settings in force for this run: those of the settings file, over which the command line wins.
#include "session/player_settings.h"

#include <allegro.h>

#include <vector>

#include "session/file_reports.h"

namespace {

constexpr int LIBRARY_FULL_VOLUME = 255;

std::string settingsPath = "data//settings.ini";
Settings settings;
// The settings as the file held them when last read or saved: a save writes only what differs,
// over what the file holds by then.
Settings fileSettings;
// Untouched volumes leave the library as it has always been: no set_volume call at all.
bool volumesSet = false;

void ApplyVolumes(const Settings& wanted)
{
    if (!volumesSet && wanted.musicVolume == MAX_VOLUME && wanted.effectsVolume == MAX_VOLUME) {
        return;
    }
    volumesSet = true;
    set_volume(LibraryVolume(wanted.effectsVolume), LibraryVolume(wanted.musicVolume));
}

}  // namespace

void SetSettingsPath(const std::string& path)
{
    settingsPath = path;
}

const std::string& SettingsPath()
{
    return settingsPath;
}

void LoadSettings()
{
    Settings loaded;
    std::vector<std::string> complaints;
    ReadSettingsFile(settingsPath, loaded, complaints);
    LogFileComplaints("Settings", settingsPath, complaints, "default used");
    fileSettings = loaded;
    ChangeSettings(loaded);
}

const Settings& PlayerSettings()
{
    return settings;
}

void ChangeSettings(const Settings& wanted)
{
    settings = wanted;
    UseBindings(settings.bindings);
    ApplyVolumes(settings);
}

bool SettingsChangedSinceSaved()
{
    for (std::size_t i = 0; i < SETTING_ROW_COUNT; ++i) {
        if (SettingValue(SETTING_ROWS[i], settings) != SettingValue(SETTING_ROWS[i], fileSettings)) {
            return true;
        }
    }
    return false;
}

bool SavePlayerSettings()
{
    if (!SettingsChangedSinceSaved()) {
        return true;
    }
    Settings merged;
    if (!ReportPlayerFileSave("Settings", settingsPath, SaveChangedSettings(settingsPath, fileSettings, settings, merged))) {
        return false;
    }
    // What another copy saved meanwhile is this copy's too from now on.
    fileSettings = merged;
    ChangeSettings(merged);
    return true;
}

int LibraryVolume(int volume)
{
    return volume * LIBRARY_FULL_VOLUME / MAX_VOLUME;
}
