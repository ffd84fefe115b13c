// A level from either kind of file, a level file (.map) or a Tiled map (.tmx), under the game's rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/level_bytes.h"
#include "map/tmx_level.h"

// Exactly the bytes a level file's header promises; false with the reason when the file is no
// regular file, is shorter, its header unusable (cells other than 32 pixels) or beyond the grid the
// map can hold, or the memory cannot be had. The header is checked before a cell is read.
bool ReadLevelFileBytes(const char* path, std::vector<std::uint8_t>& bytes, std::string& reason);

// The level's bytes from either kind, chosen by the name's ending; a Tiled map is held to the same
// rules as a level file. A map's warnings land in report.warnings, a refusal in report.error.
bool ReadAnyLevelBytes(const char* path, std::vector<std::uint8_t>& bytes, TmxReport& report);
bool ReadAnyLevel(const std::string& path, LevelData& level, TmxReport& report);

// Writes either kind through the safe replacement. A Tiled map finds the game's tilesets beside
// it when they lie there (or, with `copyTilesets`, after they are copied there), else in the
// data folder's tiled/.
bool SaveAnyLevel(const std::string& path, const LevelData& level, bool copyTilesets, std::string& reason);
