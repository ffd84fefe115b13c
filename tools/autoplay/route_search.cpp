// Beam search over held inputs: every step each kept route is tried with each input, played with
// the game's code from a snapshot, and the routes nearest the exit (by a walking distance over
// the empty cells) and least hurt are kept, one per place the figure can be in.
#include "route_search.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>

#include "actors/item.h"
#include "actors/player.h"
#include "level_runner.h"
#include "map/tile_map.h"
#include "play_state.h"

namespace {

constexpr std::int32_t UNREACHABLE = std::numeric_limits<std::int32_t>::max() / 4;
// A point of health is worth this much way to the exit: the search walks far round to avoid a hit.
constexpr double HEALTH_WORTH = 4000.0;
// Coins on the way are taken when it costs (next to) nothing.
constexpr double COIN_WORTH = 8.0;
// Rows above the ground the middle of the figure reaches in a jump (126.5 pixels), and in a jump
// from a bouncing cell (288 pixels).
constexpr std::int32_t JUMP_REACH_ROWS = 5;
constexpr std::int32_t BOUNCE_REACH_ROWS = 10;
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
// Below the map nothing stops a fall; such a figure never comes back.
constexpr float FALL_MARGIN = 64.0f;

const std::uint8_t GROUND_INPUTS[] = {INPUT_RIGHT, INPUT_RIGHT | INPUT_JUMP, INPUT_NONE, INPUT_JUMP,
                                      INPUT_LEFT, INPUT_LEFT | INPUT_JUMP};
// In the air a jump key does nothing.
const std::uint8_t AIR_INPUTS[] = {INPUT_RIGHT, INPUT_NONE, INPUT_LEFT};

// Moves in cells from each cell to the nearest exit cell, over moves the figure can make: sideways
// and down anywhere in the air, but up only within a jump's reach of the ground below (further
// above a bouncing cell, which throws a jumping figure twice as high).
class DistanceField {
public:
    void Build()
    {
        width_ = tileMap.width;
        height_ = tileMap.height;
        cells_.assign(static_cast<std::size_t>(width_) * height_, UNREACHABLE);
        canRise_.assign(cells_.size(), false);
        hazardBelow_.assign(cells_.size(), false);
        for (std::int32_t c = 0; c < width_; ++c) {
            std::int32_t rowsToGround = UNREACHABLE;
            std::int32_t groundType = TILE_EMPTY;
            for (std::int32_t r = height_ - 1; r >= 0; --r) {
                const std::int32_t type = tileMap.GetType(c, r);
                if (type != TILE_EMPTY) {
                    rowsToGround = 0;
                    groundType = type;
                    continue;
                }
                rowsToGround = rowsToGround >= UNREACHABLE ? UNREACHABLE : rowsToGround + 1;
                canRise_[Index(c, r)] =
                    rowsToGround <= (groundType == TILE_BOUNCE ? BOUNCE_REACH_ROWS : JUMP_REACH_ROWS);
                hazardBelow_[Index(c, r)] = groundType == TILE_HURT;
            }
        }
        std::deque<std::pair<std::int32_t, std::int32_t>> open;
        for (std::int32_t c = 0; c < width_; ++c) {
            for (std::int32_t r = 0; r < height_; ++r) {
                if (tileMap.GetType(c, r) == TILE_EXIT) {
                    At(c, r) = 0;
                    open.emplace_back(c, r);
                }
            }
        }
        // Backwards from the exits: a cell's distance is one more than that of a cell it can move to.
        while (!open.empty()) {
            const auto [c, r] = open.front();
            open.pop_front();
            const std::int32_t next = At(c, r) + 1;
            const auto reach = [&](std::int32_t fc, std::int32_t fr) {
                if (Inside(fc, fr) && tileMap.GetType(fc, fr) == TILE_EMPTY && At(fc, fr) > next) {
                    At(fc, fr) = next;
                    open.emplace_back(fc, fr);
                }
            };
            reach(c - 1, r);
            reach(c + 1, r);
            reach(c, r - 1);
            // Rising from the cell below into this one needs this cell within reach of ground.
            if (Inside(c, r) && canRise_[Index(c, r)]) {
                reach(c, r + 1);
            }
        }
    }

    // Pixels still to go from a figure whose top-left corner is at (x, y), smooth inside a cell.
    double Remaining(float x, float y) const
    {
        const std::int32_t px = TruncateToInt(x) + TILE_SIZE / 2;
        const std::int32_t py = TruncateToInt(y) + TILE_SIZE / 2;
        const std::int32_t c = px / TILE_SIZE;
        const std::int32_t r = py / TILE_SIZE;
        if (!Inside(c, r) || px < 0 || py < 0 || At(c, r) >= UNREACHABLE) {
            return static_cast<double>(UNREACHABLE);
        }
        const std::int32_t here = At(c, r);
        const std::int32_t fx = px % TILE_SIZE;
        const std::int32_t fy = py % TILE_SIZE;
        // How far the figure already is toward the best neighbouring cell.
        std::int32_t ahead = 0;
        if (Value(c + 1, r) < here) {
            ahead = std::max(ahead, fx);
        }
        if (Value(c - 1, r) < here) {
            ahead = std::max(ahead, TILE_SIZE - 1 - fx);
        }
        if (Value(c, r + 1) < here) {
            ahead = std::max(ahead, fy);
        }
        if (Value(c, r - 1) < here) {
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
            if (Inside(c + dc, r) && hazardBelow_[Index(c + dc, r)]) {
                return true;
            }
        }
        return false;
    }

private:
    bool Inside(std::int32_t c, std::int32_t r) const { return c >= 0 && r >= 0 && c < width_ && r < height_; }
    std::size_t Index(std::int32_t c, std::int32_t r) const { return static_cast<std::size_t>(c) * height_ + r; }
    std::int32_t& At(std::int32_t c, std::int32_t r) { return cells_[Index(c, r)]; }
    std::int32_t At(std::int32_t c, std::int32_t r) const { return cells_[Index(c, r)]; }
    std::int32_t Value(std::int32_t c, std::int32_t r) const { return Inside(c, r) ? At(c, r) : UNREACHABLE; }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::int32_t> cells_;
    std::vector<bool> canRise_;
    std::vector<bool> hazardBelow_;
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
        TickOutcome outcome = TickOutcome::PLAYING;
        for (int tick = 0; tick < LANDING_TICKS && outcome == TickOutcome::PLAYING && player.airborne; ++tick) {
            outcome = PlayTick(input);
        }
        const std::int32_t health = outcome == TickOutcome::LIFE_LOST ? -1 : player.health;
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
    if (!StartLevel(levelPath)) {
        result.failure = "cannot load " + levelPath;
        return result;
    }
    result.coinsInLevel = CountActiveCoins();
    for (std::size_t tick = 0; tick < route.size(); ++tick) {
        const std::int32_t healthBefore = player.health;
        const TickOutcome outcome = PlayTick(route[tick]);
        if (player.health < healthBefore) {
            result.hits.emplace_back(static_cast<int>(tick) + 1, TruncateToInt(player.x) / TILE_SIZE);
        }
        ++result.ticksSimulated;
        result.ticks = static_cast<int>(tick) + 1;
        if (outcome == TickOutcome::LIFE_LOST) {
            result.failure = "a life is lost at tick " + std::to_string(tick + 1);
            break;
        }
        if (outcome == TickOutcome::EXIT_REACHED) {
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
    result.route = route;
    return result;
}

namespace {

RouteResult SearchOnce(const std::string& levelPath, const SearchOptions& options)
{
    RouteResult result;
    if (!StartLevel(levelPath)) {
        result.failure = "cannot load " + levelPath;
        return result;
    }
    const int coinsInLevel = CountActiveCoins();
    DistanceField distance;
    distance.Build();
    const float bottom = static_cast<float>(tileMap.height * TILE_SIZE) + FALL_MARGIN;

    std::vector<RouteStep> steps;
    std::vector<Candidate> beam(1);
    beam[0].state = std::make_unique<PlaySnapshot>();
    TakeSnapshot(*beam[0].state);
    PlaySnapshot rollout;
    long simulated = 0;
    double bestRemaining = std::numeric_limits<double>::max();
    int lastGain = 0;
    int best = std::numeric_limits<int>::max();
    std::int32_t bestStep = -1;

    for (int tick = 0; tick < options.maxTicks && !beam.empty(); tick += options.stepTicks) {
        std::unordered_map<std::uint64_t, Candidate> next;
        for (const Candidate& parent : beam) {
            const bool airborne = parent.state->player.airborne;
            const std::uint8_t* inputs = airborne ? AIR_INPUTS : GROUND_INPUTS;
            const std::size_t inputCount = airborne ? std::size(AIR_INPUTS) : std::size(GROUND_INPUTS);
            for (std::size_t i = 0; i < inputCount; ++i) {
                RestoreSnapshot(*parent.state);
                TickOutcome outcome = TickOutcome::PLAYING;
                int played = 0;
                while (played < options.stepTicks && outcome == TickOutcome::PLAYING) {
                    // The jump key goes down in the first tick only, so a landing does not jump again.
                    const std::uint8_t held = played == 0 ? inputs[i] : (inputs[i] & ~INPUT_JUMP);
                    outcome = PlayTick(static_cast<std::uint8_t>(held));
                    ++played;
                }
                simulated += played;
                if (outcome == TickOutcome::LIFE_LOST || player.y > bottom) {
                    continue;
                }
                if (outcome == TickOutcome::EXIT_REACHED) {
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

    if (bestStep < 0) {
        result.failure = beam.empty() ? "every route loses a life or falls out of the map"
                                      : "the search is stuck " + std::to_string(TruncateToInt(static_cast<float>(bestRemaining))) +
                                            " pixels from the exit";
        result.ticksSimulated = simulated;
        return result;
    }
    // The route found is played once more from the start, so what is reported is what it does.
    result = PlayRoute(levelPath, Unwind(steps, bestStep));
    result.ticksSimulated += simulated;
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
    for (int round = 0; round < WIDENING_ROUNDS; ++round) {
        RouteResult result = SearchOnce(levelPath, attempt);
        simulated += result.ticksSimulated;
        const bool better = result.success && (!best.success || result.health > best.health);
        if (better || (!best.success && round == 0)) {
            best = result;
        }
        if (best.success && best.health >= FULL_HEALTH) {
            break;
        }
        attempt.beamWidth *= WIDENING_FACTOR;
    }
    best.ticksSimulated = simulated;
    return best;
}
