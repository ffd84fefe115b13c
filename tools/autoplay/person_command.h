// The automated player's commands about a person's routes: the model's trials with the window
// lint, and the table of the levels' difficulty.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The share of runs that must reach the exit for a person's route to pass.
constexpr double PERSON_PASS_SHARE = 0.95;

// Plays the route `runs` times under the model and lints its jumps' windows; the last line ends
// in "K of RUNS reached the exit without losing a life". 0 when K is at least 95% of the runs.
int RunPersonCommand(int runs, std::uint64_t seed, int spread, const std::string& routePath,
                     const std::string& levelPath, std::ostream& out);

// The level number in a path like data/levels/level004.map; 0 when there is none.
int LevelNumberOf(const std::string& path);

// Per level: the fast and the person's route in seconds, the person's jumps and narrowest window,
// hurting cells and enemies, and K of 100 runs. The routes are DIR/levelNNN.route and .person.
// 0 when every level's routes and lints pass.
int PrintCurveTable(const std::string& routeDir, const std::vector<std::string>& levels, std::ostream& out);

// A whole text file; false when it cannot be read.
bool ReadText(const std::string& path, std::string& text);
// The file's name without its folder.
std::string BaseName(const std::string& path);
