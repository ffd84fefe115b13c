// The readable level source: header lines, a legend of cell keys, the map rows, enemies and items.
#pragma once

#include <stdexcept>
#include <string>

#include "level_data.h"

// A source that cannot be compiled; the message starts with "name:line: ".
class LevelTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

LevelData ParseLevelText(const std::string& text, const std::string& sourceName);

// Text that ParseLevelText turns back into exactly the same values, whatever the level holds.
std::string WriteLevelText(const LevelData& level);

bool ParseInt(const std::string& text, std::int32_t& value);

// Float text both ways: the shortest decimal that reads back to the same bits, or "bits:XXXXXXXX".
std::string FormatFloat(float value);
bool ParseFloat(const std::string& text, float& value);

// Kind words: the game's names with '-' for ' ' ("run-slow"), or a plain number.
std::string EnemyKindWord(std::int32_t kind);
std::string ItemKindWord(std::int32_t kind);
bool ParseEnemyKind(const std::string& word, std::int32_t& kind);
bool ParseItemKind(const std::string& word, std::int32_t& kind);
std::string TileTypeWord(std::int32_t type);
bool ParseTileType(const std::string& word, std::int32_t& type);
