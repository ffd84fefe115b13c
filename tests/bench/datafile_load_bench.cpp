// Cost of loading (and releasing) each of the ten game datafiles, and of checking them against the
// build's sums first, as the game does before every load.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstddef>

#include "platform/files/datafiles.h"
#include "platform/files/datafile_check.h"
#include "support/headless.h"

namespace {

const char* const* const DATAFILE_PATHS[] = {
    &PLAYER_DATA_PATH,       &RED_ENEMY_DATA_PATH, &GREEN_ENEMY_DATA_PATH, &YELLOW_ENEMY_DATA_PATH,
    &GREY_ENEMY_DATA_PATH,   &ITEM_DATA_PATH,      &MUSIC_DATA_PATH,       &TILES_DATA_PATH,
    &INTERFACE_DATA_PATH,    &MENUS_DATA_PATH,
};

void LoadDatafile(benchmark::State& state)
{
    StartHeadlessAllegro();
    const char* path = *DATAFILE_PATHS[state.range(0)];
    state.SetLabel(path);
    for (auto _ : state) {
        DATAFILE* data = load_datafile(path);
        if (data == nullptr) {
            state.SkipWithError("the datafile cannot be loaded: run from the build directory");
            break;
        }
        unload_datafile(data);
    }
}

// All ten one after another: what loading costs the whole program over a run.
void LoadAllDatafiles(benchmark::State& state)
{
    StartHeadlessAllegro();
    for (auto _ : state) {
        for (const char* const* path : DATAFILE_PATHS) {
            DATAFILE* data = load_datafile(*path);
            if (data == nullptr) {
                state.SkipWithError("a datafile cannot be loaded: run from the build directory");
                return;
            }
            unload_datafile(data);
        }
    }
}

// The size and digest check alone, for all ten: what the check adds to loading them.
void CheckAllDatafiles(benchmark::State& state)
{
    for (auto _ : state) {
        for (const char* const* path : DATAFILE_PATHS) {
            if (!DatafileMatchesManifest(*path)) {
                state.SkipWithError("a datafile does not match the sums: run from the build directory");
                return;
            }
        }
    }
}

void CheckDatafile(benchmark::State& state)
{
    const char* path = *DATAFILE_PATHS[state.range(0)];
    state.SetLabel(path);
    for (auto _ : state) {
        if (!DatafileMatchesManifest(path)) {
            state.SkipWithError("the datafile does not match the sums: run from the build directory");
            break;
        }
    }
}

}  // namespace

BENCHMARK(LoadAllDatafiles)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDatafile)
    ->DenseRange(0, static_cast<int>(std::size(DATAFILE_PATHS)) - 1)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(CheckAllDatafiles)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckDatafile)
    ->DenseRange(0, static_cast<int>(std::size(DATAFILE_PATHS)) - 1)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
