// The stored high-score table: ten rows read from and written to a text file, and the slot rule.
#include "frontend/high_score_table.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <sys/stat.h>

#include <cstring>

#include "platform/files/file_lock.h"
#include "platform/files/file_replace.h"
#include "platform/files/player_file_read.h"
#include "platform/files/untrusted_file.h"

const char* const EMPTY_NAME = "______";
const char* const HIGH_SCORE_PATH = "data//misc//highscores.dat";
std::string highScorePath = HIGH_SCORE_PATH;
std::string saveRefusal;

namespace {

// Another copy of the game holds the lock only while it re-reads and saves: milliseconds.
constexpr int STORE_LOCK_WAIT_MS = 2000;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Hands out the whitespace-separated tokens of a text one by one.
class TokenReader {
public:
    explicit TokenReader(const std::string& source) : text(source) {}

    bool Next(std::string& token)
    {
        while (position < text.size() && IsSpace(text[position])) {
            ++position;
        }
        std::size_t start = position;
        while (position < text.size() && !IsSpace(text[position])) {
            ++position;
        }
        token.assign(text, start, position - start);
        return position > start;
    }

private:
    const std::string& text;
    std::size_t position = 0;
};

// A whole token of decimal digits with an optional sign that fits 32 bits.
bool ParseNumber(const std::string& token, std::int32_t& value)
{
    std::size_t digits = (token[0] == '+' || token[0] == '-') ? 1 : 0;
    if (digits == token.size()) {
        return false;
    }
    for (std::size_t i = digits; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') {
            return false;
        }
    }
    errno = 0;
    long long wide = std::strtoll(token.c_str(), nullptr, 10);
    if (errno == ERANGE || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    value = static_cast<std::int32_t>(wide);
    return true;
}

// Reads the row's tokens in order into the fields; false at the first one that cannot be read,
// with the fields before it already set.
bool ReadRow(TokenReader& tokens, std::string& name, std::int32_t& score, std::int32_t& level)
{
    std::string token;
    if (!tokens.Next(name)) {
        return false;
    }
    return tokens.Next(token) && ParseNumber(token, score) && tokens.Next(token) && ParseNumber(token, level);
}

}  // namespace

HighScoreTable ParseHighScores(const std::string& text)
{
    HighScoreTable table;
    TokenReader tokens(text);
    for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
        std::string name;
        std::int32_t score = 0;
        std::int32_t level = 0;
        bool whole = ReadRow(tokens, name, score, level);
        // A row cut short keeps what was read before the damage; the rows after it stay empty.
        table.names[i] = name;
        table.scores[i] = score;
        table.levels[i] = level;
        if (!whole) {
            break;
        }
    }
    return table;
}

std::string FormatHighScores(const HighScoreTable& table)
{
    std::string text;
    for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
        text += table.names[i].empty() ? std::string(EMPTY_NAME) : table.names[i];
        text += ' ';
        text += std::to_string(table.scores[i]);
        text += ' ';
        text += std::to_string(table.levels[i]);
        text += '\n';
    }
    return text;
}

bool ReadHighScoreFile(const char* path, HighScoreTable& table, std::string* why)
{
    // A FIFO, a device or a huge file in its place is refused like a missing table.
    std::string text;
    std::string reason;
    if (!ReadUntrustedFile(path, HIGH_SCORE_FILE_MAX_BYTES, text, reason)) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    table = ParseHighScores(text);
    return true;
}

bool WriteHighScoreFile(const char* path, const HighScoreTable& table, std::string* why)
{
    const std::string text = FormatHighScores(table);
    errno = 0;
    if (ReplaceFileContents(path, text.data(), text.size())) {
        return true;
    }
    if (why != nullptr) {
        *why = errno != 0 ? std::strerror(errno) : "the file could not be replaced";
    }
    return false;
}

bool StoreHighScore(const char* path, HighScoreTable& table, const std::string& name, std::int32_t score,
                    std::int32_t level, int& row, std::string* why)
{
    FileLock lock;
    HighScoreTable current;
    std::string reason;
    bool locked = false;
    if (!saveRefusal.empty()) {
        reason = saveRefusal;
    } else if (!(locked = lock.Acquire(path, STORE_LOCK_WAIT_MS))) {
        // A table that cannot even be read says why; a readable one is held by another copy.
        if (ReadHighScoreFile(path, current, &reason)) {
            reason = "another copy of the game holds the table";
        }
    }
    if (!locked || !ReadHighScoreFile(path, current, &reason)) {
        // Shown as entered, but not stored.
        if (why != nullptr) {
            *why = reason;
        }
        row = FindHighScoreSlot(table, score);
        if (row < HIGH_SCORE_COUNT) {
            InsertHighScore(table, row, name, score, level);
        }
        return false;
    }
    // Another copy of the game may have stored scores since the table was first read.
    table = current;
    row = FindHighScoreSlot(table, score);
    if (row >= HIGH_SCORE_COUNT) {
        return false;
    }
    InsertHighScore(table, row, name, score, level);
    return WriteHighScoreFile(path, table, why);
}

int FindHighScoreSlot(const HighScoreTable& table, std::int32_t score)
{
    if (score <= 0) {
        return HIGH_SCORE_COUNT;
    }
    for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
        if (score > table.scores[i]) {
            return i;
        }
    }
    return HIGH_SCORE_COUNT;
}

void InsertHighScore(HighScoreTable& table, int slot, const std::string& name, std::int32_t score,
                     std::int32_t level)
{
    for (int k = HIGH_SCORE_COUNT - 1; k > slot; --k) {
        table.names[k] = table.names[k - 1];
        table.scores[k] = table.scores[k - 1];
        table.levels[k] = table.levels[k - 1];
    }
    table.names[slot] = name;
    table.scores[slot] = score;
    table.levels[slot] = level;
}

bool StartPackHighScores(const std::string& path, std::string* why)
{
    struct stat status;
    if (lstat(path.c_str(), &status) == 0) {
        return true;
    }
    HighScoreTable empty;
    for (std::string& name : empty.names) {
        name = EMPTY_NAME;
    }
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakePlayerFolder(path.substr(0, slash))) {
        if (why != nullptr) {
            *why = std::strerror(errno);
        }
        return false;
    }
    return WriteHighScoreFile(path.c_str(), empty, why);
}
