// Plays a person's route through the game's tick, with each decision's moment moved by a draw;
// a decision taken early is played by going back to the state of that tick.
#include "person_model.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "actors/enemy.h"
#include "actors/player.h"
#include "level_runner.h"
#include "map/tile_map.h"
#include "play/level_setup.h"
#include "play/play_tick.h"

namespace {

// Simulates a person playing a route by running the game's own tick with each decision shifted by
// an offset. Load must succeed first: it keeps the start state that Play restores before each run.
// On top of Play, MeasureWindow finds how far one decision can shift and RunTrials counts
// successes over the rows from DrawOffsets. Play is const for the model but overwrites the shared
// player and enemies, so runs must not overlap and a caller should not expect the game state to
// survive one.
constexpr int TICKS_PER_SECOND = 30;
// A run that waits this long for one decision, or goes on this long after its last one, is stuck.
constexpr int STUCK_TICKS = 900;
// At 30 ticks a second this caps a run at 300 seconds; a wait for one decision is given up after
// about 30.
constexpr int MAX_TICKS = 9000;
// The narrowest windows the levels may ask for: wider while the game teaches.
constexpr int TEACHING_LEVELS = 3;
constexpr int TEACHING_WINDOW = 4;
constexpr int LATER_WINDOW = 3;

// All that a run carries from tick to tick outside the game state. The hits are kept here so that
// going back in time also takes back hits counted in the undone ticks.
struct Keys {
    Walk walk = Walk::STOP;
    int jumpLeft = 0;
    int hits = 0;
};

struct Moment {
    PlaySnapshot state;
    Keys keys;
};

std::uint8_t Input(const Keys& keys)
{
    std::uint8_t input = keys.walk == Walk::RIGHT ? INPUT_RIGHT : keys.walk == Walk::LEFT ? INPUT_LEFT : INPUT_NONE;
    // The jump key stays down for as long as jumpLeft is above 0, whatever the walk does
    // meanwhile.
    return static_cast<std::uint8_t>(input | (keys.jumpLeft > 0 ? INPUT_JUMP : 0));
}

// A small generator with the same draws on every platform.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        // Unsigned arithmetic wraps by definition, so the sequence depends on the seed alone.
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: Between(-2, 2) takes the remainder by 5, which is 0 to 4, and adds
    // -2. high must not be below low.
    int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }

private:
    std::uint64_t state_;
};

}  // namespace

bool PersonModel::Load(const std::string& levelPath, std::string& error)
{
    if (!StartLevelFile(levelPath.c_str())) {
        error = "cannot load " + levelPath;
        return false;
    }
    path_ = levelPath;
    start_ = std::make_unique<PlaySnapshot>();
    TakeSnapshot(*start_);
    // An inactive slot keeps the cell (-1, -1). The others remember where their enemy starts,
    // because a route names an enemy by that cell however far it has moved since.
    enemyCells_.assign(MAX_ENEMIES, {-1, -1});
    for (std::size_t i = 0; i < MAX_ENEMIES; ++i) {
        if (enemies[i].active) {
            enemyCells_[i] = {TruncateToInt(enemies[i].x) / TILE_SIZE, TruncateToInt(enemies[i].y) / TILE_SIZE};
        }
    }
    return true;
}

PersonRun PersonModel::Play(const PersonRoute& route, const std::vector<int>& offsets) const
{
    PersonRun run;
    const std::size_t count = route.decisions.size();
    run.actTicks.assign(count, 0);
    run.actX.assign(count, 0.0f);
    run.actY.assign(count, 0.0f);
    // The enemy slot each decision watches.
    std::vector<std::size_t> watched(count, 0);
    int furthestBack = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Decision& d = route.decisions[i];
        const int offset = i < offsets.size() ? offsets[i] : 0;
        // The greatest number of ticks by which a decision can come early sets how many past
        // states must be kept.
        furthestBack = std::max(furthestBack, -offset);
        if (d.when == When::ENEMY_X_AT_LEAST || d.when == When::ENEMY_X_AT_MOST) {
            std::size_t slot = 0;
            // The slot is looked up once before play. If two enemies start in the same cell, the
            // one in the lower slot is watched.
            while (slot < MAX_ENEMIES && enemyCells_[slot] != std::make_pair(d.column, d.row)) {
                ++slot;
            }
            if (slot == MAX_ENEMIES) {
                run.failure = "no enemy starts in cell (" + std::to_string(d.column) + ", " + std::to_string(d.row) + ")";
                return run;
            }
            watched[i] = slot;
        }
    }
    RestoreSnapshot(*start_);
    // The last states, by tick, for going back to when a decision comes early.
    std::vector<Moment> history(static_cast<std::size_t>(furthestBack) + 1);
    Keys keys;
    std::size_t next = 0;
    int lastAct = 0;
    int scheduled = -1;
    int t = 0;
    while (t < MAX_TICKS) {
        const Decision* d = next < count ? &route.decisions[next] : nullptr;
        const int offset = next < offsets.size() ? offsets[next] : 0;
        if (d != nullptr && scheduled < 0) {
            // Only a decision with an early offset can lead back, so states are not saved while
            // waiting for the others. Keys are saved as well, since the walk and a held jump
            // belong to the moment.
            if (offset < 0) {
                Moment& slot = history[static_cast<std::size_t>(t) % history.size()];
                TakeSnapshot(slot.state);
                slot.keys = keys;
            }
            bool holds = false;
            switch (d->when) {
            case When::START: holds = true; break;
            case When::X_AT_LEAST: holds = player.x >= static_cast<float>(d->value); break;
            case When::X_AT_MOST: holds = player.x <= static_cast<float>(d->value); break;
            case When::Y_AT_LEAST: holds = player.y >= static_cast<float>(d->value); break;
            case When::Y_AT_MOST: holds = player.y <= static_cast<float>(d->value); break;
            case When::LANDED: holds = !player.airborne; break;
            // The state at t is the one before tick t + 1. With lastAct 10 and a value of 5, this
            // first holds at t = 14, so the decision acts in tick 15.
            case When::AFTER: holds = t + 1 >= lastAct + d->value; break;
            case When::ENEMY_X_AT_LEAST: holds = enemies[watched[next]].x >= static_cast<float>(d->value); break;
            case When::ENEMY_X_AT_MOST: holds = enemies[watched[next]].x <= static_cast<float>(d->value); break;
            }
            if (holds) {
                // With t = 100 and an offset of -2 the decision acts in tick 99, so the state
                // before it, at t = 98, is restored. The lower bound lastAct + 1 keeps decisions
                // in order, one per tick at most, and keeps the step back within states saved
                // since the last decision.
                scheduled = std::max(t + 1 + offset, lastAct + 1);
                if (scheduled <= t) {
                    const Moment& back = history[static_cast<std::size_t>(scheduled - 1) % history.size()];
                    RestoreSnapshot(back.state);
                    keys = back.keys;
                    t = scheduled - 1;
                    // The inputs of the undone ticks are removed, so that run.inputs replays the
                    // final course from the level's start.
                    run.inputs.resize(static_cast<std::size_t>(t));
                }
            } else if (t - lastAct > STUCK_TICKS) {
                run.failure = "stuck waiting for decision " + std::to_string(next + 1) + " (" + DecisionText(*d) +
                              ") at x " + std::to_string(TruncateToInt(player.x)) + ", y " +
                              std::to_string(TruncateToInt(player.y));
                break;
            }
        }
        // After a step back this holds at once, as t + 1 is then the scheduled tick. A late
        // decision gets here after its extra ticks have been played, with its condition no longer
        // checked.
        if (d != nullptr && scheduled == t + 1) {
            keys.walk = d->walk;
            if (d->jump) {
                keys.jumpLeft = JUMP_HOLD_TICKS;
            }
            run.actTicks[next] = t + 1;
            // The recorded place is the hero's before the decision takes effect.
            run.actX[next] = player.x;
            run.actY[next] = player.y;
            lastAct = t + 1;
            scheduled = -1;
            ++next;
        }
        if (d == nullptr && t - lastAct > STUCK_TICKS) {
            run.failure = "the decisions end before the exit";
            break;
        }
        const std::int32_t healthBefore = player.health;
        run.inputs.push_back(Input(keys));
        const PlayTickResult outcome = RunPlayTick(InputOf(run.inputs.back()));
        keys.jumpLeft = std::max(keys.jumpLeft - 1, 0);
        ++t;
        // Each tick in which health falls counts as one hit, whatever the amount.
        if (player.health < healthBefore) {
            ++keys.hits;
        }
        // The exit is checked first, so a tick that reports both the exit and a lost life is a
        // success.
        if (outcome.exitReached) {
            run.success = true;
            break;
        }
        if (outcome.lifeLost != LifeLost::NONE) {
            run.failure = "a life is lost at x " + std::to_string(TruncateToInt(player.x)) + ", y " +
                          std::to_string(TruncateToInt(player.y)) + " after decision " + std::to_string(next);
            break;
        }
    }
    // No reason was recorded, so the loop ended at MAX_TICKS.
    if (!run.success && run.failure.empty()) {
        run.failure = "out of time";
    }
    run.ticks = t;
    run.hits = keys.hits;
    run.next = next;
    return run;
}

PersonModel::Window PersonModel::MeasureWindow(const PersonRoute& route, std::size_t index, int limit) const
{
    Window window;
    std::vector<int> offsets(route.decisions.size(), 0);
    const PersonRun onTime = Play(route, offsets);
    // A route that fails on time has no window to measure and gives the default Window.
    if (!onTime.success) {
        return window;
    }
    // One offset is changed while the others stay 0. An offset works if the run still finishes
    // with no more hits than on time.
    const auto works = [&](int offset) {
        offsets[index] = offset;
        const PersonRun run = Play(route, offsets);
        return run.success && run.hits <= onTime.hits;
    };
    window.first = 0;
    window.last = 0;
    // The window grows outward tick by tick and ends at the first offset that fails, so offsets
    // that would work beyond a gap are not counted. For a decision that already acts one tick
    // after the one before, earlier offsets change nothing, because Play holds it at that tick.
    while (window.first > -limit && works(window.first - 1)) {
        --window.first;
    }
    while (window.last < limit && works(window.last + 1)) {
        ++window.last;
    }
    return window;
}

std::vector<std::vector<int>> DrawOffsets(int runs, std::size_t decisions, std::uint64_t seed, int spread)
{
    Draws draws(seed);
    std::vector<std::vector<int>> all(static_cast<std::size_t>(runs), std::vector<int>(decisions));
    // Rows are filled one after another from a single sequence. Asking for more runs leaves the
    // earlier rows unchanged, but another number of decisions changes the rows from the second on.
    for (std::vector<int>& offsets : all) {
        for (int& offset : offsets) {
            offset = draws.Between(-spread, spread);
        }
    }
    return all;
}

TrialSummary RunTrials(const PersonModel& model, const PersonRoute& route, int runs, std::uint64_t seed, int spread)
{
    TrialSummary summary;
    summary.runs = runs;
    std::map<std::string, int> failures;
    long ticks = 0;
    for (const std::vector<int>& offsets : DrawOffsets(runs, route.decisions.size(), seed, spread)) {
        const PersonRun run = model.Play(route, offsets);
        if (run.success) {
            ++summary.reached;
            ticks += run.ticks;
        } else {
            // The text of a failure holds the place and the decision, so lives lost at different
            // positions are counted apart.
            ++failures[run.failure];
        }
    }
    for (const auto& [failure, times] : failures) {
        if (std::getenv("AUTOPLAY_FAILURES") != nullptr) {
            std::fprintf(stderr, "%3d  %s\n", times, failure.c_str());
        }
        // The map is sorted by text and the comparison is strict, so of equally common failures
        // the first in that order is reported.
        if (times > summary.commonFailureCount) {
            summary.commonFailure = failure;
            summary.commonFailureCount = times;
        }
    }
    // The mean covers the successful runs only, and the check avoids a division by zero when there
    // are none.
    summary.meanSeconds = summary.reached > 0 ? static_cast<double>(ticks) / summary.reached / TICKS_PER_SECOND : 0.0;
    return summary;
}

std::vector<std::pair<std::size_t, int>> JumpWindows(const PersonModel& model, const PersonRoute& route)
{
    std::vector<std::pair<std::size_t, int>> windows;
    for (std::size_t i = 0; i < route.decisions.size(); ++i) {
        if (route.decisions[i].jump) {
            // The decision's index goes along with the size, since decisions without a jump are
            // skipped. Each entry costs several full runs.
            windows.emplace_back(i, model.MeasureWindow(route, i).Size());
        }
    }
    return windows;
}

int LeastWindowFor(int levelNumber)
{
    // Levels 1 to 3 need 4 ticks and the others 3, including a level number of 0.
    return levelNumber >= 1 && levelNumber <= TEACHING_LEVELS ? TEACHING_WINDOW : LATER_WINDOW;
}
