// The stored high-score table: ten rows read from and written to a text file, and the slot rule.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int HIGH_SCORE_COUNT = 10;
constexpr std::size_t MAX_NAME_LENGTH = 16;
// Stored for a player who typed no name, and written for a row that could not be read, so that
// the file always reads back as ten whole entries.
extern const char* const EMPTY_NAME;
extern const char* const HIGH_SCORE_PATH;
// The table read and written: HIGH_SCORE_PATH, or the player's own copy when the data is installed.
extern std::string highScorePath;
// Set when the table may be shown but not saved (the player's folder is unusable): the reason.
extern std::string saveRefusal;
// Ten rows of a name, a score and a level fit in far less; a mended file may have some slack.
constexpr std::uint64_t HIGH_SCORE_FILE_MAX_BYTES = 64 * 1024;

// Row 0 is the best score; the file has the same order.
struct HighScoreTable {
    std::array<std::string, HIGH_SCORE_COUNT> names;
    std::array<std::int32_t, HIGH_SCORE_COUNT> scores{};
    std::array<std::int32_t, HIGH_SCORE_COUNT> levels{};
};

// Reads ten entries of three whitespace-separated tokens (name, score, level). The first token that
// cannot be read ends the reading: that row keeps the tokens read before it (the rest 0), and every
// later row gets an empty name and numbers 0.
HighScoreTable ParseHighScores(const std::string& text);

// The file as written: ten lines "name score level".
std::string FormatHighScores(const HighScoreTable& table);

// False, with the reason in `why` when given, when the file cannot be read: missing, not a regular
// file, or larger than HIGH_SCORE_FILE_MAX_BYTES.
bool ReadHighScoreFile(const char* path, HighScoreTable& table, std::string* why = nullptr);

// Replaces the file's content in one step (see ReplaceFileContents), so the old table stays whole
// when the save fails or is cut short. False when nothing was stored.
bool WriteHighScoreFile(const char* path, const HighScoreTable& table, std::string* why = nullptr);

// Enters a new score into the table as the file holds it now: under a lock on the file it is read
// again, the slot found again, the entry inserted and the table saved, so two copies of the game
// never lose each other's scores. On return `table` is the table to show and `row` the new entry's
// row (HIGH_SCORE_COUNT when the score no longer enters). When the file cannot be locked or read,
// the entry is inserted into the given table for showing only (as it is while saveRefusal is set).
// False when nothing was stored; `why`, when given, then says why if a save was tried and failed.
bool StoreHighScore(const char* path, HighScoreTable& table, const std::string& name, std::int32_t score,
                    std::int32_t level, int& row, std::string* why = nullptr);

// A pack's table starts as ten empty rows: made so when `path` is missing. False with `why` when
// there is none and none can be made.
bool StartPackHighScores(const std::string& path, std::string* why = nullptr);

// The row a new score enters at: the first row with a lower score, so equal scores go below.
// HIGH_SCORE_COUNT when it does not enter; a score of 0 or less never enters.
int FindHighScoreSlot(const HighScoreTable& table, std::int32_t score);

// Moves the rows from `slot` down by one, dropping the last, and puts the new entry at `slot`.
void InsertHighScore(HighScoreTable& table, int slot, const std::string& name, std::int32_t score,
                     std::int32_t level);
