// Routes of held keys as text, and the command of a tick from them.
#include "play/route/route_input.h"

#include <cstdlib>
#include <sstream>

// Each bit is read by itself, so left and right may both be held; bits other than these three are
// ignored.
PlayInput InputOf(std::uint8_t input)
{
    PlayInput command;
    command.left = (input & INPUT_LEFT) != 0;
    command.right = (input & INPUT_RIGHT) != 0;
    command.jump = (input & INPUT_JUMP) != 0;
    return command;
}

std::string RouteText(const std::vector<std::uint8_t>& route)
{
    std::ostringstream out;
    // `i` moves on by whole runs at the foot of the loop: the inputs 2, 2, 6 give "2R 1RJ". An
    // empty route gives empty text.
    for (std::size_t i = 0; i < route.size();) {
        std::size_t run = 1;
        while (i + run < route.size() && route[i + run] == route[i]) {
            ++run;
        }
        if (i > 0) {
            out << ' ';
        }
        out << run;
        const std::uint8_t input = route[i];
        if (input == INPUT_NONE) {
            out << '.';
        }
        if (input & INPUT_LEFT) {
            out << 'L';
        }
        if (input & INPUT_RIGHT) {
            out << 'R';
        }
        if (input & INPUT_JUMP) {
            out << 'J';
        }
        i += run;
    }
    return out.str();
}

// `route` is replaced only once the whole text has been read, so a refusal leaves it untouched.
// Text without words is a valid, empty route.
bool ParseRoute(const std::string& text, std::vector<std::uint8_t>& route)
{
    // Lines starting with "//" are comments.
    std::istringstream lines(text);
    std::string line;
    std::string words;
    while (std::getline(lines, line)) {
        if (line.compare(0, 2, "//") != 0) {
            // getline drops the line end; without putting it back, "12R" and "3J" on two lines
            // would join into one word and be refused.
            words += line + "\n";
        }
    }
    std::istringstream in(words);
    std::string word;
    std::vector<std::uint8_t> parsed;
    while (in >> word) {
        std::size_t digits = 0;
        while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') {
            ++digits;
        }
        // A word needs both a count and keys; six digits hold one word to 999999 ticks.
        if (digits == 0 || digits == word.size() || digits > 6) {
            return false;
        }
        const std::size_t run = std::strtoul(word.substr(0, digits).c_str(), nullptr, 10);
        std::uint8_t input = INPUT_NONE;
        const std::string keys = word.substr(digits);
        // '.' counts only alone: "30." is no key, "30.L" is refused. Keys may come in any order.
        if (keys != ".") {
            for (const char c : keys) {
                if (c == 'L') {
                    input |= INPUT_LEFT;
                } else if (c == 'R') {
                    input |= INPUT_RIGHT;
                } else if (c == 'J') {
                    input |= INPUT_JUMP;
                } else {
                    return false;
                }
            }
        }
        parsed.insert(parsed.end(), run, input);
    }
    route = std::move(parsed);
    return true;
}
