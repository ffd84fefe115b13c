// route_replays ROUTES OUT LEVEL.map...: each level's fast route (ROUTES/levelNNN.route) and
// person's route (levelNNN.person, every decision at its own moment) played through the game's tick
// from the level's start, written to OUT as levelNNN-fast.brxreplay and levelNNN-person.brxreplay,
// and their outcomes listed in OUT/outcomes.txt for a review of what changed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "actors/player.h"
#include "level_runner.h"
#include "map/tile_map.h"
#include "output_file.h"
#include "person_command.h"
#include "person_model.h"
#include "person_route.h"
#include "play/level_setup.h"
#include "play/replay_check.h"
#include "play/run_recording.h"
#include "session/replay_file.h"

namespace {

// The seed of every stored run: they are compared by outcome, not by their coins' frames.
constexpr std::uint32_t STORED_SEED = 24;

// The replay of `tape` on the level at `path`, as a new game's first level, with its outcome.
bool ReplayOfTape(const std::string& path, const std::vector<std::uint8_t>& tape, Replay& replay, std::string& error)
{
    const std::string name = BaseName(path);
    replay = Replay{};
    ReplayHeader& header = replay.header;
    header.playRules = PLAY_RULES;
    header.gameVersion = "routes";
    header.levelSource = ReplayLevelSource::SHIPPED;
    // Skips the five letters of "level" and reads the digits up to the dot: "level007.map" gives
    // 7. The file name must therefore have at least five characters before its number.
    header.levelIndex = std::atoi(name.c_str() + 5);
    header.levelName = name;
    header.seed = STORED_SEED;
    // This first start only serves to fill the header: the digest and the player's starting state
    // below are read from the globals it sets, so it has to precede them.
    if (!StartLevelFile(path.c_str())) {
        error = "cannot read " + path;
        return false;
    }
    Sha256FromHex(tileMap.LoadedDigest(), header.levelSha256);
    header.startLives = player.lives;
    header.startHealth = player.health;
    header.startScore = player.score;
    header.startFlags = player.facingRight ? REPLAY_START_FACING_RIGHT : 0;
    header.startAnimation = player.animation;
    header.startFrame = player.frame;
    header.startFrameTicks = player.frameTicks;
    // Each byte of the tape holds the keys of one tick, so the tape's length is also the run's
    // length in ticks.
    for (std::uint8_t keys : tape) {
        AppendReplayTick(replay.runs, ReplayCommandOf(InputOf(keys)));
    }
    header.ticks = static_cast<std::uint32_t>(tape.size());
    // The level is started a second time, now from the finished replay, so that the outcome comes
    // from playing what will be stored and not from the state left by the first start.
    if (!StartReplayLevel(replay, path, error)) {
        return false;
    }
    replay.outcome = PlayReplayTicks(replay, path);
    // The run must last exactly as long as its tape. If a 500-tick tape ends its run at tick 420,
    // the rest of the inputs would never be played, and the route is reported as failed.
    if (replay.outcome.tick != header.ticks) {
        error = "the route ends its run at tick " + std::to_string(replay.outcome.tick) + " of " +
                std::to_string(header.ticks);
        return false;
    }
    return true;
}

bool WriteReplay(const std::string& path, const Replay& replay)
{
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    return WriteOutputFile("route_replays", path, bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: route_replays ROUTES OUT LEVEL.map...\n");
        return 2;
    }
    // Done once, before any level is loaded or played.
    StartHeadlessPlay();
    const std::string routes = argv[1];
    const std::string out = argv[2];
    std::ostringstream outcomes;
    outcomes << "# The stored runs' outcomes, written by tools/route_replays/route_replays; a change here is a\n"
                "# change of play to review.\n";
    // Remembers a failure while the loop goes on, so one bad level does not keep the others from
    // being written but still makes the exit code 1.
    bool good = true;
    for (int index = 3; index < argc; ++index) {
        const std::string path = argv[index];
        const std::string name = BaseName(path);
        // "level007.map" becomes "level007", the stem shared by the two route files and the two
        // replays.
        const std::string stem = name.substr(0, name.rfind(".map"));
        std::string text;
        std::string error;
        std::vector<std::uint8_t> fast;
        PersonRoute route;
        PersonModel model;
        // Both files are read into the same text, so each must be parsed before the next read. The
        // chain stops at the first failure; error stays empty when it was the fast route, since
        // neither of its calls is given it.
        if (!ReadText(routes + "/" + stem + ".route", text) || !ParseRoute(text, fast) ||
            !ReadText(routes + "/" + stem + ".person", text) || !ParsePersonRoute(text, route, error) ||
            !model.Load(path, error)) {
            std::fprintf(stderr, "route_replays: %s: cannot read its routes %s\n", name.c_str(), error.c_str());
            good = false;
            continue;
        }
        // The model turns the person's decisions into one key byte per tick, the same form as the
        // fast route, so both can go through ReplayOfTape.
        const PersonRun person = model.Play(route, {});
        // The array holds pointers to fast and person.inputs, so both have to outlive the loop
        // below.
        const std::pair<const char*, const std::vector<std::uint8_t>*> runs[] = {{"fast", &fast},
                                                                                 {"person", &person.inputs}};
        for (const auto& [kind, tape] : runs) {
            Replay replay;
            const std::string file = stem + "-" + kind + REPLAY_EXTENSION;
            if (!ReplayOfTape(path, *tape, replay, error) || !WriteReplay(out + "/" + file, replay)) {
                std::fprintf(stderr, "route_replays: %s: %s\n", file.c_str(), error.c_str());
                good = false;
                continue;
            }
            // Reached only after the replay was written, so the list names no run whose file
            // failed.
            outcomes << file << ": " << DescribeOutcome(replay.outcome) << "\n";
        }
    }
    // The write stands before good so that the outcomes are saved even after a failed level; the
    // exit code is 0 only when both hold.
    return WriteOutputFile("route_replays", out + "/outcomes.txt", outcomes.str()) && good ? 0 : 1;
}
