// From a tick tape to decisions, and the relaxing of a route toward the middle of its windows.
#include "person_draft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actors/player.h"
#include "level_runner.h"
#include "play/level_setup.h"
#include "play/play_tick.h"

namespace {

// Produces and refines person's routes in three stages. DraftFromTape replays a tick tape on the
// live game and records a decision wherever the walk changes or a jump starts, then corrects
// decisions that the model takes in another tick. RelaxRoute removes what the route can do without
// and centres what is left in its windows, undoing a step that breaks the run. ImproveRoute scores
// small edits against one fixed set of drawn offsets and keeps the best edit of each round. The
// model plays on the same game state as the tape, so the draft calls it only once the tape has
// reached the exit.
constexpr int RELAX_ROUNDS = 3;
// The walking speed: a decision tied to x moves this far per tick it is moved.
constexpr std::int32_t WALK_PIXELS = 5;

Walk WalkOf(std::uint8_t input)
{
    // Left wins when both direction bits are set.
    return (input & INPUT_LEFT) != 0 ? Walk::LEFT : (input & INPUT_RIGHT) != 0 ? Walk::RIGHT : Walk::STOP;
}

// The route still reaches the exit with no more health lost.
bool StillWorks(const PersonModel& model, const PersonRoute& route, int hits)
{
    // An empty offset list means that each decision is taken on time.
    const PersonRun run = model.Play(route, {});
    return run.success && run.hits <= hits;
}

}  // namespace

bool DraftFromTape(const PersonModel& model, const std::string& levelPath, const std::vector<std::uint8_t>& tape,
                   PersonRoute& route)
{
    if (!StartLevelFile(levelPath.c_str())) {
        return false;
    }
    std::vector<int> wanted;
    // The hero before each tick: x and whether a jump could start.
    std::vector<float> xs;
    route.decisions.clear();
    int lastAct = 0;
    Walk walk = Walk::STOP;
    for (std::size_t i = 0; i < tape.size(); ++i) {
        const int tick = static_cast<int>(i) + 1;
        // xs[k] is therefore the x before tick k + 1, because ticks count from 1 and the vector
        // from 0.
        xs.push_back(player.x);
        const Walk now = WalkOf(tape[i]);
        // The jump key counts only while the hero stands. A key still held in the air makes no
        // decision, but one held over a landing makes a new one.
        const bool jumps = (tape[i] & INPUT_JUMP) != 0 && !player.airborne;
        if (i == 0 || now != walk || jumps) {
            Decision d;
            d.walk = now;
            d.jump = jumps;
            const float x = player.x;
            // lastAct is the tick of the previous decision, so this is the x just before that
            // decision took effect. The max keeps the index valid for the first tick, when lastAct
            // is still 0.
            const float before = xs[static_cast<std::size_t>(std::max(lastAct - 1, 0))];
            if (i == 0) {
                d.when = When::START;
            } else if (walk == Walk::RIGHT && x > before) {
                d.when = When::X_AT_LEAST;
                d.value = TruncateToInt(std::floor(x));
            } else if (walk == Walk::LEFT && x < before) {
                d.when = When::X_AT_MOST;
                d.value = TruncateToInt(std::ceil(x));
            } else {
                d.when = When::AFTER;
                d.value = tick - lastAct;
            }
            // A place passed earlier in the same stretch would act too soon: count ticks instead.
            if (d.when == When::X_AT_LEAST || d.when == When::X_AT_MOST) {
                // These are the positions before each tick between the two decisions. With lastAct
                // 10 and tick 15, k runs from 10 to 13, which are the positions before ticks 11 to
                // 14; this tick's own x must meet the trigger and is left out.
                for (int k = lastAct; k <= tick - 2; ++k) {
                    const float seen = xs[static_cast<std::size_t>(k)];
                    if ((d.when == When::X_AT_LEAST && seen >= static_cast<float>(d.value)) ||
                        (d.when == When::X_AT_MOST && seen <= static_cast<float>(d.value))) {
                        d.when = When::AFTER;
                        d.value = tick - lastAct;
                        break;
                    }
                }
            }
            route.decisions.push_back(d);
            wanted.push_back(tick);
            lastAct = tick;
            walk = now;
        }
        // The tick is played after the decision is recorded, so a decision describes the hero as
        // he was before its input took effect.
        const PlayTickResult outcome = RunPlayTick(InputOf(tape[i]));
        if (outcome.exitReached) {
            // Where a decision acts in another tick than the tape's (a place passed twice, a jump key
            // held over a landing), it counts ticks instead.
            for (std::size_t round = 0; round < route.decisions.size(); ++round) {
                const PersonRun run = model.Play(route, {});
                std::size_t k = 1;
                while (k < route.decisions.size() && run.actTicks[k] == wanted[k]) {
                    ++k;
                }
                // The loop ends when all ticks agree, or when the first one that differs already
                // counts ticks and so cannot be converted further.
                if (k == route.decisions.size() || route.decisions[k].when == When::AFTER) {
                    if (k < route.decisions.size() && std::getenv("AUTOPLAY_TRACE") != nullptr) {
                        std::fprintf(stderr, "draft: decision %zu acts in tick %d, the tape's is %d\n", k + 1,
                                     run.actTicks[k], wanted[k]);
                    }
                    break;
                }
                route.decisions[k].when = When::AFTER;
                // The decisions before k already act in the tape's ticks, so the distance between
                // the two wanted ticks lands this one exactly.
                route.decisions[k].value = wanted[k] - wanted[k - 1];
            }
            return true;
        }
        // The route keeps the decisions recorded so far, so a caller must not use it after a false
        // result.
        if (outcome.lifeLost != LifeLost::NONE) {
            return false;
        }
    }
    return false;
}

void RelaxRoute(const PersonModel& model, PersonRoute& route, std::ostream& log)
{
    const PersonRun first = model.Play(route, {});
    if (!first.success) {
        log << "the route does not reach the exit on time: " << first.failure << "\n";
        return;
    }
    // The health loss of the untouched route is the limit for all later edits, so small losses
    // cannot add up over the rounds.
    const int hits = first.hits;
    // Several passes are made because a dropped or moved decision changes the windows of its
    // neighbours.
    for (int round = 0; round < RELAX_ROUNDS; ++round) {
        // Jumps a person would not make, and decisions that change nothing.
        for (std::size_t i = 0; i < route.decisions.size(); ++i) {
            Decision& d = route.decisions[i];
            if (d.jump) {
                d.jump = false;
                if (!StillWorks(model, route, hits)) {
                    d.jump = true;
                } else {
                    log << "dropped the jump of decision " << i + 1 << "\n";
                }
            }
        }
        // Decision 0 is kept as the start of the route. The index moves on only when the decision
        // stays, since after an erase the next one has slid into place i.
        for (std::size_t i = 1; i < route.decisions.size();) {
            PersonRoute without = route;
            const Decision dropped = without.decisions[i];
            without.decisions.erase(without.decisions.begin() + static_cast<std::ptrdiff_t>(i));
            // A tick count runs from the previous decision, so the dropped wait is added to the
            // next. Waits of 10 and then 5 become one of 15, and the later decision keeps its
            // tick.
            if (i < without.decisions.size() && without.decisions[i].when == When::AFTER && dropped.when == When::AFTER) {
                without.decisions[i].value += dropped.value;
            }
            // A jump still present here was found necessary by the loop above, so its decision is
            // not dropped.
            if (!dropped.jump && StillWorks(model, without, hits)) {
                route = std::move(without);
            } else {
                ++i;
            }
        }
        // Each decision to the middle of the ticks in which it works.
        for (std::size_t i = 0; i < route.decisions.size(); ++i) {
            Decision& d = route.decisions[i];
            if (d.when != When::X_AT_LEAST && d.when != When::X_AT_MOST && d.when != When::AFTER) {
                continue;
            }
            const PersonModel::Window window = model.MeasureWindow(route, i);
            // A window of -2..6 gives a shift of 2. Division rounds toward zero, so -1..2 gives 0
            // and the decision stays.
            const int shift = (window.first + window.last) / 2;
            if (window.Size() <= 0 || shift == 0) {
                continue;
            }
            const Decision kept = d;
            // A positive shift means later: more ticks, a larger x when walking right, a smaller x
            // when walking left. Two ticks are 10 pixels at walking speed. Since the hero may be
            // moving at another speed there, the result is played and taken back if it fails.
            d.value += d.when == When::AFTER ? shift : d.when == When::X_AT_LEAST ? shift * WALK_PIXELS : -shift * WALK_PIXELS;
            if (d.when == When::AFTER && d.value < 0) {
                d.value = 0;
            }
            if (!StillWorks(model, route, hits)) {
                d = kept;
            } else {
                log << "moved decision " << i + 1 << " by " << shift << " ticks (window " << window.first << ".."
                    << window.last << ")\n";
            }
        }
    }
}

namespace {

constexpr int IMPROVE_RUNS = 100;
constexpr std::uint64_t IMPROVE_SEED = 2024;
// Decisions before the one a failed run waited for that may be to blame.
constexpr std::size_t BLAME_REACH = 4;
const int SHIFTS[] = {-8, -6, -4, -3, -2, -1, 1, 2, 3, 4, 6, 8};
constexpr std::size_t BLAMED_TRIED = 3;
const int WAITS[] = {10, 20, 40};

struct Score {
    int reached = 0;
    long ticks = 0;
    // More finished runs win. Ticks decide only between equal counts, so the two sums being
    // compared cover the same number of runs.
    bool operator>(const Score& o) const { return reached != o.reached ? reached > o.reached : ticks < o.ticks; }
};

Score Judge(const PersonModel& model, const PersonRoute& route, const std::vector<std::vector<int>>& draws,
            std::vector<int>* blame)
{
    Score score;
    for (const std::vector<int>& offsets : draws) {
        const PersonRun run = model.Play(route, offsets);
        if (run.success) {
            ++score.reached;
            score.ticks += run.ticks;
        } else if (blame != nullptr && run.next < blame->size()) {
            ++(*blame)[run.next];
        }
    }
    return score;
}

void Shift(Decision& d, int ticks)
{
    // Later is positive for all three kinds, and a wait is held at 0 or above. Decisions tied to
    // y, landing, an enemy or the start are left as they are, so such a candidate scores the same
    // as the route and is not taken.
    if (d.when == When::AFTER) {
        d.value = std::max(d.value + ticks, 0);
    } else if (d.when == When::X_AT_LEAST) {
        d.value += ticks * WALK_PIXELS;
    } else if (d.when == When::X_AT_MOST) {
        d.value -= ticks * WALK_PIXELS;
    }
}

}  // namespace

void ImproveRoute(const PersonModel& model, PersonRoute& route, int rounds, std::ostream& log)
{
    // All candidates in all rounds meet the same draws, so a better score comes from the edit and
    // not from luck. The rows are longer than the route because waits insert decisions, and Play
    // treats a decision beyond its row as on time.
    const auto draws = DrawOffsets(IMPROVE_RUNS, route.decisions.size() * 2 + 16, IMPROVE_SEED, PERSON_SPREAD_TICKS);
    std::vector<int> blame(route.decisions.size() + 1, 0);
    Score best = Judge(model, route, draws, &blame);
    log << "start: " << best.reached << " of " << IMPROVE_RUNS << "\n";
    for (int round = 0; round < rounds && best.reached < IMPROVE_RUNS; ++round) {
        // The decisions failed runs waited for, most blamed first.
        std::vector<std::size_t> blamed;
        for (std::size_t i = 0; i < blame.size(); ++i) {
            if (blame[i] > 0) {
                blamed.push_back(i);
            }
        }
        std::sort(blamed.begin(), blamed.end(), [&](std::size_t a, std::size_t b) { return blame[a] > blame[b]; });
        PersonRoute bestRoute = route;
        std::string bestChange;
        const auto consider = [&](const PersonRoute& candidate, const std::string& change) {
            const Score score = Judge(model, candidate, draws, nullptr);
            // The comparison is strict and best carries over between rounds, so a candidate
            // replaces the route only if it lets more runs through, or as many in fewer ticks.
            if (score > best) {
                best = score;
                bestRoute = candidate;
                bestChange = change;
            }
        };
        // The next most blamed decision is tried only when no edit near the earlier ones helped,
        // which keeps the number of played runs down.
        for (std::size_t b = 0; b < std::min<std::size_t>(blamed.size(), BLAMED_TRIED) && bestChange.empty(); ++b) {
        const std::size_t worst = blamed[b];
        // A failure often has its cause a few decisions earlier: for worst 7 the edits cover
        // indices 3 to 7. The second bound matters when worst is one past the last decision.
        for (std::size_t i = worst >= BLAME_REACH ? worst - BLAME_REACH : 1; i <= worst && i < route.decisions.size(); ++i) {
            const std::string which = "decision " + std::to_string(i + 1) + " ";
            for (const int shift : SHIFTS) {
                PersonRoute candidate = route;
                Shift(candidate.decisions[i], shift);
                consider(candidate, which + "moved " + std::to_string(shift));
            }
            PersonRoute toggled = route;
            toggled.decisions[i].jump = !toggled.decisions[i].jump;
            consider(toggled, which + (toggled.decisions[i].jump ? "jumps" : "does not jump"));
            PersonRoute dropped = route;
            dropped.decisions.erase(dropped.decisions.begin() + static_cast<std::ptrdiff_t>(i));
            consider(dropped, which + "dropped");
            for (const int wait : WAITS) {
                // Stop where the decision was taken, and take it that much later.
                PersonRoute waiting = route;
                Decision stop = waiting.decisions[i];
                stop.walk = Walk::STOP;
                stop.jump = false;
                Decision& go = waiting.decisions[i];
                go.when = When::AFTER;
                go.value = wait;
                // insert may move the vector's storage, so go is filled in before this call and
                // must not be used after it. The stop keeps the old trigger and now comes first.
                waiting.decisions.insert(waiting.decisions.begin() + static_cast<std::ptrdiff_t>(i), stop);
                consider(waiting, which + "waits " + std::to_string(wait));
            }
        }
        }
        if (bestChange.empty()) {
            log << "no change helps near the decisions failed runs waited for\n";
            break;
        }
        route = bestRoute;
        log << bestChange << ": " << best.reached << " of " << IMPROVE_RUNS << "\n";
        // The accepted change may have added or removed a decision, so the counts are sized anew
        // and taken again for the new route.
        blame.assign(route.decisions.size() + 1, 0);
        Judge(model, route, draws, &blame);
    }
}
