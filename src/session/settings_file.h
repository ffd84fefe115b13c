// The player's remembered settings: keys, volumes and display, in a "key = value" text file that
// one table of settings describes for reading, writing, the command line and Options.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/display/display_mode.h"
#include "platform/files/player_file_save.h"
#include "platform/input/key_bindings.h"

constexpr int MAX_VOLUME = 10;

// The ghost of the level's best run: followed or not shown.
constexpr int GHOST_OFF = 0;
constexpr int GHOST_BEST = 1;

struct Settings {
    // The defaults of the settings table below; the keys and buttons are DefaultBindings().
    Settings();
    KeyBindings bindings;
    int musicVolume;
    int effectsVolume;
    DisplaySetting display;
    int scale;
    // The editor's ground brush (G) and the dimming of the layers not being edited (D): 0 or 1.
    int editorGroundBrush;
    int editorDimLayers;
    // Assists: percent of full speed, and each rule that helps (0 off, 1 on).
    int gameSpeed;
    int invincible;
    int infiniteLives;
    int ghost;
};

// Game speed in percent, from the slowest to full, in steps of GAME_SPEED_STEP.
constexpr int MIN_GAME_SPEED = 50;
constexpr int FULL_GAME_SPEED = 100;
constexpr int GAME_SPEED_STEP = 10;

// True when any assist is on.
bool AnyAssistOn(const Settings& settings);

// The settings file's keys, one row each, in the order the file is written. Reading, writing, the
// command line's --scale and the Options screen all go through these rows.
enum class SettingKind {
    KEY,         // a key of play by the library's name ("SPACE"), bound as Options binds it
    PAD_BUTTON,  // a pad button from low to high, bound likewise
    VALUE,       // one of the row's words, or a whole number from low to high
};

// A word a value is written as ("auto", "window").
struct SettingWord {
    const char* text;
    int value;
};

constexpr int MAX_SETTING_WORDS = 4;

// How a VALUE row reaches its field in Settings, as a number.
struct SettingField {
    int (*get)(const Settings& settings);
    void (*put)(Settings& settings, int value);
};

struct SettingRow {
    const char* name;
    SettingKind kind;
    // KEY and PAD_BUTTON: the action the row binds (a KeyAction or PadAction).
    int action;
    // VALUE: its words, the unused ones with no text.
    SettingWord words[MAX_SETTING_WORDS];
    // The whole numbers allowed; none when low is above high.
    int low;
    int high;
    // VALUE: the value of a new Settings (KEY and PAD_BUTTON take DefaultBindings()').
    int defaultValue;
    SettingField field;
    // The comment line written before the row, or null.
    const char* comment;
    // The numbers allowed go from low in steps of this; 0 counts as 1.
    int step = 0;
};

extern const SettingRow SETTING_ROWS[];
extern const std::size_t SETTING_ROW_COUNT;
// Null when no row has that name.
const SettingRow* FindSetting(const std::string& name);

// One row's value in `settings` as a number, and the same put into `settings` as it is, not bound
// as a key is (no swap): with these a single setting is compared or copied between two Settings.
int SettingValue(const SettingRow& row, const Settings& settings);
void PutSettingValue(const SettingRow& row, Settings& settings, int value);
// The value as the file writes it; empty for a VALUE that has no word or number for it and whose
// default has none either: its line is left out (the display the program chooses itself).
std::string SettingText(const SettingRow& row, const Settings& settings);
// Left or Right in Options: a value with words goes round its words and numbers; a number stops
// at its ends. True when the value changed.
bool StepSetting(const SettingRow& row, Settings& settings, int step);

// "auto", "fit" or a whole scale from 1 to 4, as the settings file and the command line read it.
bool ParseScale(const std::string& text, int& scale);

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

// Reads the text of a settings file over the defaults in `settings`. Every line that cannot be
// used adds a complaint ("line 4: unknown key 'jmup'"); the good lines count all the same. A key
// given twice: the later line counts. A key or button an earlier line gave another action: the
// later line does not count (a default's key swaps over as in Options).
void ParseSettings(const std::string& text, Settings& settings, std::vector<std::string>& complaints);

// The whole file as it is saved, with comments that say what each key takes.
std::string FormatSettings(const Settings& settings);

// Reads the file at `path` into `settings` (defaults for whatever it lacks). A missing file is
// no complaint; a folder, an unreadable or oversized file is one.
void ReadSettingsFile(const std::string& path, Settings& settings, std::vector<std::string>& complaints);

// A settings file of the game's own: a known key, and no line that is not key = value or a comment.
bool IsSettingsText(const std::string& text);

// Puts into `into` each setting in which `mine` differs from `before` (a key or button bound as
// Options binds it): what one copy of the game changed, over what another saved meanwhile.
void MergeChangedSettings(const Settings& before, const Settings& mine, Settings& into);

// Saves what `mine` changed from `before` into the file at `path` as it is when locked; `merged`
// gets the settings the file then holds. See SavePlayerFile for the files it replaces.
PlayerFileSave SaveChangedSettings(const std::string& path, const Settings& before, const Settings& mine,
                                   Settings& merged);
