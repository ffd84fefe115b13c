// Cost of one tick and of one drawn frame of level play on a crowded level with the real art.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <filesystem>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_play.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "map/tile_map.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

const GameScreens NO_SCREENS = {[] { return true; }, [] { return true; }, [] { return true; },
                                [](std::int32_t, std::int32_t) { return true; }};
const GameEffects NO_EFFECTS = {[](unsigned int) {}, [](BITMAP*, int) {}, [](int) {},
                                [](std::int32_t, int) {}, [](std::int32_t) {}, [] {}};

// A 100 by 100 level: a floor every 5 rows with pictures in both layers, both pools full and
// spread over the first screens so that most of them are awake, drawn and tested each tick.
TinyLevelFile CrowdedLevel()
{
    TinyLevelFile level(100, 100);
    for (std::int32_t row = 4; row < 100; row += 5) {
        for (std::int32_t column = 0; column < 100; ++column) {
            level.SetCell(TYPE_LAYER, column, row, TILE_SOLID);
            level.SetCell(1, column, row, 2);
            level.SetCell(1, column, row + 1, 5);
            level.SetCell(2, column, row - 1, 40 + column % 4);
        }
    }
    level.startX = 320.0f;
    level.startY = 96.0f;
    for (std::int32_t i = 0; i < MAX_ENEMIES; ++i) {
        level.AddEnemy(static_cast<float>(32 + (i % 25) * 32), static_cast<float>(96 + (i % 4) * 160), i % 16,
                       i % 2 == 0);
        level.AddItem(static_cast<float>(40 + (i % 25) * 32), static_cast<float>(60 + (i % 4) * 160),
                      i % 3);
    }
    return level;
}

class PlayBench {
public:
    PlayBench()
    {
        StartHeadlessAllegro();
        InitGame();
        std::filesystem::path build = std::filesystem::current_path();
        scratch = new ScratchDir();
        std::filesystem::create_directories("data/levels");
        std::filesystem::create_directories("data/misc");
        std::filesystem::copy_file(build / "data/misc/interface.dat", "data/misc/interface.dat");
        std::filesystem::copy_file(build / "data/levels/tiles.dat", "data/levels/tiles.dat");
        CrowdedLevel().WriteTo(levelFiles[0]);
        gameScreens = NO_SCREENS;
        gameEffects = NO_EFFECTS;
        DoGameInit();
    }
    ~PlayBench()
    {
        DoGameExit();
        delete scratch;
    }
    PlayBench(const PlayBench&) = delete;
    PlayBench& operator=(const PlayBench&) = delete;

private:
    ScratchDir* scratch;
};

void OneTick(benchmark::State& state)
{
    PlayBench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoGameLogic());
        // Keep the player in play so that every tick is an ordinary one.
        player.health = 2;
        player.lives = 2;
        player.active = true;
    }
}

void OneFrame(benchmark::State& state)
{
    PlayBench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoGameGraphics(backBuffer));
    }
}

}  // namespace

BENCHMARK(OneTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
