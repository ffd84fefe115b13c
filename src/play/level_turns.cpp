// The turning points of a game: level exit, the ending, game over with the offer to continue, a lost life.
#include "play/level_turns.h"

#include <allegro.h>

#include <string>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "session/progress.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/run/frame_clock.h"
#include "platform/run/log.h"
#include "platform/run/mode_request.h"
#include "platform/display/presenter.h"
#include "platform/run/test_events.h"
#include "play/game_effects.h"
#include "play/game_screens.h"
#include "play/level_frame.h"
#include "play/level_list.h"
#include "play/level_progress.h"
#include "play/level_state.h"
#include "play/level_setup.h"

namespace {

// Let the level-done sound ring before the screen fades.
constexpr unsigned int LEVEL_DONE_PAUSE_MS = 800;
// Let the player see what happened before the level restarts.
constexpr unsigned int LOST_LIFE_PAUSE_MS = 1500;
constexpr int TURN_FADE_OUT_STEP = 14;
constexpr int CONTINUE_FADE_IN_STEP = 32;
constexpr int LOST_LIFE_FADE_IN_STEP = 30;

// Finishing the game is worth this much for every life left, the one in play included.
constexpr std::int32_t ENDING_BONUS_PER_LIFE = 8000;

LevelExitOutcome RunEnding()
{
    gameScreens.ending();
    if (player.lives >= 0) {
        player.score += ENDING_BONUS_PER_LIFE * (player.lives + 1);
    }
    // levelIndex is the level count here: the table shows level 9 for a finished game.
    gameScreens.highScores(player.score, levelIndex + 1);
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

bool LoadLevel(std::int32_t index)
{
    std::string path = GameLevelFile(index);
    if (LoadLevelFile(path.c_str())) {
        EmitEvent("level", index + 1);
        return true;
    }
    // A damaged copy in the player's own folder must not end every game: the shipped level stands in.
    const std::string shipped = ShippedLevelFile(index);
    if (path != shipped) {
        if (NoteUnreadablePlayerLevel(path)) {
            WriteLog("\tThe player's own %s could not be read; the shipped level is played instead\n", path.c_str());
            // On lines of their own: a long path would push the rest out of the box.
            gameEffects.message(("Your level file\n" + path +
                                 "\ncould not be read. The game's own level is played instead.").c_str());
        }
        path = shipped;
        if (LoadLevelFile(path.c_str())) {
            return true;
        }
    }
    WriteLog("*** ERROR : Couldn't load level %d! ***\n", static_cast<int>(index));
    gameEffects.message(("Couldn't load the level file '" + path + "'!").c_str());
    return false;
}

void PlayLevelMusic(std::int32_t level)
{
    gameEffects.playMusic(level);
}

void ShowLevelStart(int fadeStep)
{
    clear_bitmap(backBuffer);
    DoGameGraphics(backBuffer);
    gameEffects.fadeIn(backBuffer, fadeStep);
}

void EndGame()
{
    // The frame loop leaves play (DoGameExit) and returns to the menu at the end of this tick.
    RequestMode(MODE_MENU);
    RequestFrameLoopEnd();
}

LevelExitOutcome RunLevelExit()
{
    if (PlayingShippedLevels()) {
        ProgressLevelFinished(levelIndex, player.score);
    }
    levelIndex += 1;
    if (levelIndex >= GameLevelCount()) {
        return RunEnding();
    }
    PlayGameSound(SFX_LEVEL_DONE);
    gameEffects.rest(LEVEL_DONE_PAUSE_MS);
    gameEffects.fadeOut(TURN_FADE_OUT_STEP);
    gameScreens.levelComplete();
    DropElapsedTicks();
    ResetPools();
    if (!LoadLevel(levelIndex)) {
        return LevelExitOutcome::LOAD_FAILED;
    }
    NoteLevelEntry(levelIndex);
    PlayLevelMusic(levelIndex);
    PlaceAtStart(false);
    tileMap.ForgetCheckpoint();
    levelExitReached = false;
    // Health, lives, score, invulnerability and animation carry over into the new level; a jump
    // into the exit does not carry the figure up through the next level's start.
    player.StopMoving();
    return LevelExitOutcome::NEXT_LEVEL;
}

bool RunGameOver()
{
    ShowFatalFrame();
    PlayGameSound(SFX_HURT);
    gameEffects.fadeOut(TURN_FADE_OUT_STEP);
    gameScreens.highScores(player.score, levelIndex + 1);
    player.health = FULL_HEALTH;
    player.lives = STARTING_LIVES;
    player.SetAnimation(ANIM_STAND);
    player.invulnerableTicks = 0;
    player.hurtSoundPlayed = false;
    tileMap.ForgetCheckpoint();
    ResetPools();
    bool goOn = gameScreens.continuePrompt();
    // The drop takes effect when this tick ends, so it covers the fade-in below as well.
    DropElapsedTicks();
    // The tile pictures stay loaded.
    AllocateEmptyMap();
    if (goOn) {
        // Play goes on one level back; the score stays and may enter the table again.
        if (levelIndex > 0) {
            levelIndex -= 1;
        }
        if (!LoadLevel(levelIndex)) {
            return false;
        }
        RestartLevelClock();
        PlayLevelMusic(levelIndex);
        PlaceAtStart(false);
        player.active = true;
        player.StopMoving();
        tileMap.ForgetCheckpoint();
        ShowLevelStart(CONTINUE_FADE_IN_STEP);
        return true;
    }
    levelIndex = 0;
    if (!LoadLevel(0)) {
        return false;
    }
    player.active = true;
    PlaceAtStart(false);
    tileMap.ForgetCheckpoint();
    EndGame();
    return true;
}

bool RunLostLife()
{
    ShowFatalFrame();
    gameEffects.rest(LOST_LIFE_PAUSE_MS);
    gameEffects.fadeOut(TURN_FADE_OUT_STEP);
    ResetPools();
    levelExitReached = false;
    player.Revive();
    // The level starts afresh from its file: every enemy and item is back, taken ones included.
    AllocateEmptyMap();
    tileMap.LoadTiles(TILES_DATA_PATH);
    if (!LoadLevel(levelIndex)) {
        return false;
    }
    tileMap.editorView = false;
    // The checkpoint flag survives the reload: once reached in this level, play restarts there.
    PlaceAtStart(tileMap.checkpointReached);
    // A best time is one life's run through the level.
    RestartLevelClock(!tileMap.checkpointReached);
    ShowLevelStart(LOST_LIFE_FADE_IN_STEP);
    DropElapsedTicks();
    return true;
}
