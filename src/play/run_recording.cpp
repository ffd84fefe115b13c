// The level's recording: a header filled at the start, runs of commands appended tick by tick.
#include "play/run_recording.h"

#include <chrono>
#include <cstring>

#include "platform/input/play_input.h"

namespace {

// Keeps one recording at a time in file-wide state: a flag and the replay being built.
// StartRecording resets the replay and sets the flag, RecordTick and RecordLifeLost add to the
// replay while the flag is set, and FinishRecording or DropRecording ends it. Seeds come from
// DrawLevelSeed, and the two command converters translate between play input and the stored bits.
bool recording = false;
Replay current;
std::uint32_t seedsDrawn = 0;

}  // namespace

std::uint32_t DrawLevelSeed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    // Raised before use, so two draws within the same microsecond still give different seeds.
    ++seedsDrawn;
    // Knuth's multiplier spreads a counter that moves by one over the whole range.
    return static_cast<std::uint32_t>(micros ^ (micros >> 32)) ^ (seedsDrawn * 2654435761u);
}

std::uint8_t ReplayCommandOf(const PlayInput& input)
{
    return static_cast<std::uint8_t>((input.left ? REPLAY_LEFT : 0) | (input.right ? REPLAY_RIGHT : 0) |
                                     (input.jump ? REPLAY_JUMP : 0) | (input.pause ? REPLAY_PAUSE_PRESSED : 0));
}

PlayInput PlayInputOf(std::uint8_t command)
{
    // REPLAY_PAUSED is not carried over: a caller that needs to know of a paused tick must test
    // the command itself.
    PlayInput input;
    input.left = (command & REPLAY_LEFT) != 0;
    input.right = (command & REPLAY_RIGHT) != 0;
    input.jump = (command & REPLAY_JUMP) != 0;
    input.pause = (command & REPLAY_PAUSE_PRESSED) != 0;
    return input;
}

void StartRecording(const RecordedStart& start, const std::string& gameVersion)
{
    current = Replay{};
    ReplayHeader& header = current.header;
    header.playRules = PLAY_RULES;
    header.gameVersion = gameVersion.substr(0, MAX_REPLAY_VERSION_BYTES);
    std::memcpy(header.levelSha256, start.levelSha256, sizeof(header.levelSha256));
    header.levelSource = start.source;
    header.levelIndex = start.levelIndex;
    header.levelName = start.levelName.substr(0, MAX_REPLAY_NAME_BYTES);
    header.packId = start.packId.substr(0, MAX_REPLAY_PACK_ID_BYTES);
    header.seed = start.seed;
    header.startLives = start.lives;
    header.startHealth = start.health;
    header.startScore = start.score;
    header.startInvulnerableTicks = start.invulnerableTicks;
    header.startFlags = start.flags;
    header.startAnimation = start.animation;
    header.startFrame = start.frame;
    header.startFrameTicks = start.frameTicks;
    header.fromCheckpoint = start.fromCheckpoint;
    header.gameSpeed = start.gameSpeed;
    header.invincible = start.invincible;
    header.infiniteLives = start.infiniteLives;
    current.runs.reserve(256);
    recording = true;
}

bool Recording()
{
    return recording;
}

void RecordTick(const PlayInput& input, bool paused)
{
    // Past the bound the run is still played, but no longer kept.
    if (!recording || current.header.ticks >= MAX_REPLAY_TICKS) {
        // Clearing the flag here also makes FinishRecording return false, so a run longer than the
        // bound yields no replay instead of one cut short.
        recording = false;
        return;
    }
    const std::uint8_t command = ReplayCommandOf(input);
    // A paused tick keeps only the pause press and gains REPLAY_PAUSED, so held directions leave
    // no trace; a played tick loses the pause press.
    AppendReplayTick(current.runs, paused ? static_cast<std::uint8_t>(REPLAY_PAUSED | (command & REPLAY_PAUSE_PRESSED))
                                          : static_cast<std::uint8_t>(command & ~REPLAY_PAUSE_PRESSED));
    // Paused ticks count too; this total becomes the outcome's tick.
    ++current.header.ticks;
}

void RecordLifeLost()
{
    if (recording) {
        ++current.outcome.livesLost;
    }
}

bool FinishRecording(const ReplayOutcome& outcome, Replay& replay)
{
    if (!recording) {
        return false;
    }
    recording = false;
    // The lives counted during the recording replace whatever the caller's outcome holds, so they
    // are put by before it is overwritten.
    const std::uint32_t livesLost = current.outcome.livesLost;
    current.outcome = outcome;
    current.outcome.livesLost = livesLost;
    current.outcome.tick = current.header.ticks;
    replay = std::move(current);
    current = Replay{};
    return true;
}

void DropRecording()
{
    recording = false;
    current = Replay{};
}
