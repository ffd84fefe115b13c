// Cost of loading (and releasing) each of the ten game datafiles as the game loads them.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstddef>

#include "app/datafiles.h"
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

}  // namespace

BENCHMARK(LoadAllDatafiles)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDatafile)
    ->DenseRange(0, static_cast<int>(std::size(DATAFILE_PATHS)) - 1)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
