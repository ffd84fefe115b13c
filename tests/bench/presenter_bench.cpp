// Cost of showing one frame at a whole scale: the 640x480 back buffer enlarged into a 2x, 3x or
// 4x surface, and the whole presentation (enlarging and the copy onto a display-sized bitmap).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "platform/presenter.h"
#include "support/headless.h"

namespace {

BITMAP* PatternedPicture()
{
    BITMAP* picture = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT);
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            putpixel(picture, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
        }
    }
    return picture;
}

void ScaleFrame(benchmark::State& state)
{
    StartHeadlessAllegro();
    const int scale = static_cast<int>(state.range(0));
    BITMAP* picture = PatternedPicture();
    BITMAP* surface = create_bitmap(PICTURE_WIDTH * scale, PICTURE_HEIGHT * scale);
    for (auto _ : state) {
        ScalePicture(picture, surface, 0, 0, scale);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(surface);
    destroy_bitmap(picture);
}

// The presenter's whole frame onto a display of a common desktop size for that scale.
void PresentFrame(benchmark::State& state)
{
    StartHeadlessAllegro();
    const int scale = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    BITMAP* picture = PatternedPicture();
    BITMAP* display = create_bitmap(width, height);
    AttachDisplay(display, picture, CentredLayout(width, height, scale));
    for (auto _ : state) {
        PresentScreen();
        benchmark::ClobberMemory();
    }
    AttachDisplay(nullptr, nullptr, PictureLayout{});
    destroy_bitmap(display);
    destroy_bitmap(picture);
}

}  // namespace

BENCHMARK(ScaleFrame)->ArgName("scale")->DenseRange(2, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(PresentFrame)
    ->ArgNames({"scale", "w", "h"})
    ->Args({1, 1024, 768})
    ->Args({2, 1920, 1080})
    ->Args({3, 2560, 1600})
    ->Args({4, 3840, 2160})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
