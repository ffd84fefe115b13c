// The text files of the Tiled set: a .tsx per tileset and the project with the kinds as lists.
#pragma once

#include <string>
#include <vector>

#include "png_sheet.h"

// A tileset of `count` 32x32 tiles drawn from `picture`; `tileTypes` names each tile for Tiled's
// tile type (empty for none).
std::string TilesetText(const std::string& name, const std::string& picture, const Sheet& sheet, int count,
                        const std::vector<std::string>& tileTypes);

// The project: the enemy kinds, item kinds and facings as enum property types.
std::string ProjectText(const std::vector<std::string>& enemyKinds, const std::vector<std::string>& itemKinds);

bool WriteTextFile(const std::string& path, const std::string& text);
