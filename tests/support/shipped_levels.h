// The shipped levels as the level tests see them: their compiled files, their stored routes, and
// where along its route each level's checkpoint must lie; the bonus pack's levels beside them.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/headless.h"

namespace shipped {

constexpr int LEVELS = 8;
// The share of the route walked when the figure reaches the checkpoint: a lost life past it
// should save about half the level, not all of it or none.
constexpr double CHECKPOINT_EARLIEST = 0.4;
constexpr double CHECKPOINT_LATEST = 0.6;

// The bonus pack's levels in play order, as assets/packs/bonus/pack.ini lists them (without .map).
inline const std::vector<std::string> BONUS_LEVELS = {"sky-bridges", "the-chimney", "timber-yard", "the-ember-keep"};
constexpr const char* BONUS_SOURCES = "/assets/packs/bonus";

inline std::string LevelFile(int number)
{
    char path[64];
    std::snprintf(path, sizeof(path), "data/levels/level%03d.map", number);
    return path;
}

// A level the level tests play: one of the eight, or one of the bonus pack's.
struct Level {
    // levelNNN or the pack's name for it.
    std::string name;
    // 1 to 8; 0 for a pack's level.
    int number = 0;
    // Compiled, from the build folder.
    std::string file;
    // The folder of its source, its .route and its .person, in the source tree.
    std::string sourceFolder;

    std::string Source(const char* extension) const
    {
        return std::string(SourceDir()) + sourceFolder + "/" + name + extension;
    }
    // What to run when its stored route no longer fits it.
    std::string RouteHint() const
    {
        return "write the route anew: cd build && tools/autoplay/autoplay --replays .." + sourceFolder + " " + file;
    }
};

inline Level ShippedLevel(int number)
{
    char name[16];
    std::snprintf(name, sizeof(name), "level%03d", number);
    return {name, number, LevelFile(number), "/assets/levels"};
}

inline Level BonusLevel(const std::string& name)
{
    return {name, 0, "gen/packs/bonus/" + name + ".map", BONUS_SOURCES};
}

inline std::vector<Level> ShippedLevels()
{
    std::vector<Level> levels;
    for (int number = 1; number <= LEVELS; ++number) {
        levels.push_back(ShippedLevel(number));
    }
    return levels;
}

inline std::vector<Level> BonusLevels()
{
    std::vector<Level> levels;
    for (const std::string& name : BONUS_LEVELS) {
        levels.push_back(BonusLevel(name));
    }
    return levels;
}

// Test names: the level's name, with '_' for what a test name cannot hold.
inline std::string LevelTestName(const Level& level)
{
    std::string name = level.name;
    for (char& c : name) {
        if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) {
            c = '_';
        }
    }
    return name;
}

inline void PrintTo(const Level& level, std::ostream* out)
{
    *out << level.file;
}

}  // namespace shipped
