// Fuzzes the settings file reader: any file reads over the defaults with no two actions on one key
// or button, and the settings it gives are written as a file of the game's own that reads back
// without a complaint to the same text (Format, Parse, Format).
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "session/settings_file.h"

namespace {

std::string settingsPath;

// No two rows of one kind (keys, buttons) hold the same value.
bool EachKeyAndButtonOnce(const Settings& settings)
{
    for (std::size_t i = 0; i < SETTING_ROW_COUNT; ++i) {
        for (std::size_t j = i + 1; j < SETTING_ROW_COUNT; ++j) {
            const SettingRow& a = SETTING_ROWS[i];
            const SettingRow& b = SETTING_ROWS[j];
            if (a.kind != SettingKind::VALUE && a.kind == b.kind && SettingValue(a, settings) == SettingValue(b, settings)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    settingsPath = ScratchPath("settings.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratchFile(settingsPath, data, size);
    Settings read;
    std::vector<std::string> complaints;
    ReadSettingsFile(settingsPath, read, complaints);
    if (!EachKeyAndButtonOnce(read)) {
        FuzzFailure("two actions share a key or a button");
    }
    const std::string text = FormatSettings(read);
    if (!IsSettingsText(text)) {
        FuzzFailure("a written file is not one of the game's own");
    }
    Settings again;
    std::vector<std::string> none;
    ParseSettings(text, again, none);
    if (!none.empty()) {
        FuzzFailure("a written file has a line the reader does not take");
    }
    if (FormatSettings(again) != text) {
        FuzzFailure("a written file reads back differently");
    }
    // What one copy changed, merged over what it read, is what it has.
    Settings merged = read;
    MergeChangedSettings(Settings{}, again, merged);
    if (FormatSettings(merged) != text) {
        FuzzFailure("a merge over the same settings changed them");
    }
    return 0;
}
