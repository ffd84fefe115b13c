// The recording of the level being played: its identity and start, then every tick's command as
// the tick runs it, kept in memory until the level ends.
#pragma once

#include <cstdint>
#include <string>

#include "session/replay_file.h"

struct PlayInput;

// Raised whenever a change to the tick would make an old replay come out differently.
constexpr std::uint32_t PLAY_RULES = 1;

struct RecordedStart {
    ReplayLevelSource source = ReplayLevelSource::SHIPPED;
    std::int32_t levelIndex = 0;
    std::string levelName;
    std::string packId;
    std::uint8_t levelSha256[32] = {};
    std::uint32_t seed = 0;
    std::int32_t lives = 0;
    std::int32_t health = 0;
    std::int32_t score = 0;
    std::int32_t invulnerableTicks = 0;
    std::uint8_t flags = 0;
    std::int32_t animation = 0;
    std::int32_t frame = 0;
    std::int32_t frameTicks = 0;
    bool fromCheckpoint = false;
    // Assists in force: percent of full speed, and each rule that helps.
    std::uint8_t gameSpeed = 100;
    bool invincible = false;
    bool infiniteLives = false;
};

// A fresh seed for a level start (the clock and a counter), never the same twice in a run.
std::uint32_t DrawLevelSeed();

// The command as the replay keeps it, and back.
std::uint8_t ReplayCommandOf(const PlayInput& input);
PlayInput PlayInputOf(std::uint8_t command);

// Starts a new recording (any earlier one unfinished is dropped).
void StartRecording(const RecordedStart& start, const std::string& gameVersion);
bool Recording();
// One tick, as the tick took it: paused ticks ran no play.
void RecordTick(const PlayInput& input, bool paused);
// Notes a life lost on the way; the replay goes on through the restart.
void RecordLifeLost();
// Ends the recording with how the level ended; false when none was running.
bool FinishRecording(const ReplayOutcome& outcome, Replay& replay);
void DropRecording();
