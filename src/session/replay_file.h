// The replay file (.brxreplay): what shaped a run of one level, the command of every tick, and how
// the run ended, so that the run can be watched again and proved to come out the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr char REPLAY_MAGIC[8] = {'B', 'R', 'X', 'R', 'P', 'L', 'Y', '\x1a'};
constexpr std::uint32_t REPLAY_FORMAT_VERSION = 1;
constexpr const char* REPLAY_EXTENSION = ".brxreplay";

// Bounds that no honest replay comes near: an hour and a half of ticks, short names.
constexpr std::uint32_t MAX_REPLAY_TICKS = 30u * 60u * 90u;
constexpr std::size_t MAX_REPLAY_NAME_BYTES = 255;
constexpr std::size_t MAX_REPLAY_VERSION_BYTES = 32;
constexpr std::size_t MAX_REPLAY_PACK_ID_BYTES = 64;
// Each tick a run of its own: a command byte and a count of at most three bytes.
constexpr std::size_t MAX_REPLAY_BYTES = 1024 + std::size_t{MAX_REPLAY_TICKS} * 4;

// The slowest game speed, in percent; speeds go in steps of ten.
constexpr std::uint8_t MIN_REPLAY_GAME_SPEED = 50;

// The command of one tick as the file keeps it: the play command's bits, or a tick of pause.
constexpr std::uint8_t REPLAY_LEFT = 0x01;
constexpr std::uint8_t REPLAY_RIGHT = 0x02;
constexpr std::uint8_t REPLAY_JUMP = 0x04;
constexpr std::uint8_t REPLAY_PAUSE_PRESSED = 0x08;
// A tick the game spent paused: no play ran; watching skips it and the run's time leaves it out.
constexpr std::uint8_t REPLAY_PAUSED = 0x80;
constexpr std::uint8_t REPLAY_COMMAND_BITS = REPLAY_LEFT | REPLAY_RIGHT | REPLAY_JUMP | REPLAY_PAUSE_PRESSED;

// What the figure carries into a level besides its numbers.
constexpr std::uint8_t REPLAY_START_AIRBORNE = 0x01;
constexpr std::uint8_t REPLAY_START_IN_AIR = 0x02;
constexpr std::uint8_t REPLAY_START_FACING_RIGHT = 0x04;
constexpr std::uint8_t REPLAY_START_OVERLAY = 0x08;
constexpr std::uint8_t REPLAY_START_HURT_SOUNDED = 0x10;
constexpr std::uint8_t REPLAY_START_BITS = 0x1f;

enum class ReplayLevelSource : std::uint8_t {
    SHIPPED = 0,
    OWN = 1,
    PACK = 2,
};

enum class ReplayEnd : std::uint8_t {
    EXIT_REACHED = 0,
    LIFE_LOST = 1,
    GAME_OVER = 2,
    QUIT = 3,
};

struct ReplayHeader {
    std::uint32_t formatVersion = REPLAY_FORMAT_VERSION;
    // The tick's rules the run was played by; a run of other rules cannot come out the same.
    std::uint32_t playRules = 0;
    std::string gameVersion;
    std::uint8_t levelSha256[32] = {};
    ReplayLevelSource levelSource = ReplayLevelSource::SHIPPED;
    std::int32_t levelIndex = 0;
    std::string levelName;
    std::string packId;
    std::uint32_t seed = 0;
    std::int32_t startLives = 0;
    std::int32_t startHealth = 0;
    std::int32_t startScore = 0;
    // A hit just before the last level's exit carries its invulnerability into this one.
    std::int32_t startInvulnerableTicks = 0;
    // The rest the figure carries from the level before: REPLAY_START_* bits and its animation.
    std::uint8_t startFlags = 0;
    std::int32_t startAnimation = 0;
    std::int32_t startFrame = 0;
    std::int32_t startFrameTicks = 0;
    bool fromCheckpoint = false;
    // Assists: percent of full speed, and each rule that helps.
    std::uint8_t gameSpeed = 100;
    bool invincible = false;
    bool infiniteLives = false;
    std::uint32_t ticks = 0;
};

// The same command for `ticks` ticks in a row.
struct ReplayRun {
    std::uint8_t command = 0;
    std::uint32_t ticks = 0;
};

struct ReplayOutcome {
    ReplayEnd end = ReplayEnd::QUIT;
    std::uint32_t tick = 0;
    std::int32_t score = 0;
    std::int32_t lives = 0;
    std::int32_t health = 0;
    // Lives lost on the way, checkpoint restarts included.
    std::uint32_t livesLost = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayRun> runs;
    ReplayOutcome outcome;
};

// A run with any assist on.
bool IsAssistedRun(const ReplayHeader& header);

// Adds one tick's command, extending the last run when it is the same.
void AppendReplayTick(std::vector<ReplayRun>& runs, std::uint8_t command);

// The ticks of play, pauses left out: the run's time in ticks.
std::uint32_t ReplayPlayTicks(const std::vector<ReplayRun>& runs);

std::vector<std::uint8_t> EncodeReplay(const Replay& replay);

// Reads a replay from untrusted bytes. False with `reason` ("is damaged at byte 41: ..." or "is not
// a replay: ..."), which follows the file's name in a message.
bool DecodeReplay(const std::uint8_t* data, std::size_t size, Replay& replay, std::string& reason);

// Reads the replay at `path` as untrusted input (regular files only, bounded, never blocking).
// False with `reason` as DecodeReplay gives it, or why the file could not be read.
bool ReadReplayFile(const std::string& path, Replay& replay, std::string& reason);

// The digest as 64 hex digits, and back; false for anything else.
std::string Sha256Hex(const std::uint8_t (&digest)[32]);
bool Sha256FromHex(const std::string& hex, std::uint8_t (&digest)[32]);

const char* ReplayEndName(ReplayEnd end);
