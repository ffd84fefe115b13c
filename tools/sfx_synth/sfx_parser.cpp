// Reads sound-effect recipes: "peak P" and "tone key=value ..." lines, '#' starts a comment.
#include <map>
#include <sstream>
#include <stdexcept>

#include "sfx.h"

namespace {

// Turns recipe text into an Sfx, one line at a time. The first word of a line selects a peak
// setting or a tone; a tone's remaining words overwrite the defaults of a fresh Tone, which is
// range-checked as a whole before it joins the list. Number and Pair convert the values, and
// mistakes found on the way end in Fail, whose exception carries file and line, so a caller never
// receives a half-read recipe.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& why)
{
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + why);
}

double Number(const std::string& s, const std::string& file, int line)
{
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(s, &used);
    } catch (const std::exception&) {
        Fail(file, line, "'" + s + "' is not a number");
    }
    // stod stops at the first character it can't use, so "0.5s" would pass as 0.5; comparing the 3
    // characters used with the size of 4 rejects it.
    if (used != s.size()) Fail(file, line, "'" + s + "' is not a number");
    return value;
}

// "a:b" gives the pair, a lone "a" gives (a, a).
std::pair<double, double> Pair(const std::string& s, const std::string& file, int line)
{
    std::size_t colon = s.find(':');
    if (colon == std::string::npos) {
        double v = Number(s, file, line);
        return {v, v};
    }
    // Only the first colon splits: "880:220" gives (880, 220), while "1:2:3" hands "2:3" to
    // Number, which fails.
    return {Number(s.substr(0, colon), file, line), Number(s.substr(colon + 1), file, line)};
}

const std::map<std::string, Wave> WAVES = {
    {"sine", Wave::SINE}, {"square", Wave::SQUARE}, {"triangle", Wave::TRIANGLE},
    {"saw", Wave::SAW}, {"noise", Wave::NOISE}};

}  // namespace

Sfx ParseSfx(const std::string& text, const std::string& fileName)
{
    Sfx sfx;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::size_t hash = line.find('#');
        // Cutting the comment before splitting into words lets one follow settings on the same
        // line. Lines left blank are skipped below but still counted, which keeps reported line
        // numbers right.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "peak") {
            std::string value;
            words >> value;
            sfx.peak = Number(value, fileName, lineNumber);
            if (sfx.peak <= 0.0 || sfx.peak > 0.95) Fail(fileName, lineNumber, "peak must be in (0, 0.95]");
            continue;
        }
        if (word != "tone") Fail(fileName, lineNumber, "unknown line '" + word + "'");
        Tone tone;
        while (words >> word) {
            std::size_t eq = word.find('=');
            if (eq == std::string::npos) Fail(fileName, lineNumber, "expected key=value, got '" + word + "'");
            std::string key = word.substr(0, eq);
            std::string value = word.substr(eq + 1);
            if (key == "wave") {
                auto it = WAVES.find(value);
                if (it == WAVES.end()) Fail(fileName, lineNumber, "unknown wave '" + value + "'");
                tone.wave = it->second;
            } else if (key == "freq") {
                // A lone frequency fills both ends, so the tone holds its pitch.
                std::tie(tone.freqStart, tone.freqEnd) = Pair(value, fileName, lineNumber);
            } else if (key == "vibrato") {
                std::tie(tone.vibratoRate, tone.vibratoDepth) = Pair(value, fileName, lineNumber);
            } else {
                // Maps each key to the Tone field it sets, so another plain numeric setting needs
                // only a field and an entry here. A key repeated on a line keeps its last value.
                static const std::map<std::string, double Tone::*> FIELDS = {
                    {"start", &Tone::start}, {"length", &Tone::length}, {"duty", &Tone::duty},
                    {"level", &Tone::level}, {"attack", &Tone::attack}, {"decay", &Tone::decay},
                    {"release", &Tone::release}, {"lowpass", &Tone::lowpass}};
                auto it = FIELDS.find(key);
                if (it == FIELDS.end()) Fail(fileName, lineNumber, "unknown tone setting '" + key + "'");
                tone.*(it->second) = Number(value, fileName, lineNumber);
            }
        }
        // The checks wait until the whole line is read, so keys may come in any order.
        if (tone.length <= 0.0 || tone.start < 0.0) Fail(fileName, lineNumber, "a tone needs start >= 0 and length > 0");
        // AddTone takes the logarithm of freqEnd / freqStart, which needs both to be positive.
        if (tone.freqStart <= 0.0 || tone.freqEnd <= 0.0) Fail(fileName, lineNumber, "frequencies must be positive");
        if (tone.duty <= 0.0 || tone.duty >= 1.0) Fail(fileName, lineNumber, "duty must be between 0 and 1");
        // Defaults count too: "tone length=0.01" alone fails, because 0.002 + 0.01 exceeds 0.01.
        if (tone.attack + tone.release > tone.length) Fail(fileName, lineNumber, "attack and release are longer than the tone");
        sfx.tones.push_back(tone);
    }
    if (sfx.tones.empty()) Fail(fileName, lineNumber, "no tone");
    return sfx;
}
