// The undo history on a 100 x 100 level: memory and time for 200 strokes of 100 cells each, and
// for undoing and redoing all of them; and the region tools on a 500 x 500 map: a 50 x 50 paste,
// fill and flood fill, each done and undone as one step.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "editor/editor.h"
#include "editor/model/edits.h"
#include "editor/model/history.h"
#include "editor/model/regions.h"
#include "editor/model/state.h"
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

constexpr std::int32_t BIG_MAP = 500;
constexpr std::int32_t REGION = 50;
const CellRect SOURCE = {10, 10, 10 + REGION - 1, 10 + REGION - 1};

// A 500 x 500 map with a picture in every cell of the region and a frame of walls around a second
// 50 x 50 area for the flood fill.
void PrepareBigMap()
{
    StartHeadlessAllegro();
    DoEditInit();
    tileMap.AllocateLayers(EDIT_LAYER_COUNT, BIG_MAP, BIG_MAP);
    tileMap.Fill(TILE_EMPTY);
    for (std::int32_t column = SOURCE.left; column <= SOURCE.right; ++column) {
        for (std::int32_t row = SOURCE.top; row <= SOURCE.bottom; ++row) {
            tileMap.SetType(column, row, 1 + (column + row) % 4);
            tileMap.SetTile(1, column, row, 1 + (column * row) % 45);
        }
    }
    for (std::int32_t i = 199; i <= 200 + REGION; ++i) {
        tileMap.SetTile(2, i, 199, 24);
        tileMap.SetTile(2, i, 200 + REGION, 24);
        tileMap.SetTile(2, 199, i, 24);
        tileMap.SetTile(2, 200 + REGION, i, 24);
    }
    editHistory.Reset();
}

void ReportStep(benchmark::State& state, std::size_t stepBytes)
{
    state.counters["stepBytes"] = static_cast<double>(stepBytes);
}

// Each iteration does the action and undoes it, so every one starts from the same map.
template <typename Action>
void DoAndUndo(benchmark::State& state, Action action)
{
    PrepareBigMap();
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        action();
        state.PauseTiming();
        stepBytes = editHistory.Bytes();
        editHistory.Undo();
        editHistory.Reset();
        state.ResumeTiming();
    }
    ReportStep(state, stepBytes);
}

void Paste50x50On500x500(benchmark::State& state)
{
    PrepareBigMap();
    const Clipboard copy = CopyRegion(SOURCE);
    DoAndUndo(state, [&] { PasteRegion(copy, 300, 300); });
}

void Fill50x50On500x500(benchmark::State& state)
{
    DoAndUndo(state, [] { FillRegion({300, 300, 300 + REGION - 1, 300 + REGION - 1}, 1, 24, true); });
}

void FloodFill50x50On500x500(benchmark::State& state)
{
    DoAndUndo(state, [] { FloodFill(2, 220, 220, 44); });
}

// Undo and redo of one 50 x 50 paste.
void UndoRedoPaste50x50(benchmark::State& state)
{
    PrepareBigMap();
    PasteRegion(CopyRegion(SOURCE), 300, 300);
    for (auto _ : state) {
        editHistory.Undo();
        editHistory.Redo();
    }
    ReportStep(state, editHistory.Bytes());
}

}  // namespace

BENCHMARK(Paste50x50On500x500)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill50x50On500x500)->Unit(benchmark::kMillisecond);
BENCHMARK(FloodFill50x50On500x500)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRedoPaste50x50)->Unit(benchmark::kMillisecond);
BENCHMARK(Record200Strokes)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoAndRedo200Strokes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
