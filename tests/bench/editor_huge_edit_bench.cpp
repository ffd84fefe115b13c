// Edits on the largest map the level reader accepts (4096 x 4096, one layer): a flood fill of the
// whole empty layer, a fill of it as a selection, and their undo, with the memory each takes at
// its peak (resident, above what the process held before) and the history step it leaves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "editor/editor.h"
#include "editor/model/history.h"
#include "editor/model/regions.h"
#include "editor/model/state.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/process_status.h"

namespace {

constexpr std::int32_t SIDE = 4096;

// From here on VmHWM counts from the resident size now.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void PrepareHugeMap()
{
    StartHeadlessAllegro();
    DoEditInit();
    tileMap.AllocateLayers(1, SIDE, SIDE);
    tileMap.Fill(TILE_EMPTY);
    editHistory.Reset();
}

template <typename Action>
void Measure(benchmark::State& state, Action action)
{
    PrepareHugeMap();
    long peakAbove = 0;
    long peak = 0;
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = StatusKilobytes("VmRSS");
        ResetPeak();
        state.ResumeTiming();
        action();
        state.PauseTiming();
        peak = StatusKilobytes("VmHWM");
        peakAbove = peak - before;
        stepBytes = editHistory.Bytes();
        editHistory.Undo();
        editHistory.Reset();
        state.ResumeTiming();
    }
    state.counters["peakMB"] = static_cast<double>(peak) / 1024.0;
    state.counters["aboveMB"] = static_cast<double>(peakAbove) / 1024.0;
    state.counters["stepBytes"] = static_cast<double>(stepBytes);
}

void FloodFill4096x4096(benchmark::State& state)
{
    Measure(state, [] { FloodFill(TYPE_LAYER, 100, 100, TILE_SOLID); });
}

void Fill4096x4096(benchmark::State& state)
{
    Measure(state, [] { FillRegion({0, 0, SIDE - 1, SIDE - 1}, TYPE_LAYER, TILE_SOLID, true); });
}

// The undo and redo of the whole-layer flood fill.
void UndoRedoFloodFill4096x4096(benchmark::State& state)
{
    PrepareHugeMap();
    FloodFill(TYPE_LAYER, 100, 100, TILE_SOLID);
    for (auto _ : state) {
        editHistory.Undo();
        editHistory.Redo();
    }
    state.counters["stepBytes"] = static_cast<double>(editHistory.Bytes());
}

}  // namespace

BENCHMARK(FloodFill4096x4096)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Fill4096x4096)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UndoRedoFloodFill4096x4096)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
