// Cost of the ghost: drawing its translucent figure and moving it on, each frame of play, and
// tracing its path from the best run once at the level's start (level 1's fast route).
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_loop.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"
#include "play/ghost_run.h"
#include "play/level_play.h"
#include "play/play_tick.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

const GameScreens NO_SCREENS = {[] { return true; }, [] { return true; }, [] { return true; },
                                [](std::int32_t, std::int32_t) { return true; }, nullptr};
const GameEffects NO_EFFECTS = {[](unsigned int) {}, [](BITMAP*, int) {}, [](int) {},
                                [](std::int32_t, int) {}, [](std::int32_t) {}, [] {},
                                [](BITMAP*) {},           [](const char*) {}};

Replay fastRun;

std::string StoredRun()
{
    const char* source = std::getenv("BRELLOX_SOURCE_DIR");
    return std::string(source != nullptr ? source : "..") + "/tests/replays/level001-fast.brxreplay";
}

class GhostBench {
public:
    GhostBench()
    {
        StartHeadlessAllegro();
        InitGame();
        const std::filesystem::path build = std::filesystem::current_path();
        std::string reason;
        ReadReplayFile(StoredRun(), fastRun, reason);
        scratch = new ScratchDir();
        std::filesystem::create_directories("data/levels");
        std::filesystem::create_directories("data/misc");
        for (const char* file : {"data/misc/interface.dat", "data/levels/tiles.dat", "data/datafiles.sums",
                                 "data/levels/level001.map", "data/levels/level002.map"}) {
            std::filesystem::copy_file(build / file, file);
        }
        gameScreens = NO_SCREENS;
        gameEffects = NO_EFFECTS;
        ghostBestRun = [](std::int32_t, Replay& best) {
            best = fastRun;
            return true;
        };
        DoGameInit();
    }
    ~GhostBench()
    {
        DoGameExit();
        ghostBestRun = nullptr;
        delete scratch;
    }
    GhostBench(const GhostBench&) = delete;
    GhostBench& operator=(const GhostBench&) = delete;

private:
    ScratchDir* scratch;
};

// What the ghost adds to a frame and its tick: it moves on one tick and is drawn.
void GhostFrame(benchmark::State& state)
{
    GhostBench bench;
    const PlayTickResult ordinary;
    std::size_t tick = 0;
    for (auto _ : state) {
        if (!GhostShowing()) {
            state.PauseTiming();
            PrepareGhost(0, "data/levels/level001.map");
            tick = 0;
            state.ResumeTiming();
        }
        AdvanceGhost(ordinary);
        ++tick;
        // The view on the ghost, as a figure racing it has it: no frame is clipped away (two stores).
        const GhostPose& pose = CurrentGhostPath().poses[std::min(tick, CurrentGhostPath().poses.size() - 1)];
        tileMap.camera.x = static_cast<std::int32_t>(pose.x) - 320;
        tileMap.camera.y = static_cast<std::int32_t>(pose.y) - 240;
        DrawGhost(backBuffer);
    }
    state.counters["path"] = static_cast<double>(CurrentGhostPath().poses.size());
}
BENCHMARK(GhostFrame)->Unit(benchmark::kMicrosecond);

// Once at a level's start: the best run played headless and the game's state put back.
void TraceGhost(benchmark::State& state)
{
    GhostBench bench;
    GhostPath path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TraceGhostPath(fastRun, "data/levels/level001.map", path));
    }
    state.counters["ticks"] = static_cast<double>(path.exitTick);
}
BENCHMARK(TraceGhost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
