// The "key = value" text of the player's files: lines, '#' comments, and the lines that are not.
#include "platform/files/key_value_text.h"

#include <cstdlib>

namespace {

// Turns a player's text into trimmed key and value pairs, with a numbered complaint for each line
// that is neither a pair, a comment nor blank. The test for a file's kind runs the same splitter
// and takes one complaint as a refusal, so changing what is complained about also changes which
// files pass it. Numbers are read strictly: digits alone, then the range.
constexpr const char* SPACES = " \t\r";
// Longer numbers cannot be in range; they are refused before conversion.
constexpr std::size_t MAX_NUMBER_DIGITS = 9;
// Editors on Windows start a UTF-8 file with it.
constexpr const char* BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::size_t BYTE_ORDER_MARK_SIZE = 3;

// The carriage return counts as a space, so lines ending in CR LF lose it here.
std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(SPACES);
    if (first == std::string::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(SPACES);
    return text.substr(first, last - first + 1);
}

bool HoldsControlByte(const std::string& line)
{
    for (char c : line) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative
        // and count as control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<KeyValueLine> SplitKeyValueText(const std::string& text, std::vector<std::string>& complaints)
{
    std::vector<KeyValueLine> lines;
    std::size_t start = text.compare(0, BYTE_ORDER_MARK_SIZE, BYTE_ORDER_MARK) == 0 ? BYTE_ORDER_MARK_SIZE : 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string raw = text.substr(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so complaints match the numbering in an editor.
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (HoldsControlByte(line)) {
            complaints.push_back(where + "not text");
            continue;
        }
        // The first '=' divides: "a=b=c" gives key "a" and value "b=c", and "a=" is kept with an
        // empty value.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            complaints.push_back(where + "no '=' in it");
            continue;
        }
        KeyValueLine entry{number, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
        if (entry.key.empty()) {
            complaints.push_back(where + "no key before '='");
            continue;
        }
        lines.push_back(entry);
    }
    return lines;
}

bool IsKeyValueFileOf(const std::string& text, bool (*known)(const std::string& key))
{
    std::vector<std::string> complaints;
    bool anyKnown = false;
    for (const KeyValueLine& line : SplitKeyValueText(text, complaints)) {
        anyKnown = anyKnown || known(line.key);
    }
    return anyKnown && complaints.empty();
}

bool ParseBoundedNumber(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > MAX_NUMBER_DIGITS) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    // Nine digits reach 999999999 at most, which fits a long and a 32-bit int; base 10 reads "010"
    // as ten.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number < low || number > high) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}
