// The turning points of a game: level exit, the ending, game over with the offer to continue, a lost life.
#include "play/level_turns.h"

#include <allegro.h>

#include <algorithm>

#include "session/pack_progress.h"
#include "session/progress.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/run/frame_clock.h"
#include "platform/run/mode_request.h"
#include "platform/display/presenter.h"
#include "play/game_effects.h"
#include "play/game_resume.h"
#include "play/game_screens.h"
#include "play/ghost_run.h"
#include "play/level_frame.h"
#include "play/level_list.h"
#include "play/level_runs.h"
#include "play/play_assists.h"
#include "play/level_start.h"
#include "play/level_state.h"

namespace {

// Let the level-done sound ring before the screen fades.
constexpr unsigned int LEVEL_DONE_PAUSE_MS = 800;
constexpr unsigned int SPLIT_SHOWN_MS = SPLIT_SHOWN_SECONDS * 1000;
// Let the player see what happened before the level restarts.
constexpr unsigned int LOST_LIFE_PAUSE_MS = 1500;
constexpr int TURN_FADE_OUT_STEP = 14;

// The next level after an exit: its tune, and no fade (the frame loop draws its first frame).
constexpr LevelStart NEXT_LEVEL = LevelStart{};
// A continued game, one level back: the tile pictures stay loaded.
constexpr LevelStart CONTINUED_GAME = [] {
    LevelStart start;
    start.fadeInStep = 32;
    return start;
}();
// A game given up at the continue prompt ends on its first level, silent and unseen.
constexpr LevelStart GIVEN_UP_GAME = [] {
    LevelStart start;
    start.startMusic = false;
    start.beginsRun = false;
    return start;
}();
// A lost life: the level afresh from its file, at the checkpoint once reached, the tune going on.
constexpr LevelStart LOST_LIFE = [] {
    LevelStart start;
    start.atCheckpoint = true;
    start.reloadTiles = true;
    start.startMusic = false;
    start.fadeInStep = 30;
    start.beginsRun = false;
    return start;
}();

// The table at a game's end; an assisted game's score never enters it.
void ShowGameScores(std::int32_t score, std::int32_t level)
{
    // A game resumed on an edited level enters nothing, not even the table's screen.
    if (GameRecordsNothing()) {
        return;
    }
    if (!GameAssisted()) {
        gameScreens.highScores(score, level);
    } else if (gameScreens.assistedScores != nullptr) {
        gameScreens.assistedScores(score, level);
    }
}

// Finishing the game is worth this much for every life left, the one in play included.
constexpr std::int32_t ENDING_BONUS_PER_LIFE = 8000;

LevelExitOutcome RunEnding()
{
    gameScreens.ending();
    if (player.lives >= 0) {
        player.score += ENDING_BONUS_PER_LIFE * (player.lives + 1);
    }
    // levelIndex is the level count here: the table shows level 9 for a finished game.
    ShowGameScores(player.score, levelIndex + 1);
    tileMap.ForgetCheckpoint();
    levelIndex = 0;
    EndGame();
    DropElapsedTicks();
    return LevelExitOutcome::GAME_ENDED;
}

// The frame of the hit that cost the life, with the heart already gone, stays up through the pause
// or the fade that follows; the figure is out of play since the hit but is shown where it was struck.
void ShowFatalFrame()
{
    player.active = true;
    clear_bitmap(backBuffer);
    DoGameGraphics(backBuffer);
    player.active = false;
    gameEffects.showFrame(backBuffer);
}

}  // namespace

void EndGame()
{
    // The frame loop leaves play (DoGameExit) and returns to the menu at the end of this tick.
    RequestMode(MODE_MENU);
    RequestFrameLoopEnd();
}

LevelExitOutcome RunLevelExit()
{
    EndLevelRun(ReplayEnd::EXIT_REACHED);
    // A game resumed on an edited level records nothing.
    const bool recorded = !GameRecordsNothing();
    if (recorded && PlayingShippedLevels()) {
        ProgressLevelFinished(levelIndex, player.score, GameAssisted());
    } else if (recorded && !PlayingPackId().empty()) {
        PackProgressLevelFinished(PlayingPackId(), tileMap.LoadedDigest(), player.score, GameAssisted());
    }
    levelIndex += 1;
    // The exit's split stands its full time, on the game's last level too: no frame of play is
    // drawn after this tick, so its frame is shown here and held, the pause counting towards it.
    const bool split = SplitShowing();
    if (split) {
        clear_bitmap(backBuffer);
        DoGameGraphics(backBuffer);
        gameEffects.showFrame(backBuffer);
    }
    if (levelIndex >= GameLevelCount()) {
        if (split) {
            gameEffects.rest(SPLIT_SHOWN_MS);
        }
        return RunEnding();
    }
    PlayGameSound(SFX_LEVEL_DONE);
    gameEffects.rest(split ? std::max(LEVEL_DONE_PAUSE_MS, SPLIT_SHOWN_MS) : LEVEL_DONE_PAUSE_MS);
    gameEffects.fadeOut(TURN_FADE_OUT_STEP);
    gameScreens.levelComplete();
    DropElapsedTicks();
    if (!StartLevel(levelIndex, NEXT_LEVEL)) {
        return LevelExitOutcome::LOAD_FAILED;
    }
    // Health, lives, score, invulnerability and animation carry over into the new level; a jump
    // into the exit does not carry the figure up through the next level's start.
    player.StopMoving();
    return LevelExitOutcome::NEXT_LEVEL;
}

void ShowLastLifeLost()
{
    ShowFatalFrame();
    PlayGameSound(SFX_HURT);
    gameEffects.fadeOut(TURN_FADE_OUT_STEP);
}

bool RunGameOver()
{
    NoteRunLifeLost();
    EndLevelRun(ReplayEnd::GAME_OVER);
    ShowLastLifeLost();
    ShowGameScores(player.score, levelIndex + 1);
    player.PrepareForContinue();
    bool goOn = gameScreens.continuePrompt();
    // The drop takes effect when this tick ends, so it covers the fade-in of the start as well.
    DropElapsedTicks();
    if (goOn) {
        // Play goes on one level back; the score stays and may enter the table again.
        if (levelIndex > 0) {
            levelIndex -= 1;
        }
        if (!StartLevel(levelIndex, CONTINUED_GAME)) {
            return false;
        }
        player.StopMoving();
        return true;
    }
    levelIndex = 0;
    if (!StartLevel(levelIndex, GIVEN_UP_GAME)) {
        return false;
    }
    EndGame();
    return true;
}

bool RunLostLife()
{
    NoteRunLifeLost();
    ShowFatalFrame();
    gameEffects.rest(LOST_LIFE_PAUSE_MS);
    gameEffects.fadeOut(TURN_FADE_OUT_STEP);
    player.Revive();
    // Every enemy and item is back, taken ones included.
    if (!StartLevel(levelIndex, LOST_LIFE)) {
        return false;
    }
    DropElapsedTicks();
    return true;
}
