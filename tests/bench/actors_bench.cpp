// Cost of one tick of a full level's actors, of reading and writing a 3 x 100 x 100 level file,
// and of reading each shipped level as level play does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "play/level_play.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

// A 100 by 100 level with a floor every 5 rows, both pools full, every enemy awake.
void FillLevel()
{
    StartHeadlessAllegro();
    tileMap.AllocateLayers(3, 100, 100);
    tileMap.Fill(0);
    for (std::int32_t row = 4; row < 100; row += 5) {
        for (std::int32_t column = 0; column < 100; ++column) {
            tileMap.SetType(column, row, (column % 17 == 0) ? TILE_BOUNCE : TILE_SOLID);
        }
        tileMap.SetType(0, row - 1, TILE_SOLID);
        tileMap.SetType(99, row - 1, TILE_SOLID);
    }
    ResetEnemyPool();
    ResetItemPool();
    for (std::int32_t i = 0; i < MAX_ENEMIES; ++i) {
        SpawnEnemy(static_cast<float>(32 + (i % 90) * 32), static_cast<float>(96 + (i % 19) * 160), i % 16, i % 2 == 0);
        enemies[i].awake = true;
        SpawnItem(static_cast<float>(40 + (i % 90) * 32), static_cast<float>(90 + (i % 19) * 160), i % 3);
    }
    player.PrepareForGame();
    player.x = 64;
    player.y = 96;
}

void TickAllActors(benchmark::State& state)
{
    FillLevel();
    for (auto _ : state) {
        player.Update();
        for (Enemy& enemy : enemies) {
            if (enemy.active) {
                enemy.Update();
                player.CheckContact(enemy);
            }
        }
        for (Item& item : items) {
            if (item.active) {
                item.Update();
            }
        }
        player.health = 2;
        player.active = true;
        benchmark::ClobberMemory();
    }
}

void SaveLevel(benchmark::State& state)
{
    FillLevel();
    ScratchDir scratch;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveLevelFile("bench.map"));
    }
}

void LoadLevel(benchmark::State& state)
{
    FillLevel();
    ScratchDir scratch;
    SaveLevelFile("bench.map");
    for (auto _ : state) {
        ResetItemPool();
        benchmark::DoNotOptimize(LoadLevelFile("bench.map"));
    }
}

// Run from the build directory, where the shipped levels are generated.
void LoadShippedLevel(benchmark::State& state)
{
    FillLevel();
    const char* path = levelFiles[state.range(0)];
    state.SetLabel(path);
    for (auto _ : state) {
        ResetItemPool();
        if (!LoadLevelFile(path)) {
            state.SkipWithError("the level cannot be read: run from the build directory");
            break;
        }
    }
}

}  // namespace

BENCHMARK(TickAllActors)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadShippedLevel)->DenseRange(0, LEVEL_COUNT - 1)->Unit(benchmark::kMicrosecond);
// A load costs several times more (in the kernel) when the heap is left so that each load's two
// large buffers are given back and taken again; which benchmarks ran before decides that, so the
// loads come first here and the README gives both figures.
BENCHMARK(SaveLevel)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
