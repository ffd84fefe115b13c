// Par times: the person model's median time over its seeded runs of a level's person's route,
// rounded up to the tenth of a second, written as the game's data.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The runs and seed of the difficulty table (autoplay --curve): par is that table's person.
constexpr int PAR_RUNS = 100;
constexpr unsigned long long PAR_SEED = 24;

// The median of the ticks of the runs that reached the exit, in tenths of a second rounded up;
// -1 when none did.
int ParTenths(std::vector<int> reachedTicks);

// Par of the level at `levelPath` played by the person's route at `personPath`; -1 with `error`.
int PersonParTenths(const std::string& levelPath, const std::string& personPath, std::string& error);

// "level001.map = 42.0" for each level, its person's route found in `routeDir`, written to
// `outPath`. 0 when every level has its par.
int WriteParTimes(const std::string& routeDir, const std::string& outPath, const std::vector<std::string>& levels,
                  std::ostream& out);
