// How --make-pack proves a level finishable: a designer's replay beside it, or the route search.
#include "app/pack_proof.h"

#include <filesystem>
#include <system_error>

#include "play/replay_check.h"
#include "play/route/route_search.h"
#include "session/replay_file.h"

namespace {

// Decides whether a level can be finished, trying a recorded run first and a computed route
// second. ProveLevel asks ProofReplayPath for a replay beside the level, and ProveByReplay reads
// it and plays it again; success there ends the work before any search. Otherwise FindRoute runs
// within the given processor time, and the replay's fault travels along in the returned
// LevelProof.
bool IsFile(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// A replay proves the level when it is of this level and comes out the same, at the exit.
LevelProof ProveByReplay(const std::string& replayPath, const std::string& levelPath)
{
    LevelProof proof;
    const std::string shown = std::filesystem::path(replayPath).filename().string();
    Replay replay;
    std::string reason;
    if (!ReadReplayFile(replayPath, replay, reason)) {
        proof.reason = "its replay " + shown + " " + reason;
        return proof;
    }
    const ReplayCheck check = CheckReplay(replay, levelPath);
    // The order matters: a refused replay has no outcome to compare, and one that matches its
    // record but ends short of the exit still proves nothing.
    if (check.refused) {
        proof.reason = "its replay " + shown + " cannot be played: " + check.reason;
    } else if (!check.matches) {
        proof.reason = "its replay " + shown + " comes out otherwise: " + check.differences;
    } else if (check.played.end != ReplayEnd::EXIT_REACHED) {
        proof.reason = "its replay " + shown + " does not reach the exit (" + DescribeOutcome(check.played) + ")";
    } else {
        proof.proven = true;
        proof.ticks = static_cast<std::int32_t>(ReplayPlayTicks(replay.runs));
        // Encoded anew from the parsed replay, not copied from the file on disk.
        proof.replayBytes = EncodeReplay(replay);
    }
    return proof;
}

}  // namespace

std::string ProofReplayPath(const std::string& levelPath)
{
    const std::filesystem::path level(levelPath);
    std::filesystem::path byStem = level;
    // Only the last suffix is swapped, so for meadow.map the file meadow.brxreplay is tried first
    // and wins over meadow.map.brxreplay when both exist.
    byStem.replace_extension(REPLAY_EXTENSION);
    if (IsFile(byStem.string())) {
        return byStem.string();
    }
    const std::string byName = levelPath + REPLAY_EXTENSION;
    return IsFile(byName) ? byName : "";
}

LevelProof ProveLevel(const std::string& levelPath, double searchSeconds)
{
    std::string replayFault;
    const std::string replayPath = ProofReplayPath(levelPath);
    if (!replayPath.empty()) {
        LevelProof proof = ProveByReplay(replayPath, levelPath);
        if (proof.proven) {
            return proof;
        }
        replayFault = proof.reason;
    }
    SearchOptions options;
    options.cpuSeconds = searchSeconds;
    const RouteResult route = FindRoute(levelPath, options);
    LevelProof proof;
    if (route.success) {
        // No replay bytes are set on this branch; only a proof by replay carries them.
        proof.proven = true;
        proof.ticks = route.ticks;
        proof.replayFault = replayFault;
        return proof;
    }
    proof.reason = "the route search finds no way to the exit (" + route.failure + ")";
    // The hint is added only when time ran out, since then the search has not shown that there is
    // no way.
    if (route.outOfTime) {
        proof.reason += "; a replay of someone finishing it, LEVEL.brxreplay beside it, can prove it";
    }
    if (!replayFault.empty()) {
        proof.reason = replayFault + "; " + proof.reason;
    }
    return proof;
}
