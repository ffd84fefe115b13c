// Level play: entering a game, the game's side of a tick of play (its sounds and turning points),
// leaving it.
#include "play/level_play.h"

#include <allegro.h>

#include <string>

#include "actors/item.h"
#include "session/progress.h"
#include "play/controls_card.h"
#include "play/game_resume.h"
#include "play/ghost_run.h"
#include "play/level_list.h"
#include "play/level_start.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/input/play_input.h"
#include "platform/run/mode_request.h"
#include "play/level_pause.h"
#include "play/play_assists.h"
#include "platform/run/frame_clock.h"
#include "session/player_settings.h"
#include "play/level_runs.h"
#include "play/replay_watch.h"
#include "play/level_turns.h"

namespace {

// A new game: the tile pictures and the interface datafile are read for it.
constexpr LevelStart NEW_GAME = [] {
    LevelStart start;
    start.reloadTiles = true;
    start.newGame = true;
    start.fadeInStep = 32;
    return start;
}();

}  // namespace

bool DoGameInit()
{
    ResetPause();
    ForgetLoadedProgress();
    StartAssistedGameCount();
    UseTickAssists(AssistsOf(PlayerSettings()));
    player.PrepareForGame();
    // Taken before the level is cleared: a resumed game keeps the editor's level and actors.
    PlayedGame resumed;
    if (TakeGameResume(resumed)) {
        PlayChosenLevel(resumed.chosenLevel);
        levelIndex = resumed.levelIndex;
        player.score = resumed.score;
        player.lives = resumed.lives;
        player.health = resumed.health;
        // The kept level comes back with the flag as it is: at the checkpoint once it was reached.
        tileMap.checkpointReached = resumed.checkpointReached;
        LevelStart start = NEW_GAME;
        start.atCheckpoint = resumed.checkpointReached;
        return StartLevel(levelIndex, start);
    }
    // The first level, or the one chosen in the Levels screen.
    std::string replayFile;
    levelIndex = TakeGameStartLevel(&replayFile);
    if (!replayFile.empty()) {
        WatchReplayFile(replayFile, GameLevelFile(levelIndex));
    }
    if (!Watching()) {
        return StartLevel(levelIndex, NEW_GAME);
    }
    // A watch fades in on the run's own first frame: its figure, HUD and assists as the run began,
    // not as the game before left them.
    LevelStart start = NEW_GAME;
    start.fadeInStep = 0;
    if (!StartLevel(levelIndex, start) || !StartWatchedRun()) {
        return false;
    }
    if (Watching()) {
        ShowLevelStart(NEW_GAME.fadeInStep);
    }
    return true;
}

bool DoGameLogic()
{
    // The game has ended inside this burst of ticks; the rest of the burst does nothing.
    if (FrameLoopEnding()) {
        return true;
    }
    if (Watching()) {
        UseFullTickRate();
        return RunWatchTick();
    }
    const PlayInput input = ReadPlayInput();
    const bool paused = RunPauseTick(input.pause);
    RecordRunTick(input, paused);
    if (paused) {
        UseFullTickRate();
        return true;
    }
    const PlayAssists assists = AssistsOf(PlayerSettings());
    UseTickAssists(assists);
    NoteTickAssists(assists);
    SetPlaySpeed(assists.gameSpeed);
    UsePlayTickRate();
    TickLevelClock();
    TickControlsCard();
    const PlayTickResult result = RunPlayTick(input);
    PlayTickSounds(result);
    AdvanceGhost(result);
    if (result.lifeLost != LifeLost::NONE) {
        HideGhost();
    }
    if (result.exitReached) {
        LevelExitOutcome outcome = RunLevelExit();
        if (outcome == LevelExitOutcome::LOAD_FAILED) {
            return false;
        }
        if (outcome == LevelExitOutcome::GAME_ENDED) {
            return true;
        }
    }
    if (result.lifeLost != LifeLost::NONE) {
        // A restart whose level cannot be read ends the run as a failed level change does.
        return player.lives < 0 ? RunGameOver() : RunLostLife();
    }
    return true;
}

bool DoGameExit()
{
    EndLevelRun(ReplayEnd::QUIT);
    StopWatching();
    ResetPause();
    UseTickAssists(PlayAssists{});
    UseFullTickRate();
    if (interfaceData != nullptr) {
        unload_datafile(interfaceData);
        interfaceData = nullptr;
    }
    hudFont = nullptr;
    gameEffects.stopMusic();
    ForgetChosenLevel();
    ForgetKeptLevel();
    StopControlsCard();
    ForgetGhost();
    ReleaseGhostPictures();
    return true;
}
