// Cost of one tick and of one drawn frame of level play on a crowded level with the real art: every
// visible cell pictured in both layers, 100 enemies all awake and 100 items.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <filesystem>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"
#include "play/level_play.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

const GameScreens NO_SCREENS = {[] { return true; }, [] { return true; }, [] { return true; },
                                [](std::int32_t, std::int32_t) { return true; }, nullptr};
const GameEffects NO_EFFECTS = {[](unsigned int) {}, [](BITMAP*, int) {}, [](int) {},
                                [](std::int32_t, int) {}, [](std::int32_t) {}, [] {},
                                [](BITMAP*) {},           [](const char*) {}};

// Picture codes of the shipped tile set (1 to 45); both layers use all of them.
constexpr std::int32_t PICTURE_COUNT = 45;

// A 100 by 100 level: a floor every 5 rows, every cell pictured in both layers (the worst frame),
// both pools full and spread over the first screens, where they are drawn and tested each tick.
TinyLevelFile CrowdedLevel()
{
    TinyLevelFile level(100, 100);
    for (std::int32_t column = 0; column < 100; ++column) {
        for (std::int32_t row = 0; row < 100; ++row) {
            level.SetCell(1, column, row, 1 + (column + row) % PICTURE_COUNT);
            level.SetCell(2, column, row, 1 + (column * 7 + row * 3) % PICTURE_COUNT);
        }
    }
    for (std::int32_t row = 4; row < 100; row += 5) {
        for (std::int32_t column = 0; column < 100; ++column) {
            level.SetCell(TYPE_LAYER, column, row, TILE_SOLID);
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
        std::filesystem::copy_file(build / "data/datafiles.sums", "data/datafiles.sums");
        CrowdedLevel().WriteTo(levelFiles[0]);
        gameScreens = NO_SCREENS;
        gameEffects = NO_EFFECTS;
        DoGameInit();
        // Enemies wake once seen and never sleep again; a long game has woken them all.
        for (Enemy& enemy : enemies) {
            enemy.awake = enemy.active;
        }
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

// How much of the crowd a run really had: reported beside the time, so a drifted setup shows.
void CountActors(benchmark::State& state)
{
    std::int32_t awake = 0;
    std::int32_t itemsLeft = 0;
    for (const Enemy& enemy : enemies) {
        awake += (enemy.active && enemy.awake) ? 1 : 0;
    }
    for (const Item& item : items) {
        itemsLeft += item.active ? 1 : 0;
    }
    state.counters["awake"] = awake;
    state.counters["items"] = itemsLeft;
}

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
    CountActors(state);
}

void OneFrame(benchmark::State& state)
{
    PlayBench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoGameGraphics(backBuffer));
    }
    CountActors(state);
}

}  // namespace

BENCHMARK(OneTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
