// Par from the person model's seeded runs; one thread and one seed, so the same bytes every build.
#include "par_times.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "output_file.h"
#include "person_model.h"

namespace {

// Turns a person's route for each level into a par time and writes the pars as lines of text.
// WriteParTimes asks PersonParTenths for one level at a time; that function parses the route,
// plays it under PAR_RUNS rows of drawn offsets and hands the ticks of the successful runs to
// ParTenths for the median. A negative result means no par and travels up with its reason in
// error. The first level without a par ends the work before the output file is written.
constexpr int TICKS_PER_SECOND = 30;

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int ParTenths(std::vector<int> reachedTicks)
{
    if (reachedTicks.empty()) {
        return -1;
    }
    std::sort(reachedTicks.begin(), reachedTicks.end());
    const std::size_t middle = reachedTicks.size() / 2;
    // Twice the median in ticks, so that an even count's half tick stays whole.
    const long twiceMedian = reachedTicks.size() % 2 == 1
                                 ? 2L * reachedTicks[middle]
                                 : static_cast<long>(reachedTicks[middle - 1]) + reachedTicks[middle];
    const long per = 2L * TICKS_PER_SECOND;
    // Adding per - 1 before the division rounds up. Ticks 100 and 101 give a twiceMedian of 201,
    // and (2010 + 59) / 60 is 34, so 3.4 seconds for a median of 3.35.
    return static_cast<int>((twiceMedian * 10 + per - 1) / per);
}

int PersonParTenths(const std::string& levelPath, const std::string& personPath, std::string& error)
{
    std::ifstream in(personPath);
    std::stringstream text;
    text << in.rdbuf();
    PersonRoute route;
    PersonModel model;
    if (!in) {
        error = "cannot read " + personPath;
        return -1;
    }
    if (!ParsePersonRoute(text.str(), route, error) || !model.Load(levelPath, error)) {
        return -1;
    }
    std::vector<int> reached;
    for (const std::vector<int>& offsets : DrawOffsets(PAR_RUNS, route.decisions.size(), PAR_SEED, PERSON_SPREAD_TICKS)) {
        const PersonRun run = model.Play(route, offsets);
        // Failed runs are left out rather than counted as slow, so the median covers finished runs
        // alone.
        if (run.success) {
            reached.push_back(run.ticks);
        }
    }
    const int tenths = ParTenths(reached);
    if (tenths < 0) {
        error = "no run of the person's route reached the exit";
    }
    return tenths;
}

int WriteParTimes(const std::string& routeDir, const std::string& outPath, const std::vector<std::string>& levels,
                  std::ostream& out)
{
    std::string text = "# Par of each level in seconds: the person model's median time over " +
                       std::to_string(PAR_RUNS) + " seeded runs of its person's route.\n";
    for (const std::string& path : levels) {
        const std::string name = BaseName(path);
        std::string error;
        // A name without ".map" is kept whole, since rfind then gives npos and substr takes
        // everything.
        const int tenths = PersonParTenths(path, routeDir + "/" + name.substr(0, name.rfind(".map")) + ".person", error);
        if (tenths < 0) {
            out << "autoplay: no par for " << name << ": " << error << "\n";
            return 1;
        }
        char line[128];
        std::snprintf(line, sizeof(line), "%s = %d.%d\n", name.c_str(), tenths / 10, tenths % 10);
        text += line;
    }
    return WriteOutputFile("autoplay", outPath, text) ? 0 : 1;
}
