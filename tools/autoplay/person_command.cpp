// Runs the person model from the command line and prints the levels' difficulty table.
#include "person_command.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "level_lint.h"
#include "actors/enemy.h"
#include "actors/player.h"
#include "level_runner.h"
#include "par_times.h"
#include "person_model.h"
#include "play/level_setup.h"
#include "play/play_tick.h"
#include "play/route/route_search.h"

namespace {

// Runs a person's route under the model and reports how forgiving it is, for one level or as a
// table over many. Both commands read the route, load the level into a PersonModel, measure the
// jump windows through LintWindows and then count successes with RunTrials. The game's player and
// enemies are shared state that playing overwrites, so code that plays a level outside the model
// loads it into the model again afterwards. Failures end up in the return value, 0 for a pass and
// 1 otherwise, with the reasons on the given stream.
constexpr int TICKS_PER_SECOND = 30;
constexpr int TABLE_RUNS = 100;
constexpr std::uint64_t TABLE_SEED = 24;
// A trace shows the enemies this near the hero, in pixels either way.
constexpr float TRACE_ENEMY_REACH = 400.0f;

bool ReadPersonRoute(const std::string& path, PersonRoute& route, std::ostream& out)
{
    std::string text;
    std::string error;
    // The parser's reason is added only when there is one; a file that cannot be read leaves error
    // empty, and the message then ends after the general text.
    if (!ReadText(path, text) || !ParsePersonRoute(text, route, error)) {
        out << path << ": not a person's route" << (error.empty() ? "" : ": " + error) << "\n";
        return false;
    }
    return true;
}

// Lint lines for the jumps whose window is below the level's floor; the narrowest window.
int LintWindows(const PersonModel& model, const PersonRoute& route, int levelNumber, const std::string& name,
                std::ostream& out, int& jumps)
{
    const int least = LeastWindowFor(levelNumber);
    int narrowest = WINDOW_SEARCH_TICKS * 2 + 1;
    // The run without offsets supplies the x printed for each narrow jump. A decision that this
    // run does not get to keeps the x of 0 that Play fills in beforehand.
    const PersonRun onTime = model.Play(route, {});
    const auto windows = JumpWindows(model, route);
    jumps = static_cast<int>(windows.size());
    for (const auto& [index, size] : windows) {
        narrowest = std::min(narrowest, size);
        if (size < least) {
            out << name << ": lint: the jump of decision " << index + 1 << " (" << DecisionText(route.decisions[index])
                << ", at x " << static_cast<int>(onTime.actX[index]) << ") has a window of " << size
                << " ticks, below " << least << "\n";
        }
    }
    // A route without jumps has no narrowest window and gives 0, not the large starting value.
    return windows.empty() ? 0 : narrowest;
}

// The enemies near the hero, named by the cell they start in as a route's enemy@C,R names them.
void PrintNearEnemies(const std::vector<std::pair<std::int32_t, std::int32_t>>& startCells, std::ostream& out)
{
    // Slot i of startCells belongs to slot i of enemies, so the cells must be collected for every
    // slot, inactive ones too, before the first tick moves anything. Both distances must be under
    // the reach, which makes the area a square around the hero.
    for (std::size_t i = 0; i < startCells.size(); ++i) {
        const Enemy& enemy = enemies[i];
        if (enemy.active && std::fabs(enemy.x - player.x) < TRACE_ENEMY_REACH &&
            std::fabs(enemy.y - player.y) < TRACE_ENEMY_REACH) {
            out << " enemy@" << startCells[i].first << "," << startCells[i].second << " " << TruncateToInt(enemy.x)
                << "," << TruncateToInt(enemy.y);
        }
    }
}

}  // namespace

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return static_cast<bool>(in);
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int LevelNumberOf(const std::string& path)
{
    const std::string name = BaseName(path);
    // Eight characters are "level" and three digits, the least that substr(5, 3) needs to be full.
    // "level004.map" gives "004" and so 4; atoi gives 0 when no digits follow.
    if (name.size() < 8 || name.compare(0, 5, "level") != 0) {
        return 0;
    }
    return std::atoi(name.substr(5, 3).c_str());
}

int RunPersonCommand(int runs, std::uint64_t seed, int spread, const std::string& routePath,
                     const std::string& levelPath, std::ostream& out)
{
    PersonRoute route;
    if (!ReadPersonRoute(routePath, route, out)) {
        return 1;
    }
    PersonModel model;
    std::string error;
    if (!model.Load(levelPath, error)) {
        out << error << "\n";
        return 1;
    }
    const std::string name = BaseName(levelPath);
    if (std::getenv("AUTOPLAY_WINDOWS") != nullptr) {
        // Every decision's window, for writing a route: a person needs -2..2 inside it.
        const PersonRun onTime = model.Play(route, {});
        for (std::size_t i = 0; i < route.decisions.size(); ++i) {
            const PersonModel::Window w = model.MeasureWindow(route, i);
            // The star marks a decision whose window does not cover the whole spread. With a
            // spread of 2, a window of -1..5 is starred because an offset of -2 falls outside it,
            // while -2..2 is not.
            out << (w.first > -PERSON_SPREAD_TICKS || w.last < PERSON_SPREAD_TICKS ? "* " : "  ") << i + 1 << " "
                << DecisionText(route.decisions[i]) << " at x " << static_cast<int>(onTime.actX[i]) << "," << static_cast<int>(onTime.actY[i]) << " tick "
                << onTime.actTicks[i] << ": " << w.first << ".." << w.last << "\n";
        }
    }
    if (const char* span = std::getenv("AUTOPLAY_TRACE_TICKS")) {
        // The on-time run tick by tick: where the hero is, for writing a route.
        int from = 0;
        int to = 0;
        // The span is two tick numbers counted from 1, both included: "10,12" prints ticks 10, 11
        // and 12. If the text cannot be read as numbers, both stay 0 and the loop below prints no
        // ticks.
        std::sscanf(span, "%d,%d", &from, &to);
        std::vector<int> offsets;
        if (const char* which = std::getenv("AUTOPLAY_TRACE_RUN")) {
            offsets = DrawOffsets(runs, route.decisions.size(), seed, spread)[static_cast<std::size_t>(std::atoi(which))];
        }
        const PersonRun onTime = model.Play(route, offsets);
        for (std::size_t i = 0; i < onTime.actTicks.size(); ++i) {
            out << "act " << i + 1 << " tick " << onTime.actTicks[i] << " offset " << (i < offsets.size() ? offsets[i] : 0) << "\n";
        }
        out << "trace: " << (onTime.success ? "reached" : onTime.failure) << "\n";
        // The model's run is over by now and kept only its inputs, so the level is started again
        // and those inputs are fed tick by tick to see the states in between. The start cells have
        // to be taken here, before the first RunPlayTick.
        StartLevelFile(levelPath.c_str());
        std::vector<std::pair<std::int32_t, std::int32_t>> startCells;
        for (const Enemy& enemy : enemies) {
            startCells.emplace_back(TruncateToInt(enemy.x) / TILE_SIZE, TruncateToInt(enemy.y) / TILE_SIZE);
        }
        for (std::size_t t = 0; t < onTime.inputs.size() && static_cast<int>(t) < to; ++t) {
            RunPlayTick(InputOf(onTime.inputs[t]));
            // Index t holds the input of tick t + 1, and what is printed is the state after that
            // tick. Earlier ticks are still played, as each state depends on the ones before it.
            if (static_cast<int>(t) + 1 >= from) {
                out << "tick " << t + 1 << " keys " << static_cast<int>(onTime.inputs[t]) << " x " << player.x << " y "
                    << player.y << (player.airborne ? " air" : "") << " health " << player.health;
                PrintNearEnemies(startCells, out);
                out << "\n";
            }
        }
        // The replay above drove the shared game state directly, so the level is loaded into the
        // model anew before windows and trials are measured.
        model.Load(levelPath, error);
    }
    int jumps = 0;
    const int narrowest = LintWindows(model, route, LevelNumberOf(levelPath), name, out, jumps);
    // Only the trials are timed; the window search before them plays many runs of its own and
    // would swamp the figure.
    const auto begin = std::chrono::steady_clock::now();
    const TrialSummary summary = RunTrials(model, route, runs, seed, spread);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (summary.commonFailureCount > 0) {
        out << name << ": most common failure (" << summary.commonFailureCount << " runs): " << summary.commonFailure
            << "\n";
    }
    char line[256];
    std::snprintf(line, sizeof(line),
                  "%s: %d jumps, narrowest window %d ticks; %d runs at +-%d ticks in %.2f s: %d of %d reached the "
                  "exit without losing a life",
                  name.c_str(), jumps, narrowest, runs, spread, seconds, summary.reached, runs);
    out << line << "\n";
    // With 100 runs, 95 successes pass and 94 do not. Narrow windows are printed as lint but do
    // not change this result.
    return summary.reached >= PERSON_PASS_SHARE * runs ? 0 : 1;
}

int PrintCurveTable(const std::string& routeDir, const std::vector<std::string>& levels, std::ostream& out)
{
    // Rows are gathered here while lint and error lines go straight to out, so the table comes out
    // in one piece after them.
    std::ostringstream table;
    table << "| level | fast route s | person's route s | jumps | narrowest window (ticks) | hurt cells | enemies "
             "| reached, of 100 | par s |\n|---|---|---|---|---|---|---|---|---|\n";
    bool good = true;
    for (const std::string& path : levels) {
        const std::string name = BaseName(path);
        const std::string stem = routeDir + "/" + name.substr(0, name.rfind(".map"));
        std::vector<std::uint8_t> bytes;
        LevelData level;
        std::string error;
        std::string tapeText;
        std::vector<std::uint8_t> tape;
        PersonRoute route;
        PersonModel model;
        // The checks stop at the first failure, so a level missing one file does no further work.
        // It gets a message and no row, and the remaining levels are still measured, though the
        // final result is then 1.
        if (!ReadBinaryFile(path, bytes) || !LevelFromBytes(bytes, level, error) || !ReadText(stem + ".route", tapeText) ||
            !ParseRoute(tapeText, tape) || !ReadPersonRoute(stem + ".person", route, out) || !model.Load(path, error)) {
            out << name << ": cannot read the level or its routes " << error << "\n";
            good = false;
            continue;
        }
        const LevelFigures figures = CountFigures(level);
        const RouteResult fast = PlayRoute(path, tape);
        // Playing the tape comes between the load above and the person's runs, so the level is
        // loaded again to give the model a fresh start state.
        model.Load(path, error);
        const PersonRun person = model.Play(route, {});
        int jumps = 0;
        const int narrowest = LintWindows(model, route, LevelNumberOf(path), name, out, jumps);
        const TrialSummary trials = RunTrials(model, route, TABLE_RUNS, TABLE_SEED, PERSON_SPREAD_TICKS);
        // A level must pass on all counts: both routes finish on time, the narrowest jump window
        // meets the level's floor and enough trials reach the exit. Since good is carried along, a
        // later level cannot undo an earlier failure.
        good = good && fast.success && person.success && narrowest >= LeastWindowFor(LevelNumberOf(path)) &&
               trials.reached >= PERSON_PASS_SHARE * TABLE_RUNS;
        std::string parError;
        // This loads the level into a model of its own and draws with PAR_RUNS and PAR_SEED, which
        // equal the table's 100 and 24, so the par comes from the same offsets as the reached
        // column.
        const int par = PersonParTenths(path, stem + ".person", parError);
        good = good && par >= 0;
        char row[256];
        std::snprintf(row, sizeof(row), "| %s | %.1f | %.1f | %d | %d | %d | %d | %d | %d.%d |\n", name.c_str(),
                      static_cast<double>(fast.ticks) / TICKS_PER_SECOND,
                      static_cast<double>(person.ticks) / TICKS_PER_SECOND, jumps, narrowest, figures.cellsByType[2],
                      figures.enemies, trials.reached, par / 10, par % 10);
        table << row;
    }
    out << "\n" << table.str();
    return good ? 0 : 1;
}
