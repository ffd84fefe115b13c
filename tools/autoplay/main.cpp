// Command line of the automated player: finds and checks routes through level files, lints them
// and prints their figures in one table.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "level_lint.h"
#include "level_render.h"
#include "level_runner.h"
#include "actors/player.h"
#include "level_text.h"
#include "output_file.h"
#include "par_times.h"
#include "person_command.h"
#include "person_draft.h"
#include "play/level_setup.h"
#include "play/play_tick.h"
#include "play/route/route_search.h"

namespace {

// Differs from the 1 that main returns for a failed route, lint or write, so a calling script can
// tell a wrong command line from a level that did not pass.
constexpr int EXIT_USAGE = 2;
// Turns ticks into the seconds column of the table: a route of 450 ticks prints as 15.0.
constexpr int TICKS_PER_SECOND = 30;

// Hands back the exit code so that main can leave with a single `return Usage()`.
int Usage()
{
    std::cerr << "usage: autoplay [--beam N] [--step N] [--replays DIR] [--table] LEVEL.map...\n"
                 "       autoplay --play ROUTE_FILE LEVEL.map\n"
                 "       autoplay --render DIR LEVEL.map...   (run from the build directory)\n"
                 "       autoplay --person RUNS SEED ROUTE.person LEVEL.map [--spread N]\n"
                 "       autoplay --draft-person ROUTE_FILE LEVEL.map [--improve ROUNDS]   (a person's route from a\n"
                 "           tape or a .person file, to stdout)\n"
                 "       autoplay --curve DIR LEVEL.map...   (routes DIR/levelNNN.route and .person)\n"
                 "       autoplay --par DIR OUT LEVEL.map...   (par times from DIR/levelNNN.person, written to OUT)\n";
    return EXIT_USAGE;
}

// One row of the table. main fills it in its search loop, and a level file that cannot be read or
// decoded gets none.
struct LevelReport {
    std::string name;
    LevelFigures figures;
    std::vector<std::string> problems;
    RouteResult route;
    // Wall-clock time of FindRoute alone; lint and drawing are not in it.
    double seconds = 0.0;
};

// Prints a Markdown table with one row per report and sums the figures on the way, so that the
// last line can tell which kinds occur in at least one of the levels.
void PrintTable(const std::vector<LevelReport>& reports)
{
    std::printf("\n| level | size | enemies | enemies by kind (0-15) | health, lives, coins | hurt, bounce, exit cells | lint "
                "| route ticks | route s | checkpoint at | jumps | hazards near | health lost | health left | coins taken "
                "| search: k ticks, beam | search s |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    // Indexed by the position in each report's enemiesByKind, so it must be at least as long as
    // that container.
    std::array<int, 16> allKinds{};
    std::array<int, 3> allItems{};
    std::array<int, 5> allTypes{};
    for (const LevelReport& r : reports) {
        std::string kinds;
        for (std::size_t k = 0; k < r.figures.enemiesByKind.size(); ++k) {
            // The blank goes before every number but the first: counts 2, 0, 1 become "2 0 1".
            kinds += (k ? " " : "") + std::to_string(r.figures.enemiesByKind[k]);
            allKinds[k] += r.figures.enemiesByKind[k];
        }
        for (std::size_t k = 0; k < 3; ++k) {
            allItems[k] += r.figures.itemsByKind[k];
        }
        for (std::size_t k = 0; k < 5; ++k) {
            allTypes[k] += r.figures.cellsByType[k];
        }
        const RouteResult& route = r.route;
        // Keeps the division below defined when a route has no ticks.
        const double ticks = route.ticks > 0 ? route.ticks : 1;
        // Where in the route the checkpoint falls, as a whole percentage. Adding 0.5 before the
        // cast rounds to the nearest: tick 200 of 300 is 66.67, then 67.17, and prints "67%". A
        // checkpointTick of 0 counts as not reached.
        const std::string checkpoint =
            route.checkpointTick > 0 ? std::to_string(static_cast<int>(100.0 * route.checkpointTick / ticks + 0.5)) + "%"
                                     : "missed";
        // The arguments must keep the order of the header's columns. The strings made inside the
        // call live until printf returns, so their c_str() pointers stay valid. Simulated ticks
        // are cut to whole thousands: 1234567 prints as 1234.
        std::printf("| %s | %dx%d | %d | %s | %d, %d, %d | %d, %d, %d | %s | %s | %.1f | %s | %d | %d | %zu | %d | %d/%d "
                    "| %ld, %d | %.2f |\n",
                    r.name.c_str(), r.figures.width, r.figures.height, r.figures.enemies, kinds.c_str(),
                    r.figures.itemsByKind[0], r.figures.itemsByKind[1], r.figures.itemsByKind[2],
                    r.figures.cellsByType[2], r.figures.cellsByType[3], r.figures.cellsByType[4],
                    r.problems.empty() ? "clean" : "PROBLEMS", route.success ? std::to_string(route.ticks).c_str() : "none",
                    route.ticks / static_cast<double>(TICKS_PER_SECOND), checkpoint.c_str(), route.jumps,
                    route.hazardsNear, route.hits.size(), route.health, route.coinsTaken, route.coinsInLevel,
                    route.ticksSimulated / 1000, route.beamWidth, r.seconds);
    }
    int kindsUsed = 0;
    for (const int count : allKinds) {
        kindsUsed += count > 0 ? 1 : 0;
    }
    int itemKindsUsed = 0;
    for (const int count : allItems) {
        itemKindsUsed += count > 0 ? 1 : 0;
    }
    // Starts at 1 because type 0 is taken as present without a look at its count; the loop
    // therefore begins at type 1.
    int typesUsed = 1;
    for (std::size_t k = 1; k < 5; ++k) {
        typesUsed += allTypes[k] > 0 ? 1 : 0;
    }
    std::printf("\nAll levels: %d of 16 enemy kinds, %d of 3 item kinds, %d of 5 tile types.\n", kindsUsed,
                itemKindsUsed, typesUsed);
}

// levelNNN.route beside the levels: the route as text under a comment that says where it came from.
bool WriteRouteFile(const std::string& dir, const std::string& levelPath, const RouteResult& route)
{
    const std::string levelName = BaseName(levelPath);
    // "level012.map" gives "level012". Without ".map" in the name rfind returns npos, and substr
    // then keeps the whole name.
    const std::string stem = levelName.substr(0, levelName.rfind(".map"));
    std::ostringstream out;
    out << "// The automated player's route through " << stem << ": " << route.ticks << " ticks, the checkpoint in tick "
        << route.checkpointTick << ".\n"
        << "// Written by `tools/autoplay/autoplay --replays " << dir << " " << levelPath
        << "` in build/; write it anew when the level changes.\n"
        << RouteText(route.route) << "\n";
    return WriteOutputFile("autoplay", dir + "/" + stem + ".route", out.str());
}

// Prints the figure's state after every tick of a route, for finding out why a route fails.
void TraceRoute(const std::string& path, const std::vector<std::uint8_t>& route)
{
    // Puts the level and the global player back at the start, which the ticks below then change in
    // place.
    if (!StartLevelFile(path.c_str())) {
        return;
    }
    for (std::size_t tick = 0; tick < route.size(); ++tick) {
        const PlayTickResult outcome = RunPlayTick(InputOf(route[tick]));
        // Printed after the tick has run, so "tick 1" shows the figure as the first input left it.
        std::printf("tick %zu input %d x %.1f y %.1f vy %.1f airborne %d health %d\n", tick + 1, route[tick],
                    static_cast<double>(player.x), static_cast<double>(player.y),
                    static_cast<double>(player.velocityY), player.airborne ? 1 : 0, player.health);
        // Tested after the print, so the tick that ended play is still the last line of the trace.
        if (!outcome.PlayGoesOn()) {
            break;
        }
    }
}

}  // namespace

// Reads the options, then runs one mode. The modes are tried in the order person, curve, par,
// draft, play, and the first whose file or directory was given wins; with none of them, each level
// is linted and searched. Returns 0 for success, 1 for failure and EXIT_USAGE for a bad command
// line.
int main(int argc, char** argv)
{
    SearchOptions options;
    std::string replayDir;
    std::string playFile;
    std::string renderDir;
    bool table = false;
    std::vector<std::string> levels;
    std::string personFile;
    std::string draftFile;
    std::string curveDir;
    std::string parDir;
    std::string parOut;
    int personRuns = 0;
    unsigned long long personSeed = 0;
    int spread = PERSON_SPREAD_TICKS;
    int improveRounds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option checks that its values are there before taking them. If they are not, the
        // argument falls through to the '-' branch and ends in the usage text: with `--par DIR` as
        // the last arguments, i + 2 equals argc and the test fails.
        if (arg == "--par" && i + 2 < argc) {
            parDir = argv[++i];
            parOut = argv[++i];
        } else if (arg == "--person" && i + 3 < argc) {
            // atoi gives 0 for text that is no number, which the check for at least one run turns
            // away later.
            personRuns = std::atoi(argv[++i]);
            personSeed = std::strtoull(argv[++i], nullptr, 10);
            personFile = argv[++i];
        } else if (arg == "--improve" && i + 1 < argc) {
            improveRounds = std::atoi(argv[++i]);
        } else if ((arg == "--spread" || arg == "--draft-person" || arg == "--curve") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--spread") {
                spread = std::atoi(value.c_str());
            } else if (arg == "--curve") {
                curveDir = value;
            } else {
                draftFile = value;
            }
        } else if ((arg == "--beam" || arg == "--step" || arg == "--replays" || arg == "--play" || arg == "--render") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--beam") {
                options.beamWidth = std::atoi(value.c_str());
            } else if (arg == "--step") {
                options.stepTicks = std::atoi(value.c_str());
            } else if (arg == "--render") {
                renderDir = value;
            } else if (arg == "--replays") {
                replayDir = value;
            } else {
                playFile = value;
            }
        } else if (arg == "--table") {
            table = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            levels.push_back(arg);
        }
    }
    // Conditions shared by all modes, tested before Allegro starts. A beam or step that was no
    // number has become 0 and is caught here too.
    if (levels.empty() || options.beamWidth < 1 || options.stepTicks < 1 || options.stepTicks > 255 ||
        (!playFile.empty() && levels.size() != 1)) {
        return Usage();
    }
    // Must come before the modes below, since they start levels and draw pictures through Allegro.
    StartHeadlessPlay();

    if (!personFile.empty()) {
        if (levels.size() != 1 || personRuns < 1 || spread < 0) {
            return Usage();
        }
        // Kept apart from the result of the runs: a picture that cannot be drawn does not stop
        // them, but still makes the exit code 1.
        bool drawn = true;
        if (!renderDir.empty()) {
            // The route as a person plays it on time, drawn over the level.
            std::ifstream in(personFile);
            std::stringstream text;
            text << in.rdbuf();
            PersonRoute route;
            PersonModel model;
            std::string error;
            // If the route or the level does not load, no picture is tried and drawn stays true;
            // the exit code then rests on RunPersonCommand, which gets the same two files.
            if (ParsePersonRoute(text.str(), route, error) && model.Load(levels[0], error)) {
                const std::string picture = renderDir + "/" + BaseName(levels[0]) + ".bmp";
                if (!RenderLevel(levels[0], model.Play(route, {}).inputs, picture)) {
                    std::cerr << "autoplay: cannot draw " << picture << "\n";
                    drawn = false;
                }
            }
        }
        const int ran = RunPersonCommand(personRuns, personSeed, spread, personFile, levels[0], std::cout);
        return drawn ? ran : 1;
    }
    if (!curveDir.empty()) {
        return PrintCurveTable(curveDir, levels, std::cout);
    }
    if (!parDir.empty()) {
        return WriteParTimes(parDir, parOut, levels, std::cerr);
    }
    if (!draftFile.empty()) {
        std::ifstream in(draftFile);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::uint8_t> tape;
        PersonRoute route;
        PersonModel model;
        std::string error;
        // The length test keeps size() - 7 from wrapping below zero and asks for at least one
        // character before the ending: "a.person" has 8 characters, so the comparison starts at 1.
        const bool isPerson = draftFile.size() > 7 && draftFile.compare(draftFile.size() - 7, 7, ".person") == 0;
        // The order matters: the level count is checked before levels[0] is used, and the model is
        // loaded before DraftFromTape works with it. A .person file is parsed straight into route,
        // while a tape is parsed first and then turned into one.
        if (levels.size() != 1 || !in || !model.Load(levels[0], error) ||
            (isPerson ? !ParsePersonRoute(text.str(), route, error)
                      : !ParseRoute(text.str(), tape) || !DraftFromTape(model, levels[0], tape, route))) {
            std::cerr << "autoplay: " << draftFile << " holds no route to the exit of " << levels[0] << "\n";
            return 1;
        }
        // Only a route drafted from a tape is relaxed; one read from a .person file goes on to the
        // improvement as it was written.
        if (!isPerson) {
            RelaxRoute(model, route, std::cerr);
        }
        // Progress goes to stderr, so stdout holds nothing but the route and can be redirected
        // into a file. Without --improve the number of rounds is 0.
        ImproveRoute(model, route, improveRounds, std::cerr);
        std::cout << PersonRouteText(route);
        return StandardOutputWritten("autoplay") ? 0 : 1;
    }

    if (!playFile.empty()) {
        std::ifstream in(playFile);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::uint8_t> route;
        if (!in || !ParseRoute(text.str(), route)) {
            std::cerr << "autoplay: " << playFile << " holds no route\n";
            return 1;
        }
        // Setting the variable is enough, whatever its value. The trace is a playthrough of its
        // own, ahead of the one that PlayRoute judges.
        if (std::getenv("AUTOPLAY_TRACE") != nullptr) {
            TraceRoute(levels[0], route);
        }
        const RouteResult result = PlayRoute(levels[0], route);
        std::printf("%s: %s after %d ticks, health %d, coins %d/%d%s%s\n", levels[0].c_str(),
                    result.success ? "exit reached" : "failed", result.ticks, result.health, result.coinsTaken,
                    result.coinsInLevel, result.success ? "" : ": ", result.failure.c_str());
        return result.success ? 0 : 1;
    }

    std::vector<LevelReport> reports;
    // Once false it stays false, but the loop still goes through the remaining levels, so one run
    // reports on all of them.
    bool allGood = true;
    for (const std::string& path : levels) {
        LevelReport report;
        report.name = BaseName(path);
        std::vector<std::uint8_t> bytes;
        LevelData level;
        std::string error;
        // When the reading itself fails, LevelFromBytes is not called and error stays empty, so
        // the message ends after "not a level file".
        if (!ReadBinaryFile(path, bytes) || !LevelFromBytes(bytes, level, error)) {
            std::cerr << path << ": not a level file " << error << "\n";
            allGood = false;
            continue;
        }
        // The decoded level serves the figures and the lint only; FindRoute is given the path
        // instead.
        report.figures = CountFigures(level);
        report.problems = LintLevel(level);
        for (const std::string& problem : report.problems) {
            std::printf("%s: lint: %s\n", report.name.c_str(), problem.c_str());
        }
        // A steady clock, so a change of the system time during a long search cannot distort the
        // figure.
        const auto begin = std::chrono::steady_clock::now();
        report.route = FindRoute(path, options);
        report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const RouteResult& r = report.route;
        // Pictures and route files are made only for a route that reaches the exit.
        if (r.success) {
            std::printf("%s: exit reached in %d ticks, health %d, lives %d, coins %d/%d, score %d (%.2f s, %ld ticks simulated)\n",
                        report.name.c_str(), r.ticks, r.health, r.lives, r.coinsTaken, r.coinsInLevel, r.score,
                        report.seconds, r.ticksSimulated);
            for (const auto& [tick, column] : r.hits) {
                std::printf("%s: health lost at tick %d in column %d\n", report.name.c_str(), tick, column);
            }
            std::printf("%s: replay: %s\n", report.name.c_str(), RouteText(r.route).c_str());
            if (!renderDir.empty()) {
                const std::string picture = renderDir + "/" + report.name + ".bmp";
                if (!RenderLevel(path, r.route, picture)) {
                    std::cerr << "autoplay: cannot draw " << picture << "\n";
                    allGood = false;
                }
            }
            if (!replayDir.empty() && !WriteRouteFile(replayDir, path, r)) {
                allGood = false;
            }
        } else {
            std::printf("%s: no route found: %s (%.2f s, %ld ticks simulated)\n", report.name.c_str(),
                        r.failure.c_str(), report.seconds, r.ticksSimulated);
        }
        // A level passes only with a route found and no lint problem. The report is stored either
        // way, so a failed search still has its row, with "none" for the route ticks.
        allGood = allGood && r.success && report.problems.empty();
        reports.push_back(report);
    }
    // Comes after the loop because the totals under the table need all the reports.
    if (table) {
        PrintTable(reports);
    }
    return allGood ? 0 : 1;
}
