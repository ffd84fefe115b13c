// Reads and writes a person's route as text, one decision a line.
#include "person_route.h"

#include <cstdlib>
#include <sstream>

namespace {

// Taking off \r lets files with Windows line ends read the same. Text of nothing but blanks gives
// an empty string.
std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole word must be a number, so "12a" fails, and value is untouched on failure. Empty text
// needs its own test because strtol would stop at its end and pass it as 0. A number too large for
// long is clamped by strtol and then falls outside the range.
bool ReadNumber(const std::string& text, std::int32_t& value)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || parsed < -1000000 || parsed > 1000000) {
        return false;
    }
    value = static_cast<std::int32_t>(parsed);
    return true;
}

// "x>=N", "x<=N", "y>=N", "y<=N" into the condition and N.
bool ReadComparison(const std::string& word, char axis, When atLeast, When atMost, Decision& decision)
{
    // Four characters are the shortest form, such as "x>=5". The length is tested first, so the
    // later looks into the word stay inside it.
    if (word.size() < 4 || word[0] != axis || (word.compare(1, 2, ">=") != 0 && word.compare(1, 2, "<=") != 0)) {
        return false;
    }
    decision.when = word[1] == '>' ? atLeast : atMost;
    return ReadNumber(word.substr(3), decision.value);
}

// Takes one word, or two for "after N" and "enemy@C,R x>=N", and leaves the stream at the words
// for walking and jumping. On false the decision may be half filled, and ParsePersonRoute gives up
// on the text.
bool ReadWhen(std::istringstream& words, Decision& decision)
{
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    if (word == "start") {
        decision.when = When::START;
        return true;
    }
    if (word == "landed") {
        decision.when = When::LANDED;
        return true;
    }
    if (word == "after") {
        std::string ticks;
        decision.when = When::AFTER;
        return words >> ticks && ReadNumber(ticks, decision.value) && decision.value >= 0;
    }
    if (word.compare(0, 6, "enemy@") == 0) {
        const std::size_t comma = word.find(',');
        std::string test;
        // For "enemy@12,7" the column is what stands between the @ and the comma, 12, and the row
        // is the rest, 7.
        return comma != std::string::npos && ReadNumber(word.substr(6, comma - 6), decision.column) &&
               ReadNumber(word.substr(comma + 1), decision.row) && words >> test &&
               ReadComparison(test, 'x', When::ENEMY_X_AT_LEAST, When::ENEMY_X_AT_MOST, decision);
    }
    return ReadComparison(word, 'x', When::X_AT_LEAST, When::X_AT_MOST, decision) ||
           ReadComparison(word, 'y', When::Y_AT_LEAST, When::Y_AT_MOST, decision);
}

}  // namespace

// Builds into a local route and hands it over only at the end, so on an error the caller's route
// is unchanged.
bool ParsePersonRoute(const std::string& text, PersonRoute& route, std::string& error)
{
    PersonRoute parsed;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::size_t comment = line.find("//");
        const std::string body = Trim(line.substr(0, comment));
        const std::string note = comment == std::string::npos ? "" : Trim(line.substr(comment + 2));
        if (body.empty()) {
            // Comment lines before the first decision become the header. Those further down are
            // not kept, so PersonRouteText does not write them back.
            if (parsed.decisions.empty() && comment != std::string::npos) {
                parsed.header.push_back(note);
            }
            continue;
        }
        Decision decision;
        decision.note = note;
        std::istringstream words(body);
        bool walkSeen = false;
        bool good = ReadWhen(words, decision);
        std::string word;
        // The words may come in either order but each kind only once: "x>=200 jump right" is good,
        // "x>=200 left right" is not.
        while (good && words >> word) {
            if (word == "jump" && !decision.jump) {
                decision.jump = true;
            } else if ((word == "right" || word == "left" || word == "stop") && !walkSeen) {
                walkSeen = true;
                decision.walk = word == "right" ? Walk::RIGHT : word == "left" ? Walk::LEFT : Walk::STOP;
            } else {
                good = false;
            }
        }
        // A walk word is required even when it does not change, so "x>=200 jump" is an error.
        if (!good || !walkSeen) {
            error = "line " + std::to_string(number) + ": not a decision: " + body;
            return false;
        }
        parsed.decisions.push_back(decision);
    }
    if (parsed.decisions.empty()) {
        error = "no decisions";
        return false;
    }
    route = std::move(parsed);
    return true;
}

// Writes the forms that ReadWhen and ParsePersonRoute read, so a change to either side needs the
// other changed too. Play also uses this text in its failure messages.
std::string DecisionText(const Decision& d)
{
    std::string text;
    switch (d.when) {
    case When::START: text = "start"; break;
    case When::X_AT_LEAST: text = "x>=" + std::to_string(d.value); break;
    case When::X_AT_MOST: text = "x<=" + std::to_string(d.value); break;
    case When::Y_AT_LEAST: text = "y>=" + std::to_string(d.value); break;
    case When::Y_AT_MOST: text = "y<=" + std::to_string(d.value); break;
    case When::LANDED: text = "landed"; break;
    case When::AFTER: text = "after " + std::to_string(d.value); break;
    case When::ENEMY_X_AT_LEAST:
    case When::ENEMY_X_AT_MOST:
        text = "enemy@" + std::to_string(d.column) + "," + std::to_string(d.row) +
               (d.when == When::ENEMY_X_AT_LEAST ? " x>=" : " x<=") + std::to_string(d.value);
        break;
    }
    text += d.walk == Walk::RIGHT ? " right" : d.walk == Walk::LEFT ? " left" : " stop";
    if (d.jump) {
        text += " jump";
    }
    return text;
}

std::string PersonRouteText(const PersonRoute& route)
{
    std::string text;
    for (const std::string& line : route.header) {
        text += "// " + line + "\n";
    }
    for (const Decision& d : route.decisions) {
        text += DecisionText(d);
        // The note goes on the decision's own line, which is how the parser ties it to that
        // decision.
        if (!d.note.empty()) {
            text += " // " + d.note;
        }
        text += "\n";
    }
    return text;
}
