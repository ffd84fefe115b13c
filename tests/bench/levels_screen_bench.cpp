// The Levels screen with a "My levels" folder of 10 000 small levels and of 300 levels of 16 MB:
// the time from the screen's start to its first picture, the time until it has answered an Esc
// held once its pictures in view are drawn, and the memory it takes (resident, at its peak).
// Run from the build folder, which holds the shipped levels.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/level_chooser.h"
#include "frontend/menus_data.h"
#include "frontend/screen_wait.h"
#include "session/progress.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/process_status.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t ENTITY_BYTES = 100 * 14 + 100 * 13;
// Polls after the first picture before Esc is held: the pictures in view are drawn by then.
constexpr int POLLS_BEFORE_ESC = 200;

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::vector<std::uint8_t> Header(std::int32_t width, std::int32_t height, std::int32_t layers)
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t field : {width, height, layers, 32, 32}) {
        Put32(bytes, static_cast<std::uint32_t>(field));
    }
    for (int i = 0; i < 4; ++i) {
        Put32(bytes, 0x42800000u);  // 64.0f: start and checkpoint
    }
    return bytes;
}

// 30 x 20 x 3 with three rows of ground: a level of one screen.
void WriteSmallLevels(const std::string& folder, int count)
{
    constexpr std::int32_t W = 30;
    constexpr std::int32_t H = 20;
    std::vector<std::uint8_t> bytes = Header(W, H, 3);
    for (std::int32_t layer = 0; layer < 3; ++layer) {
        for (std::int32_t column = 0; column < W; ++column) {
            for (std::int32_t row = 0; row < H; ++row) {
                Put32(bytes, layer == 0 && row >= H - 3 ? 1u : 0u);
            }
        }
    }
    bytes.resize(bytes.size() + ENTITY_BYTES, 0);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/own%05d.map", i);
        std::ofstream(folder + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    }
}

// 3 x 1180 x 1180, just under 16 MiB; the cells left as holes of the file, which read as zeros.
void WriteLargeLevels(const std::string& folder, int count)
{
    constexpr std::int32_t SIDE = 1180;
    const std::vector<std::uint8_t> header = Header(SIDE, SIDE, 3);
    const std::uintmax_t size = header.size() + 4u * 3u * SIDE * SIDE + ENTITY_BYTES;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/big%03d.map", i);
        const std::string path = folder + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header.data()),
                                                   static_cast<std::streamsize>(header.size()));
        std::filesystem::resize_file(path, size);
    }
}

struct Run {
    Clock::time_point start;
    Clock::time_point firstPicture;
    int polls = 0;
};
Run run;

// Poll 1 is the wait for L to be let go, poll 3 the first after the first picture.
void ScriptedPoll()
{
    ++run.polls;
    if (run.polls == 3) {
        run.firstPicture = Clock::now();
    }
    if (run.polls == 3 + POLLS_BEFORE_ESC) {
        key[KEY_ESC] = -1;
    } else if (run.polls == 4 + POLLS_BEFORE_ESC) {
        key[KEY_ESC] = 0;
    }
}

void LevelsScreenWith(benchmark::State& state, bool large, int count)
{
    StartHeadlessAllegro();
    if (!EnsureMenusData()) {
        state.SkipWithError("no data/menus.dat: run from the build folder");
        return;
    }
    SetProgressPath("");
    const TempFolder levels("levels-bench-" + std::to_string(count));
    const std::string& folder = levels.Path();
    large ? WriteLargeLevels(folder, count) : WriteSmallLevels(folder, count);
    chooserLevelFolder = folder + "/";
    screenPollHook = ScriptedPoll;
    double openMs = 0.0;
    long peakAboveKb = 0;
    long peakKb = 0;
    for (auto _ : state) {
        ClearInput();
        run = Run();
        const long before = StatusKilobytes("VmRSS");
        std::ofstream("/proc/self/clear_refs") << "5";
        run.start = Clock::now();
        LevelsScreen();
        peakKb = StatusKilobytes("VmHWM");
        peakAboveKb = peakKb - before;
        openMs = std::chrono::duration<double, std::milli>(run.firstPicture - run.start).count();
    }
    screenPollHook = nullptr;
    state.counters["openMs"] = openMs;
    state.counters["peakMB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["aboveMB"] = static_cast<double>(peakAboveKb) / 1024.0;
}

void LevelsScreen10000Small(benchmark::State& state)
{
    LevelsScreenWith(state, false, 10000);
}

void LevelsScreen300Large(benchmark::State& state)
{
    LevelsScreenWith(state, true, 300);
}

}  // namespace

BENCHMARK(LevelsScreen10000Small)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LevelsScreen300Large)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
