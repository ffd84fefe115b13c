// Checks that a level is fit to ship, and the figures it is described by.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "level_data.h"

// Picture codes the tile catalogue fills (data/levels/tiles.dat objects 1 to 45).
constexpr std::int32_t CATALOGUE_TILE_COUNT = 45;

struct LintOptions {
    std::int32_t tileCount = CATALOGUE_TILE_COUNT;
};

// One line per problem; empty when the level passes.
std::vector<std::string> LintLevel(const LevelData& level, const LintOptions& options = LintOptions());

// Where the camera stands after the game loads the level and puts the figure at (x, y);
// false when the game would refuse the position and keep the view of whatever came before.
bool StartView(const LevelData& level, float x, float y, std::int32_t& viewX, std::int32_t& viewY);

struct LevelFigures {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::array<int, 16> enemiesByKind{};
    std::array<int, 3> itemsByKind{};
    std::array<int, 5> cellsByType{};
    int enemies = 0;
    int items = 0;
};

LevelFigures CountFigures(const LevelData& level);
