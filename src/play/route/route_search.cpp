// Beam search over held inputs: every step each kept route is tried with each input, played with
// the game's code from a snapshot, and the routes nearest the exit (by a walking distance over
// the empty cells) and least hurt are kept, one per place the figure can be in.
#include "play/route/route_search.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <unordered_map>

#include "actors/item.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "play/level_setup.h"
#include "play/play_tick.h"
#include "play/route/hazard_watch.h"
#include "play/route/play_snapshot.h"
#include "play/route/route_input.h"
#include "play/route/walk_distance.h"

namespace {

constexpr std::int32_t UNREACHABLE = WALK_UNREACHABLE;
// A point of health is worth this much way to the exit: the search walks far round to avoid a hit.
constexpr double HEALTH_WORTH = 4000.0;
// Coins on the way are taken when it costs (next to) nothing.
constexpr double COIN_WORTH = 8.0;
constexpr std::int32_t PLACE_PIXELS = 8;
constexpr int WIDENING_ROUNDS = 3;
constexpr int WIDENING_FACTOR = 4;
// Falling towards spikes or lava looks like progress until the landing hurts. A route in the air
// near such a floor is judged by the best landing it can still make: it is played on with each
// held direction until it lands.
constexpr std::int32_t HAZARD_COLUMNS = 3;
constexpr int LANDING_TICKS = 60;
// A search that gains no ground for this long is stuck.
constexpr int STALL_TICKS = 450;

const std::uint8_t GROUND_INPUTS[] = {INPUT_RIGHT, INPUT_RIGHT | INPUT_JUMP, INPUT_NONE, INPUT_JUMP,
                                      INPUT_LEFT, INPUT_LEFT | INPUT_JUMP};
// In the air a jump key does nothing.
const std::uint8_t AIR_INPUTS[] = {INPUT_RIGHT, INPUT_NONE, INPUT_LEFT};

// The walking distance to the exit in pixels, smooth inside a cell, over the game's map.
class DistanceField {
public:
    void Build()
    {
        cells_.Build(tileMap.width, tileMap.height,
                     [](std::int32_t column, std::int32_t row) { return tileMap.GetType(column, row); });
    }

    // Pixels still to go from a figure whose top-left corner is at (x, y).
    double Remaining(float x, float y) const
    {
        const std::int32_t px = TruncateToInt(x) + TILE_SIZE / 2;
        const std::int32_t py = TruncateToInt(y) + TILE_SIZE / 2;
        const std::int32_t c = px / TILE_SIZE;
        const std::int32_t r = py / TILE_SIZE;
        if (px < 0 || py < 0 || cells_.At(c, r) >= UNREACHABLE) {
            return static_cast<double>(UNREACHABLE);
        }
        const std::int32_t here = cells_.At(c, r);
        const std::int32_t fx = px % TILE_SIZE;
        const std::int32_t fy = py % TILE_SIZE;
        // How far the figure already is toward the best neighbouring cell.
        std::int32_t ahead = 0;
        if (cells_.At(c + 1, r) < here) {
            ahead = std::max(ahead, fx);
        }
        if (cells_.At(c - 1, r) < here) {
            ahead = std::max(ahead, TILE_SIZE - 1 - fx);
        }
        if (cells_.At(c, r + 1) < here) {
            ahead = std::max(ahead, fy);
        }
        if (cells_.At(c, r - 1) < here) {
            ahead = std::max(ahead, TILE_SIZE - 1 - fy);
        }
        return static_cast<double>(here) * TILE_SIZE - ahead;
    }

    // A hurting floor lies below the figure or a few columns to either side of it.
    bool HazardNear(float x, float y) const
    {
        const std::int32_t c = TruncateToInt(x) / TILE_SIZE;
        const std::int32_t r = std::max(TruncateToInt(y) / TILE_SIZE, 0);
        for (std::int32_t dc = -HAZARD_COLUMNS; dc <= HAZARD_COLUMNS + 1; ++dc) {
            if (cells_.HurtBelow(c + dc, r)) {
                return true;
            }
        }
        return false;
    }

private:
    WalkDistance cells_;
};

struct RouteStep {
    std::int32_t parent;
    std::uint8_t input;
    std::uint8_t ticks;
};

struct Candidate {
    std::unique_ptr<PlaySnapshot> state;
    std::int32_t step = -1;
    double score = 0.0;
    double remaining = 0.0;
};

int CountActiveCoins()
{
    int count = 0;
    for (const Item& item : items) {
        count += item.active && item.kind == ITEM_COIN ? 1 : 0;
    }
    return count;
}

// One kept route per place: position in 8-pixel buckets, vertical speed, ground contact, health and
// checkpoint. Coarse places keep the beam spread out, so that routes which wait for an enemy to
// pass are not all crowded out by routes that run ahead into it.
std::uint64_t PlaceKey()
{
    const std::uint64_t x = static_cast<std::uint32_t>(TruncateToInt(player.x) / PLACE_PIXELS) & 0xFFFFu;
    const std::uint64_t y = static_cast<std::uint32_t>(TruncateToInt(player.y) / PLACE_PIXELS) & 0xFFFFu;
    const std::uint64_t vy = static_cast<std::uint32_t>(TruncateToInt(player.velocityY) + 64) & 0xFFu;
    const std::uint64_t flags = (player.airborne ? 1u : 0u) | (tileMap.checkpointReached ? 2u : 0u) |
                                (static_cast<std::uint32_t>(player.health & 3) << 2) |
                                (player.invulnerableTicks > 0 ? 16u : 0u);
    return x | (y << 16) | (vy << 32) | (flags << 40);
}

// The most health the figure in the air can keep through its landing, whatever it holds; the
// game's state is as it was afterwards.
std::int32_t BestLandingHealth(PlaySnapshot& saved)
{
    TakeSnapshot(saved);
    std::int32_t best = -1;
    for (const std::uint8_t input : AIR_INPUTS) {
        RestoreSnapshot(saved);
        PlayTickResult outcome;
        for (int tick = 0; tick < LANDING_TICKS && outcome.PlayGoesOn() && player.airborne; ++tick) {
            outcome = RunPlayTick(InputOf(input));
        }
        const std::int32_t health = outcome.lifeLost != LifeLost::NONE ? -1 : player.health;
        best = std::max(best, health);
        if (best >= saved.health) {
            break;
        }
    }
    RestoreSnapshot(saved);
    return best;
}

std::vector<std::uint8_t> Unwind(const std::vector<RouteStep>& steps, std::int32_t step)
{
    std::vector<std::uint8_t> route;
    for (; step >= 0; step = steps[static_cast<std::size_t>(step)].parent) {
        const RouteStep& s = steps[static_cast<std::size_t>(step)];
        route.insert(route.end(), s.ticks, s.input);
    }
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace

RouteResult PlayRoute(const std::string& levelPath, const std::vector<std::uint8_t>& route)
{
    RouteResult result;
    if (!StartLevelFile(levelPath.c_str())) {
        result.failure = "cannot load " + levelPath;
        return result;
    }
    result.coinsInLevel = CountActiveCoins();
    HazardWatch hazards;
    hazards.Start();
    for (std::size_t tick = 0; tick < route.size(); ++tick) {
        const std::int32_t healthBefore = player.health;
        // The player's input step jumps exactly when the key is held on the ground.
        if ((route[tick] & INPUT_JUMP) != 0 && !player.airborne) {
            ++result.jumps;
        }
        const PlayTickResult outcome = RunPlayTick(InputOf(route[tick]));
        hazards.Look();
        if (tileMap.checkpointReached && result.checkpointTick == 0) {
            result.checkpointTick = static_cast<int>(tick) + 1;
        }
        if (player.health < healthBefore) {
            result.hits.emplace_back(static_cast<int>(tick) + 1, TruncateToInt(player.x) / TILE_SIZE);
        }
        ++result.ticksSimulated;
        result.ticks = static_cast<int>(tick) + 1;
        if (outcome.lifeLost != LifeLost::NONE) {
            result.failure = "a life is lost at tick " + std::to_string(tick + 1);
            break;
        }
        if (outcome.exitReached) {
            result.success = tick + 1 == route.size();
            if (!result.success) {
                result.failure = "the exit is reached early, at tick " + std::to_string(tick + 1);
            }
            break;
        }
    }
    if (!result.success && result.failure.empty()) {
        result.failure = "the route ends before the exit";
    }
    result.health = player.health;
    result.lives = player.lives;
    result.score = player.score;
    result.coinsTaken = result.coinsInLevel - CountActiveCoins();
    result.hazardsNear = hazards.Count();
    result.route = route;
    return result;
}

namespace {

// Processor time, which a busy machine does not eat into as it does wall time.
double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

RouteResult SearchOnce(const std::string& levelPath, const SearchOptions& options, double deadline)
{
    RouteResult result;
    if (!StartLevelFile(levelPath.c_str())) {
        result.failure = "cannot load " + levelPath;
        return result;
    }
    const int coinsInLevel = CountActiveCoins();
    DistanceField distance;
    distance.Build();

    std::vector<RouteStep> steps;
    std::vector<Candidate> beam(1);
    beam[0].state = std::make_unique<PlaySnapshot>();
    TakeSnapshot(*beam[0].state);
    PlaySnapshot rollout;
    long simulated = 0;
    double bestRemaining = std::numeric_limits<double>::max();
    // Where the figure came nearest the exit, for telling the level's author where it sticks.
    std::pair<std::int32_t, std::int32_t> bestCell{0, 0};
    int lastGain = 0;
    int best = std::numeric_limits<int>::max();
    std::int32_t bestStep = -1;

    bool outOfTime = false;
    for (int tick = 0; tick < options.maxTicks && !beam.empty(); tick += options.stepTicks) {
        if (deadline > 0.0 && CpuSeconds() > deadline) {
            outOfTime = true;
            break;
        }
        std::unordered_map<std::uint64_t, Candidate> next;
        for (const Candidate& parent : beam) {
            const bool airborne = parent.state->player.airborne;
            const std::uint8_t* inputs = airborne ? AIR_INPUTS : GROUND_INPUTS;
            const std::size_t inputCount = airborne ? std::size(AIR_INPUTS) : std::size(GROUND_INPUTS);
            for (std::size_t i = 0; i < inputCount; ++i) {
                RestoreSnapshot(*parent.state);
                PlayTickResult outcome;
                int played = 0;
                while (played < options.stepTicks && outcome.PlayGoesOn()) {
                    // The jump key goes down in the first tick only, so a landing does not jump again.
                    const std::uint8_t held = played == 0 ? inputs[i] : (inputs[i] & ~INPUT_JUMP);
                    outcome = RunPlayTick(InputOf(static_cast<std::uint8_t>(held)));
                    ++played;
                }
                simulated += played;
                if (outcome.lifeLost != LifeLost::NONE) {
                    continue;
                }
                if (outcome.exitReached) {
                    if (tick + played < best) {
                        best = tick + played;
                        steps.push_back({parent.step, inputs[i], static_cast<std::uint8_t>(played)});
                        bestStep = static_cast<std::int32_t>(steps.size()) - 1;
                    }
                    continue;
                }
                const double remaining = distance.Remaining(player.x, player.y);
                if (remaining >= UNREACHABLE) {
                    continue;
                }
                std::int32_t health = player.health;
                if (player.airborne && distance.HazardNear(player.x, player.y)) {
                    health = std::min(health, BestLandingHealth(rollout));
                }
                const double score = -remaining + HEALTH_WORTH * health +
                                     COIN_WORTH * (coinsInLevel - CountActiveCoins());
                const std::uint64_t key = PlaceKey();
                auto found = next.find(key);
                if (found != next.end() && found->second.score >= score) {
                    continue;
                }
                steps.push_back({parent.step, inputs[i], static_cast<std::uint8_t>(played)});
                Candidate& slot = next[key];
                if (!slot.state) {
                    slot.state = std::make_unique<PlaySnapshot>();
                }
                TakeSnapshot(*slot.state);
                slot.step = static_cast<std::int32_t>(steps.size()) - 1;
                slot.score = score;
                slot.remaining = remaining;
            }
        }
        if (bestStep >= 0) {
            break;
        }
        for (const auto& entry : next) {
            if (entry.second.remaining < bestRemaining) {
                bestRemaining = entry.second.remaining;
                bestCell = {TruncateToInt(entry.second.state->player.x) / TILE_SIZE,
                            TruncateToInt(entry.second.state->player.y) / TILE_SIZE};
                lastGain = tick;
            }
        }
        if (tick - lastGain > STALL_TICKS) {
            break;
        }
        std::vector<Candidate> ranked;
        ranked.reserve(next.size());
        for (auto& entry : next) {
            ranked.push_back(std::move(entry.second));
        }
        const std::size_t keep = std::min(ranked.size(), static_cast<std::size_t>(options.beamWidth));
        std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(keep), ranked.end(),
                          [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        ranked.resize(keep);
        beam = std::move(ranked);
    }

    if (bestStep < 0 && outOfTime) {
        result.failure = "the search ran out of time";
        result.outOfTime = true;
        result.ticksSimulated = simulated;
        return result;
    }
    if (bestStep < 0) {
        result.failure = beam.empty() ? "every route loses a life or falls out of the map"
                                      : "the search is stuck " + std::to_string(TruncateToInt(static_cast<float>(bestRemaining))) +
                                            " pixels from the exit, nearest in cell (" +
                                            std::to_string(bestCell.first) + ", " + std::to_string(bestCell.second) + ")";
        result.ticksSimulated = simulated;
        return result;
    }
    // The route found is played once more from the start, so what is reported is what it does.
    result = PlayRoute(levelPath, Unwind(steps, bestStep));
    result.ticksSimulated += simulated;
    result.beamWidth = options.beamWidth;
    return result;
}

}  // namespace

RouteResult FindRoute(const std::string& levelPath, const SearchOptions& options)
{
    // A wider beam keeps more routes that wait or go round; it is tried only where the narrow one
    // fails or takes a hit.
    RouteResult best;
    long simulated = 0;
    SearchOptions attempt = options;
    const double deadline = options.cpuSeconds > 0.0 ? CpuSeconds() + options.cpuSeconds : 0.0;
    for (int round = 0; round < WIDENING_ROUNDS; ++round) {
        RouteResult result = SearchOnce(levelPath, attempt, deadline);
        simulated += result.ticksSimulated;
        const bool better = result.success && (!best.success || result.health > best.health);
        if (better || (!best.success && round == 0)) {
            best = result;
        }
        if (best.success && best.health >= FULL_HEALTH) {
            break;
        }
        if (result.outOfTime) {
            // A narrower round's failure says more than "out of time" unless none was found.
            best.outOfTime = !best.success;
            if (!best.success) {
                best.failure = result.failure;
            }
            break;
        }
        attempt.beamWidth *= WIDENING_FACTOR;
    }
    best.ticksSimulated = simulated;
    return best;
}
