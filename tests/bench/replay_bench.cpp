// Cost of recording a tick's command, and of verifying every stored run of the shipped levels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/play_input.h"
#include "play/replay_check.h"
#include "play/run_recording.h"
#include "session/replay_file.h"
#include "support/headless.h"

namespace {

// A walk with a jump about every second: runs change every few ticks, as a person's do.
void RecordTicks(benchmark::State& state)
{
    ReplayHeader start;
    StartRecording(start);
    std::uint32_t tick = 0;
    for (auto _ : state) {
        PlayInput input;
        input.right = true;
        input.jump = tick % 31 < 8;
        RecordTick(input, false);
        if (++tick == MAX_REPLAY_TICKS - 1) {
            StartRecording(start);
            tick = 0;
        }
    }
    DropRecording();
}
BENCHMARK(RecordTicks);

// The sixteen stored runs of tests/replays, each verified through the tick as --verify does.
void VerifyStoredRuns(benchmark::State& state)
{
    StartHeadlessAllegro();
    const char* source = std::getenv("BRELLOX_SOURCE_DIR");
    const std::string folder = std::string(source != nullptr ? source : "..") + "/tests/replays";
    std::vector<std::pair<Replay, std::string>> runs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        Replay replay;
        std::string reason;
        if (entry.path().extension() == REPLAY_EXTENSION && ReadReplayFile(entry.path().string(), replay, reason)) {
            runs.emplace_back(replay, "data/levels/" + replay.header.levelName);
        }
    }
    for (auto _ : state) {
        int matched = 0;
        for (const auto& [replay, level] : runs) {
            matched += CheckReplay(replay, level).matches ? 1 : 0;
        }
        benchmark::DoNotOptimize(matched);
    }
    state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(VerifyStoredRuns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
