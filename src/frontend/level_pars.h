// The shipped levels' par times, as the build computed them into data/levels/par.txt.
#pragma once

#include <string>

// Where the build writes them.
constexpr const char* PAR_TIMES_PATH = "data//levels//par.txt";

// Par of shipped level `index` (0-based) in tenths of a second, read once from `path`; -1 when it
// has none (no file, no line, a line that does not read).
int LevelParTenths(int index, const std::string& path = PAR_TIMES_PATH);

// "par 0:42.0".
std::string ParText(int tenths);
// A best time in ticks at or under a par in tenths: the tenth shown is what counts.
bool BestMeetsPar(int bestTicks, int parTenths);
