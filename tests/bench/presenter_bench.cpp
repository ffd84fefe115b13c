// Cost of showing one frame at a whole scale or between two: the 640x480 picture enlarged into a 2x, 3x or 4x
// surface, and the whole presentation of a finished back buffer onto a display-sized bitmap.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "platform/display/presenter.h"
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

// A finished frame in the back buffer shown on a display of a common desktop size for that scale,
// the old way (copied onto the picture behind `screen`, then presented) and through PresentFrame,
// which swaps the back buffer in: one whole-frame copy fewer.
void ShowFrame(benchmark::State& state, bool copyFirst)
{
    StartHeadlessAllegro();
    const int scale = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    BITMAP* pattern = PatternedPicture();
    BITMAP* display = create_bitmap(width, height);
    BITMAP* headlessScreen = screen;
    screen = GamePicture();
    AttachDisplay(display, screen, CentredLayout(width, height, scale));
    for (auto _ : state) {
        state.PauseTiming();
        blit(pattern, backBuffer, 0, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
        state.ResumeTiming();
        if (copyFirst) {
            blit(backBuffer, screen, 0, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
            PresentScreen();
        } else {
            PresentFrame(backBuffer);
        }
        benchmark::ClobberMemory();
    }
    AttachDisplay(nullptr, nullptr, PictureLayout{});
    screen = headlessScreen;
    destroy_bitmap(display);
    destroy_bitmap(pattern);
}

void CopyThenPresent(benchmark::State& state)
{
    ShowFrame(state, true);
}

void PresentSwapped(benchmark::State& state)
{
    ShowFrame(state, false);
}

// A frame between two whole scales ("fit", and auto on small screens): enlarged by the next
// whole scale, reduced smoothly to the size that fits, copied onto the display.
void PresentFittedFrame(benchmark::State& state)
{
    StartHeadlessAllegro();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int shownWidth = static_cast<int>(state.range(2));
    const int shownHeight = static_cast<int>(state.range(3));
    BITMAP* picture = PatternedPicture();
    BITMAP* display = create_bitmap(width, height);
    AttachDisplay(display, picture, FittedLayout(width, height, shownWidth, shownHeight));
    for (auto _ : state) {
        PresentScreen();
        benchmark::ClobberMemory();
    }
    AttachDisplay(nullptr, nullptr, PictureLayout{});
    destroy_bitmap(display);
    destroy_bitmap(picture);
}

}  // namespace

BENCHMARK(PresentFittedFrame)
    ->ArgNames({"w", "h", "shown_w", "shown_h"})
    ->Args({1366, 768, 1024, 768})
    ->Args({1920, 1080, 1440, 1080})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleFrame)->ArgName("scale")->DenseRange(2, 4)->Unit(benchmark::kMillisecond);
#define DESKTOPS(bench)                                                                            \
    BENCHMARK(bench)                                                                               \
        ->ArgNames({"scale", "w", "h"})                                                            \
        ->Args({1, 1024, 768})                                                                     \
        ->Args({2, 1920, 1080})                                                                    \
        ->Args({3, 2560, 1600})                                                                    \
        ->Args({4, 3840, 2160})                                                                    \
        ->Unit(benchmark::kMillisecond)
DESKTOPS(CopyThenPresent);
DESKTOPS(PresentSwapped);

BENCHMARK_MAIN();
