// Processor time of the route search that --make-pack runs on each level, over the shipped levels.
#include <benchmark/benchmark.h>

#include "play/route/route_search.h"
#include "support/headless.h"
#include "support/shipped_levels.h"

namespace {

// One search a level: a search is seconds long and comes out the same each time.
void SearchShippedLevel(benchmark::State& state)
{
    StartHeadlessAllegro();
    const std::string level = shipped::LevelFile(static_cast<int>(state.range(0)));
    RouteResult result;
    for (auto _ : state) {
        result = FindRoute(level);
    }
    state.counters["found"] = result.success ? 1.0 : 0.0;
    state.counters["routeTicks"] = result.ticks;
    state.counters["ticksSimulated"] = static_cast<double>(result.ticksSimulated);
}
BENCHMARK(SearchShippedLevel)
    ->DenseRange(1, shipped::LEVELS)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
