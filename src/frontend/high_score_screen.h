// The high-score screen: read the table, take a name for a new score, save, show.
#pragma once

#include <cstdint>
#include <string>

struct BITMAP;
struct FONT;
struct HighScoreTable;
struct NameEntry;

// A score of 0 or less only shows the table (the main menu passes -1, -1).
bool HighScoreScreen(std::int32_t score, std::int32_t level);
// An assisted game's end: the table as it is, nothing asked and nothing saved, with the reason.
bool AssistedScoresScreen(std::int32_t score, std::int32_t level);

// The line under the table after an assisted game.
constexpr const char* ASSISTED_SCORE_LINE = "Assist was on in this game: its score is not entered in the table";

// The same screen on a pack's own table, made empty the first time; an empty path is the game's.
bool PackHighScoreScreen(const std::string& packTable, std::int32_t score, std::int32_t level);

// No row highlighted.
constexpr int NO_HIGHLIGHT = -1;

// The name entry's picture: both pictures, the name and the cursor.
void DrawNameEntry(BITMAP* target, const NameEntry& entry);

// The table's picture: title, headings and the ten rows, one of them highlighted.
// `note`, when not null, is a line under the rows.
void DrawHighScoreTable(BITMAP* target, FONT* tableFont, const HighScoreTable& table, int highlightRow,
                        const char* note = nullptr);
