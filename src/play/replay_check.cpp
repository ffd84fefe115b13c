// Replays played headless through the game's own tick and level start.
#include "play/replay_check.h"

#include <cstdio>
#include <cstdlib>

#include "actors/level_actors.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "play/level_setup.h"
#include "play/play_assists.h"
#include "play/play_tick.h"
#include "play/run_recording.h"

namespace {

// Adds nothing when both texts agree, so an empty list means a full match. A score of 120 against
// 100, then lives of 2 against 3, gives "score 120 (recorded 100), lives 2 (recorded 3)".
void Differ(std::string& differences, const char* what, const std::string& played, const std::string& recorded)
{
    if (played == recorded) {
        return;
    }
    differences += (differences.empty() ? "" : ", ") + std::string(what) + " " + played + " (recorded " + recorded + ")";
}

std::string Number(double value)
{
    // Nine significant digits tell any two different float values apart, so comparing positions as
    // text hides no small drift.
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

}  // namespace

// Sets everything carried into the run except the position, which comes from the level's start or
// checkpoint. It must follow StartLevelFile, which sets up a new game's figure.
void TakeStartOfRun(const ReplayHeader& header)
{
    player.lives = header.startLives;
    player.health = header.startHealth;
    player.score = header.startScore;
    player.invulnerableTicks = header.startInvulnerableTicks;
    player.airborne = (header.startFlags & REPLAY_START_AIRBORNE) != 0;
    player.inAir = (header.startFlags & REPLAY_START_IN_AIR) != 0;
    player.facingRight = (header.startFlags & REPLAY_START_FACING_RIGHT) != 0;
    player.showOverlay = (header.startFlags & REPLAY_START_OVERLAY) != 0;
    player.hurtSoundPlayed = (header.startFlags & REPLAY_START_HURT_SOUNDED) != 0;
    player.SetAnimation(header.startAnimation);
    // Written after SetAnimation, so the recorded frame and its ticks are what stands, whatever
    // that call does to them.
    player.frame = header.startFrame;
    player.frameTicks = header.startFrameTicks;
}

// Expects the level started by StartReplayLevel and the run's assists already in force. It changes
// the live player and map, and the outcome is read from them where play stops.
ReplayOutcome PlayReplayTicks(const Replay& replay, const std::string& levelPath)
{
    std::uint32_t tick = 0;
    std::uint32_t livesLost = 0;
    const auto ended = [&](ReplayEnd end) {
        ReplayOutcome outcome = FigureOutcome(end, tick);
        outcome.livesLost = livesLost;
        return outcome;
    };
    for (const ReplayRun& run : replay.runs) {
        for (std::uint32_t count = 0; count < run.ticks; ++count) {
            // Counted before the pause test, so paused ticks advance the number though no rules
            // run in them. Runs of 3 and 2 ticks are numbered 1 to 5, whatever their commands.
            ++tick;
            if ((run.command & REPLAY_PAUSED) != 0) {
                continue;
            }
            const PlayTickResult result = RunPlayTick(PlayInputOf(run.command));
            // The exit is tested first: a tick that both reaches it and loses a life ends the run
            // as finished, and that life is not counted.
            if (result.exitReached) {
                return ended(ReplayEnd::EXIT_REACHED);
            }
            if (result.lifeLost == LifeLost::NONE) {
                continue;
            }
            ++livesLost;
            // With 0 lives left the figure still plays on; only a count below zero ends the game.
            // Under infinite lives RunPlayTick restores the count, so a loss adds to livesLost
            // without bringing this nearer.
            if (player.lives < 0) {
                return ended(ReplayEnd::GAME_OVER);
            }
            // As the game restarts the level: everything back, the figure at the checkpoint.
            player.Revive();
            // The old pools and grid go before the file is read again, and the figure is placed
            // last, on the new map. The random sequence is not seeded again here but runs on from
            // the start of the replay.
            ClearLevel();
            LoadLevelFile(levelPath.c_str());
            PlaceForLevelStart(true);
        }
    }
    // The recorded input ran out with neither exit nor game over. A replay without runs ends here
    // too, at tick 0.
    return ended(ReplayEnd::QUIT);
}

// Leaves livesLost for the caller to fill in, since the player keeps no such count.
ReplayOutcome FigureOutcome(ReplayEnd end, std::uint32_t tick)
{
    ReplayOutcome outcome;
    outcome.end = end;
    outcome.tick = tick;
    outcome.score = player.score;
    outcome.lives = player.lives;
    outcome.health = player.health;
    outcome.x = player.x;
    outcome.y = player.y;
    return outcome;
}

bool StartReplayLevel(const Replay& replay, const std::string& levelPath, std::string& reason)
{
    const ReplayHeader& header = replay.header;
    // Tested before anything is touched: a refusal here leaves the map, the figure and the random
    // sequence as they were.
    if (header.playRules != PLAY_RULES) {
        reason = "made with play rules " + std::to_string(header.playRules) + ", this game plays by " +
                 std::to_string(PLAY_RULES);
        return false;
    }
    // Seeded before the level is read, because spawning draws on rand; seeding afterwards would
    // give other starting frames and another sequence from there on.
    std::srand(header.seed);
    if (!StartLevelFile(levelPath.c_str())) {
        reason = "its level " + levelPath + " cannot be read";
        return false;
    }
    // The digest is that of the level just loaded, so when this refuses, the map already holds the
    // changed level.
    if (tileMap.LoadedDigest() != Sha256Hex(header.levelSha256)) {
        reason = "made on " + header.levelName + " as it was before it changed";
        return false;
    }
    TakeStartOfRun(header);
    if (header.fromCheckpoint) {
        // The checkpoint must be marked first: PlaceForLevelStart uses it only when reached, and
        // would otherwise put the figure at the level's start.
        tileMap.ReachCheckpoint();
        PlaceForLevelStart(true);
    }
    return true;
}

ReplayCheck CheckReplay(const Replay& replay, const std::string& levelPath)
{
    ReplayCheck check;
    if (!StartReplayLevel(replay, levelPath, check.reason)) {
        check.refused = true;
        return check;
    }
    // The run's assists change its tick's rules; its speed changed only the clock.
    const PlayAssists assistsBefore = TickAssists();
    // The assists before were copied by value above; a reference would show the replay's own
    // assists after this call, and nothing could be put back.
    UseTickAssists(AssistsOf(replay.header));
    check.played = PlayReplayTicks(replay, levelPath);
    UseTickAssists(assistsBefore);
    const ReplayOutcome& recorded = replay.outcome;
    std::string& differences = check.differences;
    Differ(differences, "outcome", ReplayEndName(check.played.end), ReplayEndName(recorded.end));
    Differ(differences, "tick", std::to_string(check.played.tick), std::to_string(recorded.tick));
    Differ(differences, "score", std::to_string(check.played.score), std::to_string(recorded.score));
    Differ(differences, "lives", std::to_string(check.played.lives), std::to_string(recorded.lives));
    Differ(differences, "health", std::to_string(check.played.health), std::to_string(recorded.health));
    Differ(differences, "lives lost", std::to_string(check.played.livesLost), std::to_string(recorded.livesLost));
    Differ(differences, "position", Number(check.played.x) + "," + Number(check.played.y),
           Number(recorded.x) + "," + Number(recorded.y));
    check.matches = differences.empty();
    return check;
}

std::string DescribeOutcome(const ReplayOutcome& outcome)
{
    return std::string(ReplayEndName(outcome.end)) + " at tick " + std::to_string(outcome.tick) + ", score " +
           std::to_string(outcome.score) + ", lives " + std::to_string(outcome.lives) + ", health " +
           std::to_string(outcome.health) + ", at " + Number(outcome.x) + "," + Number(outcome.y);
}
