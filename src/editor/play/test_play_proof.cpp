// The proof a test play leaves: the game's recorder run over a test play from the start.
#include "editor/play/test_play_proof.h"

#include "play/level_runs.h"
#include "play/play_assists.h"
#include "play/replay_check.h"
#include "play/run_recording.h"

namespace {

bool proofKept = false;
Replay proof;

}  // namespace

void BeginTestPlayRecording(const std::string& levelDigest, std::uint32_t seed)
{
    ReplayHeader start;
    // Named for its place when it is written beside the level.
    start.levelSource = ReplayLevelSource::OWN;
    if (!Sha256FromHex(levelDigest, start.levelSha256)) {
        DropRecording();
        return;
    }
    start.seed = seed;
    PutFigureStart(start);
    PutAssists(TickAssists(), start);
    StartRecording(start);
}

void RecordTestPlayTick(const PlayInput& input)
{
    RecordTick(input, false);
}

void EndTestPlayRecording(bool exitReached)
{
    if (!exitReached) {
        DropRecording();
        return;
    }
    Replay finished;
    if (FinishRecording(FigureOutcome(ReplayEnd::EXIT_REACHED, 0), finished)) {
        proof = std::move(finished);
        proofKept = true;
    }
}

bool TestPlayProofFor(const std::string& levelDigest, Replay& found)
{
    if (!proofKept || Sha256Hex(proof.header.levelSha256) != levelDigest) {
        return false;
    }
    found = proof;
    return true;
}

void ForgetTestPlayProof()
{
    proofKept = false;
    proof = Replay{};
}
