// Reading the par times once: the file is the build's, read as untrusted all the same.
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

std::map<std::string, std::vector<int>> readPars;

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

std::vector<int> ReadPars(const std::string& path)
{
    std::vector<int> pars;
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
        int number = 0;
        int tenths = 0;
        if (std::sscanf(line.key.c_str(), "level%3d.map", &number) != 1 || number < 1 || number > 99 ||
            !ParseTenths(line.value, tenths)) {
            continue;
        }
        if (pars.size() < static_cast<std::size_t>(number)) {
            pars.resize(static_cast<std::size_t>(number), -1);
        }
        pars[static_cast<std::size_t>(number - 1)] = tenths;
    }
    return pars;
}

}  // namespace

int LevelParTenths(int index, const std::string& path)
{
    auto found = readPars.find(path);
    if (found == readPars.end()) {
        found = readPars.emplace(path, ReadPars(path)).first;
    }
    const std::vector<int>& pars = found->second;
    return index >= 0 && static_cast<std::size_t>(index) < pars.size() ? pars[static_cast<std::size_t>(index)] : -1;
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
