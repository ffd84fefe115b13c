// The player's remembered settings: keys, volumes and display, in a "key = value" text file that
// one table of settings describes for reading, writing, the command line and Options.
#include "session/settings_file.h"

#include <algorithm>

#include "platform/files/key_value_text.h"
#include "platform/files/player_file_read.h"

namespace {

// Turns settings into text and back through one table, SETTING_ROWS, whose rows carry a name, a
// kind, the allowed words and numbers, and a pair of functions that reach the member. Reading goes
// line by line from ParseSettings through GivenEarlier and ApplyLine to ApplyValue; writing walks
// the rows in FormatSettings. KEY and PAD_BUTTON rows live in the bindings and have null
// accessors, so a row's kind must be tested before its field is called. SaveChangedSettings joins
// both directions: it parses the current file, puts this session's changes on top and formats the
// result.
template <int Settings::*MEMBER>
constexpr SettingField NUMBER_FIELD{[](const Settings& settings) { return settings.*MEMBER; },
                                    [](Settings& settings, int value) { settings.*MEMBER = value; }};

// The accessors deal in int for every row, so the enum is cast on the way out and back in.
constexpr SettingField DISPLAY_FIELD{
    [](const Settings& settings) { return static_cast<int>(settings.display); },
    [](Settings& settings, int value) { settings.display = static_cast<DisplaySetting>(value); }};

// Keys and buttons are reached through their action in the bindings.
constexpr SettingField IN_BINDINGS{nullptr, nullptr};

constexpr int NO_ACTION = -1;
// A VALUE that is only words has no numbers.
constexpr int NO_LOW = 1;
// Low above high makes the range empty, so ReadValue refuses numbers and Choices adds none.
constexpr int NO_HIGH = 0;

}  // namespace

// The order here is the order of the lines in the file, and a row's comment is written above its
// line, so the first row of a group carries the text for the whole group. The three numbers are
// low, high and default; KEY and PAD_BUTTON rows leave the default at 0 because theirs come from
// DefaultBindings.
constexpr SettingRow SETTING_ROWS[] = {
    {"left", SettingKind::KEY, ACTION_LEFT, {}, 0, 0, 0, IN_BINDINGS,
     "Keys as the library names them: LEFT, RIGHT, UP, SPACE, A ... Z, 0 ... 9, LCONTROL."},
    {"right", SettingKind::KEY, ACTION_RIGHT, {}, 0, 0, 0, IN_BINDINGS, nullptr},
    {"jump", SettingKind::KEY, ACTION_JUMP, {}, 0, 0, 0, IN_BINDINGS, nullptr},
    {"pause", SettingKind::KEY, ACTION_PAUSE, {}, 0, 0, 0, IN_BINDINGS, nullptr},
    {"pad_jump", SettingKind::PAD_BUTTON, PAD_JUMP, {}, 1, MAX_PAD_BUTTON, 0, IN_BINDINGS,
     "Gamepad buttons, numbered from 1."},
    {"pad_pause", SettingKind::PAD_BUTTON, PAD_PAUSE, {}, 1, MAX_PAD_BUTTON, 0, IN_BINDINGS, nullptr},
    {"pad_back", SettingKind::PAD_BUTTON, PAD_BACK, {}, 1, MAX_PAD_BUTTON, 0, IN_BINDINGS, nullptr},
    {"music_volume", SettingKind::VALUE, NO_ACTION, {}, 0, MAX_VOLUME, MAX_VOLUME, NUMBER_FIELD<&Settings::musicVolume>,
     "Volumes from 0 (silent) to 10."},
    {"effects_volume", SettingKind::VALUE, NO_ACTION, {}, 0, MAX_VOLUME, MAX_VOLUME,
     NUMBER_FIELD<&Settings::effectsVolume>, nullptr},
    // The program's own choice has no word: it is not written.
    {"display", SettingKind::VALUE, NO_ACTION,
     {{"window", static_cast<int>(DisplaySetting::WINDOW)}, {"fullscreen", static_cast<int>(DisplaySetting::WHOLE_SCREEN)}},
     NO_LOW, NO_HIGH, static_cast<int>(DisplaySetting::BUILD_DEFAULT), DISPLAY_FIELD,
     "display = window or fullscreen; scale = auto, fit, 1, 2, 3 or 4."},
    {"scale", SettingKind::VALUE, NO_ACTION, {{"auto", SCALE_AUTO}, {"fit", SCALE_FIT}}, 1, MAX_SETTING_SCALE, SCALE_AUTO,
     NUMBER_FIELD<&Settings::scale>, nullptr},
    {"editor_ground_brush", SettingKind::VALUE, NO_ACTION, {{"off", 0}, {"on", 1}}, NO_LOW, NO_HIGH, 0,
     NUMBER_FIELD<&Settings::editorGroundBrush>, "The level editor's ground brush (G) and dimmed layers (D): on or off."},
    {"editor_dim_layers", SettingKind::VALUE, NO_ACTION, {{"off", 0}, {"on", 1}}, NO_LOW, NO_HIGH, 0,
     NUMBER_FIELD<&Settings::editorDimLayers>, nullptr},
    {"game_speed", SettingKind::VALUE, NO_ACTION, {}, MIN_GAME_SPEED, FULL_GAME_SPEED, FULL_GAME_SPEED,
     NUMBER_FIELD<&Settings::gameSpeed>,
     "Assists, whose runs are kept apart: game_speed = 50 to 100 in tens; off or on.",
     GAME_SPEED_STEP},
    {"invincible", SettingKind::VALUE, NO_ACTION, {{"off", 0}, {"on", 1}}, NO_LOW, NO_HIGH, 0,
     NUMBER_FIELD<&Settings::invincible>, nullptr},
    {"infinite_lives", SettingKind::VALUE, NO_ACTION, {{"off", 0}, {"on", 1}}, NO_LOW, NO_HIGH, 0,
     NUMBER_FIELD<&Settings::infiniteLives>, nullptr},
    {"ghost", SettingKind::VALUE, NO_ACTION, {{"best", GHOST_BEST}, {"off", GHOST_OFF}}, NO_LOW, NO_HIGH, GHOST_BEST,
     NUMBER_FIELD<&Settings::ghost>, "ghost = best (your best run of the level drawn beside you) or off."},
};
const std::size_t SETTING_ROW_COUNT = sizeof(SETTING_ROWS) / sizeof(SETTING_ROWS[0]);

namespace {

std::string Complaint(const KeyValueLine& line, const std::string& what)
{
    return "line " + std::to_string(line.number) + ": " + what;
}

int RowStep(const SettingRow& row)
{
    // Rows that leave the step out hold 0, which would divide by zero in the checks and keep the
    // loop in Choices from ending.
    return row.step > 0 ? row.step : 1;
}

// A VALUE's word or number; false for anything else.
bool ReadValue(const SettingRow& row, const std::string& text, int& value)
{
    for (const SettingWord& word : row.words) {
        // A null text marks an unused slot in the row's fixed list of words.
        if (word.text != nullptr && text == word.text) {
            value = word.value;
            return true;
        }
    }
    // The step is counted from low, not from zero: for a game speed from 50 in tens, 80 passes
    // with (80 - 50) % 10 = 0 and 85 is refused with a remainder of 5.
    return row.low <= row.high && ParseBoundedNumber(text, row.low, row.high, value) &&
           (value - row.low) % RowStep(row) == 0;
}

// The text of a VALUE, empty when it has neither a word nor a number for it.
std::string ValueText(const SettingRow& row, int value)
{
    // Words go first, as in ReadValue, so a value that has a word is written by it and reads back
    // the same.
    for (const SettingWord& word : row.words) {
        if (word.text != nullptr && word.value == value) {
            return word.text;
        }
    }
    return value >= row.low && value <= row.high && (value - row.low) % RowStep(row) == 0 ? std::to_string(value)
                                                                                         : std::string();
}

// Every value of a VALUE in the order Options steps through them: its words, then its numbers.
std::vector<int> Choices(const SettingRow& row)
{
    std::vector<int> choices;
    for (const SettingWord& word : row.words) {
        if (word.text != nullptr) {
            choices.push_back(word.value);
        }
    }
    // A game speed from 50 to 100 in tens gives six choices; a row of words only adds nothing
    // here.
    for (int number = row.low; number <= row.high; number += RowStep(row)) {
        choices.push_back(number);
    }
    return choices;
}

// One line into its row; false when the value cannot be used.
bool ApplyValue(const SettingRow& row, const std::string& text, Settings& settings)
{
    int value = 0;
    switch (row.kind) {
    case SettingKind::KEY: {
        // A scancode of 0 stands for a name that is no key, and must not reach BindKey.
        const int scancode = KeyFromName(text);
        return scancode != 0 &&
               BindKey(settings.bindings, static_cast<KeyAction>(row.action), scancode) != BindResult::REFUSED;
    }
    case SettingKind::PAD_BUTTON:
        if (!ParseBoundedNumber(text, row.low, row.high, value)) {
            return false;
        }
        BindPadButton(settings.bindings, static_cast<PadAction>(row.action), value);
        return true;
    case SettingKind::VALUE:
        if (!ReadValue(row, text, value)) {
            return false;
        }
        row.field.put(settings, value);
        return true;
    }
    return false;
}

// The row of an earlier line that took the key or button `line` gives another action; null when
// none did. A key the defaults gave swaps over as in Options, but one the file gave twice is a
// mistake in the file, and swapping would move the other actions about.
const SettingRow* GivenEarlier(const KeyValueLine& line, const Settings& settings,
                               const std::vector<const SettingRow*>& seen)
{
    const SettingRow* row = FindSetting(line.key);
    // Two VALUE rows may hold the same number, so only keys and buttons can clash.
    if (row == nullptr || row->kind == SettingKind::VALUE) {
        return nullptr;
    }
    int value = 0;
    if (row->kind == SettingKind::KEY) {
        value = KeyFromName(line.value);
    } else if (!ParseBoundedNumber(line.value, row->low, row->high, value)) {
        // No clash is reported for a number that does not parse; ApplyLine then complains of the
        // bad value.
        return nullptr;
    }
    for (const SettingRow* earlier : seen) {
        // With "left = A" and then "right = A", the row of left is found and the second line is
        // refused. The comparison uses what the earlier row holds now, so after "left = A" and
        // "left = B" the key A is free again. A value of 0 is an unknown key name and matches
        // nothing.
        if (earlier != row && earlier->kind == row->kind && value != 0 && SettingValue(*earlier, settings) == value) {
            return earlier;
        }
    }
    return nullptr;
}

// One line; false with the complaint's words when it cannot be used.
bool ApplyLine(const KeyValueLine& line, Settings& settings, std::string& why)
{
    const SettingRow* row = FindSetting(line.key);
    if (row == nullptr) {
        why = "unknown key '" + line.key + "'";
        return false;
    }
    if (!ApplyValue(*row, line.value, settings)) {
        why = "bad value '" + line.value + "' for '" + line.key + "'";
        return false;
    }
    return true;
}

}  // namespace

// Gives a complete set of defaults, so a setting that a file leaves out still has a usable value.
// The bindings are filled first, and the loop must skip the rows that live there because their put
// is null.
Settings::Settings() : bindings(DefaultBindings())
{
    for (const SettingRow& row : SETTING_ROWS) {
        if (row.kind == SettingKind::VALUE) {
            row.field.put(*this, row.defaultValue);
        }
    }
}

bool AnyAssistOn(const Settings& settings)
{
    // Any speed but the full one counts, whatever its size; the other two are numbers used as off
    // (0) and on.
    return settings.gameSpeed != FULL_GAME_SPEED || settings.invincible != 0 || settings.infiniteLives != 0;
}

// Matches the exact spelling, case included. The pointer leads into the table itself, so it stays
// valid and two results can be compared by address, as ParseSettings and GivenEarlier do.
const SettingRow* FindSetting(const std::string& name)
{
    for (const SettingRow& row : SETTING_ROWS) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

int SettingValue(const SettingRow& row, const Settings& settings)
{
    switch (row.kind) {
    case SettingKind::KEY:
        return settings.bindings.keys[row.action];
    case SettingKind::PAD_BUTTON:
        return settings.bindings.padButtons[row.action];
    case SettingKind::VALUE:
        break;
    }
    return row.field.get(settings);
}

// Writes the number as it is, without a range check and without looking for another action on the
// same key; where that matters, use BindKey or BindPadButton as MergeChangedSettings does.
void PutSettingValue(const SettingRow& row, Settings& settings, int value)
{
    switch (row.kind) {
    case SettingKind::KEY:
        settings.bindings.keys[row.action] = value;
        return;
    case SettingKind::PAD_BUTTON:
        settings.bindings.padButtons[row.action] = value;
        return;
    case SettingKind::VALUE:
        row.field.put(settings, value);
        return;
    }
}

std::string SettingText(const SettingRow& row, const Settings& settings)
{
    const int value = SettingValue(row, settings);
    switch (row.kind) {
    case SettingKind::KEY:
        return KeyName(value);
    case SettingKind::PAD_BUTTON:
        return std::to_string(value);
    case SettingKind::VALUE:
        break;
    }
    // A value the row cannot write (a damaged one) is written as its default.
    const std::string text = ValueText(row, value);
    // A volume above MAX_VOLUME is written as the default. For the display's default both texts
    // are empty, and FormatSettings leaves the line out.
    return text.empty() ? ValueText(row, row.defaultValue) : text;
}

bool StepSetting(const SettingRow& row, Settings& settings, int step)
{
    const int before = SettingValue(row, settings);
    const std::vector<int> choices = Choices(row);
    const int count = static_cast<int>(choices.size());
    // Keys and buttons have no list to step through; the count test also protects the remainder
    // below from a zero divisor.
    if (row.kind != SettingKind::VALUE || count == 0) {
        return false;
    }
    // A value that is not among the choices, such as the display's default, steps as if it were
    // the first one.
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (choices[i] == before) {
            at = i;
        }
    }
    const bool hasWords = row.words[0].text != nullptr;
    // Rows with words go round, and adding count keeps a step back from going negative: with two
    // choices, 0 - 1 + 2 gives 1. Rows of numbers only stop at their ends, so a volume at its
    // maximum stays there.
    at = hasWords ? (at + step + count) % count : std::max(0, std::min(count - 1, at + step));
    row.field.put(settings, choices[at]);
    // False tells the caller that nothing changed, as at the end of a range.
    return choices[at] != before;
}

bool ParseScale(const std::string& text, int& scale)
{
    // The result of FindSetting is used without a null test, so the table must keep a row of this
    // name.
    return ReadValue(*FindSetting("scale"), text, scale);
}

// Changes only what the lines name and leaves the rest of settings as it came in, so callers
// choose the starting values. A bad line costs a complaint, not the lines after it.
void ParseSettings(const std::string& text, Settings& settings, std::vector<std::string>& complaints)
{
    std::vector<const SettingRow*> seen;
    for (const KeyValueLine& line : SplitKeyValueText(text, complaints)) {
        std::string why;
        // Asked before the line is applied, because binding the key would already move it away
        // from the earlier action.
        const SettingRow* holder = GivenEarlier(line, settings, seen);
        if (holder != nullptr) {
            why = "'" + line.value + "' is given to '" + holder->name + "' already; this line is not used";
        } else {
            ApplyLine(line, settings, why);
        }
        // An empty text is the sign of success, which is why the result of ApplyLine is not looked
        // at. A refused line is not added to seen and so cannot block a later one.
        if (!why.empty()) {
            complaints.push_back(Complaint(line, why));
            continue;
        }
        const SettingRow* row = FindSetting(line.key);
        // The row is known here, since an unknown key has left the loop above. The value has been
        // applied already, so with "music_volume = 3" and then "music_volume = 5" the 5 stays and
        // the player is told.
        if (std::find(seen.begin(), seen.end(), row) != seen.end()) {
            complaints.push_back(Complaint(line, "'" + line.key + "' given again; this line counts"));
        } else {
            seen.push_back(row);
        }
    }
}

bool IsSettingsText(const std::string& text)
{
    return IsKeyValueFileOf(text, [](const std::string& key) { return FindSetting(key) != nullptr; });
}

// Carries over only what differs between before and mine, and leaves the other values of into
// alone. If the volume was 10 in before and into has 4, it stays 4 while mine is still 10, but
// becomes 7 once mine is 7.
void MergeChangedSettings(const Settings& before, const Settings& mine, Settings& into)
{
    for (const SettingRow& row : SETTING_ROWS) {
        const int value = SettingValue(row, mine);
        if (value == SettingValue(row, before)) {
            continue;
        }
        // Bound as Options binds a key, so that no two actions end up sharing one.
        switch (row.kind) {
        case SettingKind::KEY:
            BindKey(into.bindings, static_cast<KeyAction>(row.action), value);
            break;
        case SettingKind::PAD_BUTTON:
            BindPadButton(into.bindings, static_cast<PadAction>(row.action), value);
            break;
        case SettingKind::VALUE:
            PutSettingValue(row, into, value);
            break;
        }
    }
}

std::string FormatSettings(const Settings& settings)
{
    std::string text = "# Brellox settings, saved by the Options screen. Lines are key = value.\n";
    for (const SettingRow& row : SETTING_ROWS) {
        if (row.comment != nullptr) {
            text += std::string("# ") + row.comment + "\n";
        }
        // A key's line is always there, even for a key without a name.
        const std::string value = SettingText(row, settings);
        // A VALUE without text gets no line, and reading the file into fresh settings then leaves
        // it at its default.
        if (!value.empty() || row.kind == SettingKind::KEY) {
            text += std::string(row.name) + " = " + value + "\n";
        }
    }
    return text;
}

void ReadSettingsFile(const std::string& path, Settings& settings, std::vector<std::string>& complaints)
{
    std::string text;
    const PlayerFileRead result = ReadPlayerFile(path, MAX_SETTINGS_BYTES, text);
    // No file is an ordinary case, not a complaint: the settings stay as the caller passed them.
    if (result == PlayerFileRead::MISSING) {
        return;
    }
    // The text is not parsed after a failed read, so settings stay whole rather than half
    // replaced.
    if (result != PlayerFileRead::READ) {
        complaints.push_back(std::string("the file ") + DescribePlayerFileRead(result));
        return;
    }
    ParseSettings(text, settings, complaints);
}

PlayerFileSave SaveChangedSettings(const std::string& path, const Settings& before, const Settings& mine,
                                   Settings& merged)
{
    // The merge runs inside the callback, on the text handed to it there, rather than on what was
    // read when the session began.
    return SavePlayerFile(path, MAX_SETTINGS_BYTES, IsSettingsText, [&](const std::string* current) {
        merged = mine;
        if (current != nullptr) {
            // Starts from defaults, not from mine: otherwise a line absent from the file would
            // look as if the file held this session's value.
            merged = Settings{};
            // These complaints are dropped, as the text returned below is built from the table and
            // does not carry the unusable lines over.
            std::vector<std::string> complaints;
            ParseSettings(*current, merged, complaints);
            MergeChangedSettings(before, mine, merged);
        }
        // merged is the caller's own object, so the caller ends up with the same settings that
        // this text describes, including changes found in the file.
        return FormatSettings(merged);
    });
}
