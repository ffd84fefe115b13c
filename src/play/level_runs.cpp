// Level runs: the seed, the recording's start from the game's state, and the kept result.
#include "play/level_runs.h"

#include <cstdlib>
#include <string>

#include "actors/player.h"
#include "map/tile_map.h"
#include "session/player_settings.h"
#include "play/level_list.h"
#include "play/replay_check.h"
#include "play/play_assists.h"
#include "play/run_recording.h"

// Carries one level run from seed to kept replay. SeedLevelRun fixes the random sequence,
// BeginLevelRun writes the starting state into a header and opens the recording, RecordRunTick
// feeds it, and EndLevelRun closes it and hands it to this keeper. The seed is held between the
// first two calls, so SeedLevelRun has to come before BeginLevelRun.
void (*replayKeeper)(const Replay& replay) = nullptr;

namespace {

bool runsRecorded = true;
// A flag of its own lets any seed be given, 0 included.
bool seedGiven = false;
std::uint32_t givenSeed = 0;
std::uint32_t runSeed = 0;

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SeedLevelRun()
{
    runSeed = seedGiven ? givenSeed : DrawLevelSeed();
    // A given seed serves one run; the next draws its own unless UseRunSeed is called again.
    seedGiven = false;
    std::srand(runSeed);
}

void BeginLevelRun(std::int32_t index)
{
    // Done before the check below, so an earlier run's recording never goes on into this level,
    // even when this one is not recorded.
    DropRecording();
    if (!runsRecorded) {
        return;
    }
    ReplayHeader start;
    const std::string path = GameLevelFile(index);
    if (PlayingShippedLevels()) {
        start.levelSource = ReplayLevelSource::SHIPPED;
        // The header counts levels from 1: index 0 is stored as 1. A level of the player's own
        // gets no number and is known by its name and digest.
        start.levelIndex = index + 1;
    } else if (!PlayingPackId().empty()) {
        start.levelSource = ReplayLevelSource::PACK;
        start.packId = PlayingPackId().substr(0, MAX_REPLAY_PACK_ID_BYTES);
        start.levelIndex = index + 1;
    } else {
        start.levelSource = ReplayLevelSource::OWN;
    }
    start.levelName = FileName(path).substr(0, MAX_REPLAY_NAME_BYTES);
    Sha256FromHex(tileMap.LoadedDigest(), start.levelSha256);
    start.seed = runSeed;
    PutFigureStart(start);
    PutAssists(AssistsOf(PlayerSettings()), start);
    StartRecording(start);
}

void PutFigureStart(ReplayHeader& header)
{
    header.startLives = player.lives;
    header.startHealth = player.health;
    header.startScore = player.score;
    header.startInvulnerableTicks = player.invulnerableTicks;
    // Each flag that holds adds its own bit, so the five states share one byte and can be read
    // back separately.
    header.startFlags = static_cast<std::uint8_t>((player.airborne ? REPLAY_START_AIRBORNE : 0) |
                                                  (player.inAir ? REPLAY_START_IN_AIR : 0) |
                                                  (player.facingRight ? REPLAY_START_FACING_RIGHT : 0) |
                                                  (player.showOverlay ? REPLAY_START_OVERLAY : 0) |
                                                  (player.hurtSoundPlayed ? REPLAY_START_HURT_SOUNDED : 0));
    header.startAnimation = player.animation;
    header.startFrame = player.frame;
    header.startFrameTicks = player.frameTicks;
}

void RecordRunTick(const PlayInput& input, bool paused)
{
    RecordTick(input, paused);
}

void NoteRunLifeLost()
{
    RecordLifeLost();
}

void EndLevelRun(ReplayEnd end)
{
    const ReplayOutcome outcome = FigureOutcome(end, 0);
    Replay replay;
    // A run left before its first tick (a game given up, the editor opened at once) shows nothing.
    if (FinishRecording(outcome, replay) && replay.header.ticks > 0 && replayKeeper != nullptr) {
        replayKeeper(replay);
    }
}

void SetRunsRecorded(bool recorded)
{
    runsRecorded = recorded;
    // Switching off discards the run under way; switching on records nothing until the next
    // BeginLevelRun.
    if (!recorded) {
        DropRecording();
    }
}

bool RunsRecorded()
{
    return runsRecorded;
}

void UseRunSeed(std::uint32_t seed)
{
    seedGiven = true;
    givenSeed = seed;
}
