// Level play: entering a game, the game's side of a tick of play (its sounds and turning points),
// leaving it.
#include "play/level_play.h"

#include <allegro.h>

#include "actors/item.h"
#include "session/progress.h"
#include "play/controls_card.h"
#include "play/level_list.h"
#include "play/level_start.h"
#include "actors/player.h"
#include "platform/input/play_input.h"
#include "platform/run/mode_request.h"
#include "play/level_pause.h"
#include "play/level_runs.h"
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

void CollectItemSound(std::int32_t kind)
{
    switch (kind) {
    case ITEM_HEALTH:
        PlayGameSound(SFX_HEALTH);
        break;
    case ITEM_EXTRA_LIFE:
        PlayGameSound(SFX_EXTRA_LIFE);
        break;
    case ITEM_COIN:
        PlayGameSound(SFX_COIN);
        break;
    default:
        // A kind only a hand-made level file can hold vanishes silently.
        break;
    }
}

}  // namespace

bool DoGameInit()
{
    ResetPause();
    ForgetLoadedProgress();
    player.PrepareForGame();
    // The first level, or the one chosen in the Levels screen.
    levelIndex = TakeGameStartLevel();
    return StartLevel(levelIndex, NEW_GAME);
}

void PlayTickSounds(const PlayTickResult& result)
{
    if (result.jumped) {
        PlayGameSound(SFX_JUMP);
    }
    if (result.enemyHit) {
        PlayGameSound(SFX_HURT);
    }
    if (result.checkpointReached) {
        PlayGameSound(SFX_CHECKPOINT);
    }
    for (std::size_t slot = 0; result.itemsTaken > 0 && slot < result.takenSlots.size(); ++slot) {
        if (result.takenSlots.test(slot)) {
            CollectItemSound(items[slot].kind);
        }
    }
}

bool DoGameLogic()
{
    // The game has ended inside this burst of ticks; the rest of the burst does nothing.
    if (FrameLoopEnding()) {
        return true;
    }
    const PlayInput input = ReadPlayInput();
    const bool paused = RunPauseTick(input.pause);
    RecordRunTick(input, paused);
    if (paused) {
        return true;
    }
    TickLevelClock();
    TickControlsCard();
    const PlayTickResult result = RunPlayTick(input);
    PlayTickSounds(result);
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
    ResetPause();
    if (interfaceData != nullptr) {
        unload_datafile(interfaceData);
        interfaceData = nullptr;
    }
    hudFont = nullptr;
    gameEffects.stopMusic();
    ForgetChosenLevel();
    StopControlsCard();
    return true;
}
