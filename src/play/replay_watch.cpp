// The watched replay: its runs read tick by tick, pauses skipped, at the speed the watcher chose.
#include "play/replay_watch.h"

#include <allegro.h>

#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/display/notice.h"
#include "platform/input/input.h"
#include "platform/run/mode_request.h"
#include "platform/run/test_events.h"
#include "play/game_effects.h"
#include "play/tick_sounds.h"
#include "play/play_assists.h"
#include "play/watch_state.h"
#include "play/level_runs.h"
#include "play/level_state.h"
#include "play/level_turns.h"
#include "play/replay_check.h"
#include "play/run_recording.h"
#include "session/progress.h"

namespace {

// Speeds as powers of two: a quarter to eight times.
constexpr int SLOWEST_SPEED_SHIFT = -2;
constexpr int FASTEST_SPEED_SHIFT = 3;

Replay watched;
std::string watchedLevel;
// The cursor into `watched`: the run being read, and how many of its ticks (`runTick`) are already
// used up.
std::size_t runIndex = 0;
std::uint32_t runTick = 0;
// Ticks of the frame loop counted at speeds below 1x, until a tick of the run is due.
int slowTicks = 0;

// The next tick of play of the run, pauses passed over; false when the run has no more.
bool NextCommand(std::uint8_t& command)
{
    // Runs of 2 played, 3 paused and 1 played tick give three commands: the third call steps over
    // the whole pause at once, and the fourth returns false. A run of zero ticks is passed over
    // the same way.
    while (runIndex < watched.runs.size()) {
        const ReplayRun& run = watched.runs[runIndex];
        if (runTick >= run.ticks) {
            ++runIndex;
            runTick = 0;
            continue;
        }
        ++runTick;
        if ((run.command & REPLAY_PAUSED) == 0) {
            command = run.command;
            return true;
        }
    }
    return false;
}

void EndWatch()
{
    StopWatching();
    EndGame();
}

// One tick of the run through the game's tick and turning points; false when the watch ends.
bool RunOneTick(bool& failed)
{
    std::uint8_t command = 0;
    if (!NextCommand(command)) {
        EndWatch();
        return false;
    }
    // Counts ticks of play only, as NextCommand has already dropped the paused ones.
    ++watchState.playTicks;
    TickLevelClock();
    UseTickAssists(AssistsOf(watched.header));
    const PlayTickResult result = RunPlayTick(PlayInputOf(command));
    PlayTickSounds(result);
    // Tested before the lost life, so a tick that brings both ends the watch as a finished level.
    if (result.exitReached) {
        PlayGameSound(SFX_LEVEL_DONE);
        EndWatch();
        return false;
    }
    if (result.lifeLost != LifeLost::NONE) {
        // Zero lives still plays on; the run is over only below zero.
        if (player.lives < 0) {
            ShowLastLifeLost();
            EndWatch();
            return false;
        }
        // A failure here leaves without EndWatch; `failed` carries it out through RunWatchTick,
        // whereas an ordinary end of the watch leaves it false.
        if (!RunLostLife()) {
            failed = true;
            return false;
        }
    }
    return true;
}

}  // namespace

void WatchNextGame(const Replay& replay, const std::string& levelPath)
{
    watched = replay;
    watchedLevel = levelPath;
    // A fresh state, so that pause, speed and tick count of an earlier watch do not carry over.
    watchState = WatchState{};
    watchState.watching = true;
    runIndex = 0;
    runTick = 0;
    slowTicks = 0;
    UseRunSeed(replay.header.seed);
    // Stays off until StopWatching turns it on again.
    SetRunsRecorded(false);
}

const Replay& WatchedReplay()
{
    return watched;
}

void WatchReplayFile(const std::string& replayPath, const std::string& levelPath)
{
    Replay replay;
    std::string reason;
    if (!ReadReplayFile(replayPath, replay, reason)) {
        // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
        // name.
        const std::string name = replayPath.substr(replayPath.find_last_of('/') + 1);
        ShowNotice("'" + name + "' " + reason);
        return;
    }
    WatchNextGame(replay, levelPath);
}

// The level must be loaded by now, since its digest is compared. Both refusals come before
// TakeStartOfRun, so the figure is not set up for a replay that will not be watched; they show in
// `watchState.watching`, not in the return value.
bool StartWatchedRun()
{
    if (watched.header.playRules != PLAY_RULES) {
        ShowNotice("The replay was made with other rules of play and cannot be watched");
        EndWatch();
        return true;
    }
    if (tileMap.LoadedDigest() != Sha256Hex(watched.header.levelSha256)) {
        ShowNotice("The replay was made on " + watched.header.levelName + " as it was before it changed");
        EndWatch();
        return true;
    }
    TakeStartOfRun(watched.header);
    UseTickAssists(AssistsOf(watched.header));
    EmitEvent("watch", "start");
    return true;
}

bool RunWatchTick()
{
    WatchState& state = watchState;
    // The state before this tick's keys, needed below to tell whether anything changed.
    const WatchState before = state;
    if (KeyPressed(KEY_P)) {
        state.paused = !state.paused;
        EmitEvent("watch", state.paused ? "paused" : "playing");
    }
    if (KeyPressed(KEY_RIGHT) && state.speedShift < FASTEST_SPEED_SHIFT) {
        ++state.speedShift;
        // The count starts anew, so a slow speed begins with a full wait.
        slowTicks = 0;
    }
    if (KeyPressed(KEY_LEFT) && state.speedShift > SLOWEST_SPEED_SHIFT) {
        --state.speedShift;
        slowTicks = 0;
    }
    int due = 0;
    if (state.paused) {
        due = KeyPressed(KEY_STOP) ? 1 : 0;
    } else if (state.speedShift >= 0) {
        // Shift 0 plays one tick, shift 3 plays 1 << 3 = 8.
        due = 1 << state.speedShift;
    } else if (++slowTicks >= (1 << -state.speedShift)) {
        // At shift -2 the limit is 1 << 2 = 4: three calls play nothing and the fourth plays one
        // tick.
        slowTicks = 0;
        due = 1;
    }
    // The first tick of a pause is not yet still, because `before.paused` is false then; a step or
    // a change of speed also clears it.
    state.still = state.paused && due == 0 && before.paused && before.speedShift == state.speedShift;
    bool failed = false;
    for (int tick = 0; tick < due && state.watching; ++tick) {
        if (!RunOneTick(failed)) {
            break;
        }
    }
    return !failed;
}

// Can be called again after the end: the event goes out once, while recording is switched on each
// time.
void StopWatching()
{
    if (watchState.watching) {
        EmitEvent("watch", "end");
    }
    watchState.watching = false;
    SetRunsRecorded(true);
}
