// The undo history on a 100 x 100 level: memory and time for 200 strokes of 100 cells each, and
// for undoing and redoing all of them.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "editor/editor.h"
#include "editor/editor_edits.h"
#include "editor/editor_history.h"
#include "editor/editor_state.h"
#include "map/tile_map.h"
#include "support/headless.h"

namespace {

constexpr int STROKES = 200;

// Stroke s paints one whole row of 100 cells, rows and layers taken in turn, each over the last.
void PaintStrokes()
{
    for (int stroke = 0; stroke < STROKES; ++stroke) {
        const std::int32_t layer = stroke % EDIT_LAYER_COUNT;
        const std::int32_t row = (stroke * 7) % EDIT_MAP_SIZE;
        for (std::int32_t column = 0; column < EDIT_MAP_SIZE; ++column) {
            EditCell(layer, column, row, 1 + (stroke + column) % 4);
        }
        editHistory.Commit();
    }
}

void ReportHistory(benchmark::State& state)
{
    const double megabytes = static_cast<double>(editHistory.Bytes()) / (1024.0 * 1024.0);
    state.counters["historyBytes"] = static_cast<double>(editHistory.Bytes());
    state.counters["steps"] = static_cast<double>(editHistory.UndoSteps());
    state.SetLabel(std::to_string(editHistory.UndoSteps()) + " steps in " + std::to_string(megabytes).substr(0, 5) +
                   " MB");
}

void Record200Strokes(benchmark::State& state)
{
    StartHeadlessAllegro();
    for (auto _ : state) {
        state.PauseTiming();
        DoEditInit();
        state.ResumeTiming();
        PaintStrokes();
    }
    ReportHistory(state);
}

void UndoAndRedo200Strokes(benchmark::State& state)
{
    StartHeadlessAllegro();
    DoEditInit();
    PaintStrokes();
    for (auto _ : state) {
        while (editHistory.Undo()) {
        }
        while (editHistory.Redo()) {
        }
    }
    ReportHistory(state);
}

}  // namespace

BENCHMARK(Record200Strokes)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoAndRedo200Strokes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
