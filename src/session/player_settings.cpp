// The settings in force for this run: those of the settings file, over which the command line wins.
#include "session/player_settings.h"

#include <allegro.h>

#include <vector>

#include "platform/run/log.h"

namespace {

constexpr int LIBRARY_FULL_VOLUME = 255;

std::string settingsPath = "data//settings.ini";
Settings settings;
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
    for (const std::string& complaint : complaints) {
        WriteLog("\tSettings file '%s', %s: default used\n", settingsPath.c_str(), complaint.c_str());
    }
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

bool SavePlayerSettings()
{
    if (SaveSettingsFile(settingsPath, settings)) {
        return true;
    }
    WriteLog("\tCouldn't save the settings file '%s'\n", settingsPath.c_str());
    return false;
}

int LibraryVolume(int volume)
{
    return volume * LIBRARY_FULL_VOLUME / MAX_VOLUME;
}
