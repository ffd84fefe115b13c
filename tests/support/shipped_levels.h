// The shipped levels as the level tests see them: their compiled files, their stored routes, and
// where along its route each level's checkpoint must lie.
#pragma once

#include <cstdio>
#include <string>

#include "support/headless.h"

namespace shipped {

constexpr int LEVELS = 8;
// The share of the route walked when the figure reaches the checkpoint: a lost life past it
// should save about half the level, not all of it or none.
constexpr double CHECKPOINT_EARLIEST = 0.4;
constexpr double CHECKPOINT_LATEST = 0.6;

inline std::string LevelFile(int number)
{
    char path[64];
    std::snprintf(path, sizeof(path), "data/levels/level%03d.map", number);
    return path;
}

inline std::string RouteFile(int number)
{
    char name[64];
    std::snprintf(name, sizeof(name), "/assets/levels/level%03d.route", number);
    return std::string(SourceDir()) + name;
}

// What to run when a stored route no longer fits its level.
inline std::string RouteHint(int number)
{
    char hint[160];
    std::snprintf(hint, sizeof(hint),
                  "write the route anew: cd build && tools/autoplay/autoplay --replays ../assets/levels "
                  "data/levels/level%03d.map",
                  number);
    return hint;
}

}  // namespace shipped
