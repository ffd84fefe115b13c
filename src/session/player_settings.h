// The settings in force for this run: those of the settings file, over which the command line wins.
#pragma once

#include <string>

#include "session/settings_file.h"

// Where the settings file lives; "data//settings.ini" unless the game is installed.
void SetSettingsPath(const std::string& path);
const std::string& SettingsPath();

// Reads the settings file, writes a log line for each line it could not use, and puts the keys
// and volumes into force. The display part is read by the display mode (see DisplaySettings).
void LoadSettings();

// What the player has chosen (the file's values, changed by Options); the command line is not in it.
const Settings& PlayerSettings();
// Puts the keys and volumes of `settings` into force at once; the display is the caller's.
void ChangeSettings(const Settings& settings);
// True when PlayerSettings() differ from what the file held when last read or saved.
bool SettingsChangedSinceSaved();
// Saves the settings changed since, over what the file holds now (another copy of the game may
// have saved others meanwhile, which then count here too); nothing at all when none changed.
// False when they could not be stored: the player is told, and the log says why.
bool SavePlayerSettings();

// Volume 0 to 10 as the library's 0 to 255.
int LibraryVolume(int volume);
