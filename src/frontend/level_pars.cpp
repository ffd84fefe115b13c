// Reading the par times once a file: the files are the build's, read as untrusted all the same.
#include "frontend/level_pars.h"

#include <cstdio>
#include <map>
#include <vector>

#include "platform/files/key_value_text.h"
#include "platform/files/untrusted_file.h"

namespace {

constexpr std::uint64_t MAX_PAR_FILE_BYTES = 4096;
constexpr int TICKS_PER_SECOND = 30;
// Ten minutes: far beyond any level, and the chooser's time fits it.
constexpr int MAX_PAR_TENTHS = 6000;

// Each file read, by its path: par in tenths by level file name.
std::map<std::string, std::map<std::string, int>> readPars;

// "42.0" as 420; false for anything but whole seconds and one decimal.
bool ParseTenths(const std::string& text, int& tenths)
{
    const std::size_t dot = text.find('.');
    int seconds = 0;
    int tenth = 0;
    if (dot == std::string::npos || dot + 2 != text.size() || !ParseBoundedNumber(text.substr(0, dot), 0, MAX_PAR_TENTHS / 10, seconds) ||
        !ParseBoundedNumber(text.substr(dot + 1), 0, 9, tenth)) {
        return false;
    }
    tenths = seconds * 10 + tenth;
    return true;
}

std::map<std::string, int> ReadPars(const std::string& path)
{
    std::map<std::string, int> pars;
    UntrustedFile file;
    if (!file.Open(path.c_str(), MAX_PAR_FILE_BYTES)) {
        return pars;
    }
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    if (!file.ReadExactly(text.data(), text.size())) {
        return pars;
    }
    std::vector<std::string> complaints;
    for (const KeyValueLine& line : SplitKeyValueText(text, complaints)) {
        int tenths = 0;
        if (ParseTenths(line.value, tenths)) {
            pars[line.key] = tenths;
        }
    }
    return pars;
}

const std::map<std::string, int>& ParsOf(const std::string& path)
{
    auto found = readPars.find(path);
    if (found == readPars.end()) {
        found = readPars.emplace(path, ReadPars(path)).first;
    }
    return found->second;
}

}  // namespace

int LevelParTenths(int index, const std::string& path)
{
    if (index < 0 || index > 998) {
        return -1;
    }
    char name[32];
    std::snprintf(name, sizeof name, "level%03d.map", index + 1);
    return LevelParTenths(name, path);
}

int LevelParTenths(const std::string& levelName, const std::string& path)
{
    const std::map<std::string, int>& pars = ParsOf(path);
    const auto found = pars.find(levelName);
    return found == pars.end() ? -1 : found->second;
}

std::string ParText(int tenths)
{
    char text[32];
    std::snprintf(text, sizeof text, "par %d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

bool BestMeetsPar(int bestTicks, int parTenths)
{
    return bestTicks > 0 && parTenths >= 0 && bestTicks * 10 / TICKS_PER_SECOND <= parTenths;
}
