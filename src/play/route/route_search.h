// Searches the inputs of every tick for a route from a level's start to its exit that loses no life.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SearchOptions {
    // Routes kept after each step; more finds harder routes, slower.
    int beamWidth = 48;
    // Ticks an input is held before the search may change it.
    int stepTicks = 2;
    int maxTicks = 6000;
    // Processor seconds the whole search may take, all rounds together; 0 for no limit.
    double cpuSeconds = 0.0;
};

struct RouteResult {
    bool success = false;
    std::string failure;
    int ticks = 0;
    int health = 0;
    int lives = 0;
    int coinsTaken = 0;
    int coinsInLevel = 0;
    int score = 0;
    std::vector<std::uint8_t> route;
    // Where the route costs health: the tick and the figure's cell column.
    std::vector<std::pair<int, int>> hits;
    // The tick in which the figure first touches the checkpoint; 0 when it never does.
    int checkpointTick = 0;
    // Jumps started from the ground.
    int jumps = 0;
    // Enemies and hurting patches (touching hurt cells count as one) the figure came near.
    int hazardsNear = 0;
    long ticksSimulated = 0;
    // The beam of the search round that found the route.
    int beamWidth = 0;
    // The search gave up at its processor budget.
    bool outOfTime = false;
};

RouteResult FindRoute(const std::string& levelPath, const SearchOptions& options = SearchOptions());

// Plays a route from the level's start; the result tells where it ended (success: exit reached
// in its last tick).
RouteResult PlayRoute(const std::string& levelPath, const std::vector<std::uint8_t>& route);
