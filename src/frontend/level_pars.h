// The par times the build computed: the shipped levels' into data/levels/par.txt, each shipped
// pack's into data/game-packs/ID-par.txt.
#pragma once

#include <string>

// Where the build writes them.
constexpr const char* PAR_TIMES_PATH = "data//levels//par.txt";

// Par of shipped level `index` (0-based) in tenths of a second, read once from `path`; -1 when it
// has none (no file, no line, a line that does not read).
int LevelParTenths(int index, const std::string& path = PAR_TIMES_PATH);
// Par of the level of that file name ("caves.map") in the par file at `path`; -1 when it has none.
int LevelParTenths(const std::string& levelName, const std::string& path);

// "par 0:42.0".
std::string ParText(int tenths);
// A best time in ticks at or under a par in tenths: the tenth shown is what counts.
bool BestMeetsPar(int bestTicks, int parTenths);
