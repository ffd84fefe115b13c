// Cost of one editor frame with the real art: every visible cell typed and pictured in both layers,
// both pools full and on screen, each actor with its kind number and facing mark; and the whole
// level zoomed out to 1/8.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "actors/enemy.h"
#include "actors/item.h"
#include "app/main_loop.h"
#include "editor/editor.h"
#include "editor/model/state.h"
#include "editor/view/view_zoom.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"
#include "support/headless.h"

namespace {

// Actors stand on a grid of cells over the first screen, so every one of them is drawn.
constexpr std::int32_t ACTOR_COLUMNS = 20;
constexpr std::int32_t ACTOR_ROWS_APART = 3;

void FillEditorMap()
{
    StartHeadlessAllegro();
    InitGame();
    DoEditInit();
    for (std::int32_t column = 0; column < EDIT_MAP_SIZE; ++column) {
        for (std::int32_t row = 0; row < EDIT_MAP_SIZE; ++row) {
            tileMap.SetType(column, row, TILE_SOLID + (column + row) % TILE_EXIT);
            tileMap.SetTile(1, column, row, FIRST_TILE_PICTURE + (column + row) % LAST_TILE_PICTURE);
            tileMap.SetTile(2, column, row, FIRST_TILE_PICTURE + (column * 7 + row * 3) % LAST_TILE_PICTURE);
        }
    }
    for (std::int32_t i = 0; i < MAX_ENEMIES; ++i) {
        const auto x = static_cast<float>((i % ACTOR_COLUMNS) * TILE_SIZE);
        const auto y = static_cast<float>((i / ACTOR_COLUMNS) * ACTOR_ROWS_APART * TILE_SIZE);
        SpawnEnemy(x, y, i % ENEMY_KIND_COUNT, i % 2 == 0);
        SpawnItem(x, y + TILE_SIZE, i % ITEM_KIND_COUNT);
    }
    tileMap.startX = 64.0f;
    tileMap.startY = 64.0f;
    tileMap.checkpointX = 320.0f;
    tileMap.checkpointY = 64.0f;
    tileMap.camera.SetPosition(16, 16);
    editLayer = EDIT_ENEMIES;
}

void EditorFrame(benchmark::State& state)
{
    FillEditorMap();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoEditGraphics(backBuffer));
        benchmark::ClobberMemory();
    }
}

// The whole 100 x 100 level at 1/8: every cell's two pictures and cross, all 200 actors. The
// smaller pictures are made at the first frame, which is left out.
void EditorFrameZoomedOut(benchmark::State& state)
{
    FillEditorMap();
    viewZoom = LAST_ZOOM;
    tileMap.camera.x = 0;
    tileMap.camera.y = 0;
    DoEditGraphics(backBuffer);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoEditGraphics(backBuffer));
        benchmark::ClobberMemory();
    }
    viewZoom = FIRST_ZOOM;
}

}  // namespace

BENCHMARK(EditorFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorFrameZoomedOut)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
