// Cost of one map frame: only the visible window is visited, so it must not grow with the map.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "map/tile_map.h"
#include "support/headless.h"

namespace {

void DrawFullScreen(benchmark::State& state)
{
    StartHeadlessAllegro();
    BITMAP* picture = create_bitmap(32, 32);
    clear_to_color(picture, makecol(200, 100, 0));
    DATAFILE objects[] = {{picture, DAT_BITMAP, 0, nullptr},
                          {picture, DAT_BITMAP, 0, nullptr},
                          {nullptr, DAT_END, 0, nullptr}};
    const auto side = static_cast<std::int32_t>(state.range(0));
    TileMap map;
    map.AllocateLayers(3, side, side);
    map.Fill(1);  // every cell typed and pictured in both layers: the worst frame
    map.tileSet.datafile = objects;
    map.tileSet.capacity = 100;
    map.editorView = state.range(1) != 0;
    map.camera.x = 16;
    map.camera.y = 16;
    BITMAP* frame = create_bitmap(640, 480);
    for (auto _ : state) {
        map.Draw(frame);
        benchmark::ClobberMemory();
    }
    map.tileSet.datafile = nullptr;
    destroy_bitmap(frame);
    destroy_bitmap(picture);
}

}  // namespace

BENCHMARK(DrawFullScreen)
    ->ArgNames({"side", "editor"})
    ->ArgsProduct({{100, 2000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
