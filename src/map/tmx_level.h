// Levels as Tiled maps (TMX): read from what Tiled writes, written so that Tiled opens and draws them.
#pragma once

#include <string>
#include <vector>

#include "map/level_bytes.h"

// What a read said besides its result: warnings for what was ignored, and the reason of a refusal.
struct TmxReport {
    std::vector<std::string> warnings;
    std::string error;
};

// True for a path whose name ends in ".tmx" (any case): such a level is a Tiled map.
bool IsTmxPath(const std::string& path);

// The TMX text of a map at `mapPath` (whose folder external tilesets are relative to) into a level.
// False with report.error for anything but one of the game's levels as Tiled writes it.
bool ParseTmxLevel(const std::string& text, const std::string& mapPath, LevelData& level, TmxReport& report);

// The file, read as untrusted, bounded as level files are.
bool ReadTmxLevel(const std::string& path, LevelData& level, TmxReport& report);

// How a written map finds the game's tilesets: at their files in TiledFolder(), relative to the
// map's folder, or by bare file name when they were copied beside it.
enum class TilesetPlace { DATA_FOLDER, BESIDE_MAP };

// The TMX text of a level written to `mapPath`. False with the reason when the tilesets cannot be read.
bool WriteTmxLevel(const LevelData& level, const std::string& mapPath, TilesetPlace place, std::string& text,
                   std::string& reason);

// Writes the map through the safe replacement; with `copyTilesets` the tilesets and their pictures
// are copied beside it first. False with the reason, the map then unwritten.
bool SaveTmxLevel(const LevelData& level, const std::string& mapPath, TilesetPlace place, bool copyTilesets,
                  std::string& reason);
