// A person playing a route of decisions: each decision is acted on some ticks before or after the
// moment its condition comes true, as a person's reactions vary; and the take-off window of a
// jump, the ticks in which pressing jump still gets the person through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "person_route.h"
#include "play/route/play_snapshot.h"

// The jump key is held this long when a person taps it (67 ms); held over a landing, it jumps
// again there, as the game's own key does.
constexpr int JUMP_HOLD_TICKS = 2;
// A person's reaction to what they see varies by about this much either way (67 ms).
constexpr int PERSON_SPREAD_TICKS = 2;
// Windows are looked for this far either side of the route's own moment.
constexpr int WINDOW_SEARCH_TICKS = 12;

struct PersonRun {
    bool success = false;
    std::string failure;
    int ticks = 0;
    // Points of health lost on the way.
    int hits = 0;
    // The tick in which each decision was acted on, 0 for those never reached.
    std::vector<int> actTicks;
    // The hero's x in the tick each decision was acted on.
    std::vector<float> actX;
    std::vector<float> actY;
    // The decision waited for when the run ended.
    std::size_t next = 0;
    // The keys held in each tick played, as a tape.
    std::vector<std::uint8_t> inputs;
};

class PersonModel {
public:
    // Loads the level once; every run starts from the state it had after loading.
    bool Load(const std::string& levelPath, std::string& error);

    // One run; offsets[i] moves decision i that many ticks later (negative: earlier) than the
    // moment its condition comes true. Missing offsets are 0.
    PersonRun Play(const PersonRoute& route, const std::vector<int>& offsets) const;

    // The ticks in which acting on decision `index` still reaches the exit with no more health lost
    // than on time: a run of them around its own moment, first and last as offsets.
    struct Window {
        int first = 0;
        int last = -1;
        int Size() const { return last - first + 1; }
    };
    Window MeasureWindow(const PersonRoute& route, std::size_t index, int limit = WINDOW_SEARCH_TICKS) const;

private:
    std::string path_;
    std::unique_ptr<PlaySnapshot> start_;
    // The starting cell of each enemy slot, -1 for a free slot.
    std::vector<std::pair<std::int32_t, std::int32_t>> enemyCells_;
};

struct TrialSummary {
    int runs = 0;
    int reached = 0;
    // The most common failure and how often it came.
    std::string commonFailure;
    int commonFailureCount = 0;
    double meanSeconds = 0.0;
};

// Offsets for `runs` runs of up to `decisions` decisions, each a uniform draw from -spread..spread.
std::vector<std::vector<int>> DrawOffsets(int runs, std::size_t decisions, std::uint64_t seed, int spread);

// RUNS runs with every decision moved by a uniform draw from -spread..spread ticks, from SEED.
TrialSummary RunTrials(const PersonModel& model, const PersonRoute& route, int runs, std::uint64_t seed, int spread);

// The windows of the route's jumps, in route order: {decision index, window size}.
std::vector<std::pair<std::size_t, int>> JumpWindows(const PersonModel& model, const PersonRoute& route);

// The narrowest take-off window a person's route may have in a level (1 is the first level; 0, a
// level that is not one of the game's numbered ones, such as a pack's, is held to the later levels' rule).
int LeastWindowFor(int levelNumber);
