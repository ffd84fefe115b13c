// Level play: entering a game, one logic tick of play, drawing a frame of it, leaving it.
#include "play/level_play.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "session/progress.h"
#include "play/controls_card.h"
#include "play/level_list.h"
#include "play/level_progress.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/input/play_input.h"
#include "platform/run/log.h"
#include "platform/run/mode_request.h"
#include "play/level_pause.h"
#include "play/level_turns.h"

namespace {

constexpr int GAME_START_FADE_STEP = 32;
// The view keeps the figure's left edge between these distances from the view's left edge...
constexpr float FOLLOW_LEFT = 250.0f;
constexpr float FOLLOW_RIGHT = 350.0f;
// ...and its top between these from the view's top, scrolling by the figure's own speed.
constexpr float FOLLOW_TOP = 150.0f;
constexpr float FOLLOW_BOTTOM = 360.0f;
// A figure a whole screen's height below the map's bottom edge can never come back.
constexpr float FALL_OUT_DEPTH = 480.0f;

// An enemy wakes the first time any part of its bare box is inside the view, and never sleeps again.
void WakeIfInView(Enemy& enemy)
{
    if (enemy.awake) {
        return;
    }
    float cx = static_cast<float>(tileMap.camera.x);
    float cy = static_cast<float>(tileMap.camera.y);
    if (Actor::RectsOverlap(enemy.x, enemy.y, enemy.x + enemy.width, enemy.y + enemy.height, cx, cy,
                            cx + static_cast<float>(SCREEN_W), cy + static_cast<float>(SCREEN_H))) {
        enemy.awake = true;
    }
}

void RunEnemies()
{
    for (Enemy& enemy : enemies) {
        if (!enemy.active) {
            continue;
        }
        WakeIfInView(enemy);
        // Contact is tested for sleeping enemies too.
        if (player.CheckContact(enemy)) {
            if (!player.hurtSoundPlayed) {
                PlayGameSound(SFX_HURT);
            }
            player.hurtSoundPlayed = true;
        }
        enemy.Update();
    }
}

void CheckCheckpoint()
{
    if (tileMap.checkpointReached) {
        return;
    }
    float kx = static_cast<float>(TruncateToInt(tileMap.checkpointX));
    float ky = static_cast<float>(TruncateToInt(tileMap.checkpointY));
    float size = static_cast<float>(TILE_SIZE);
    if (Actor::RectsOverlap(player.x, player.y, player.x + player.width, player.y + player.height, kx, ky,
                            kx + size, ky + size)) {
        tileMap.checkpointReached = true;
        PlayGameSound(SFX_CHECKPOINT);
    }
}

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

void RunItems()
{
    for (Item& item : items) {
        if (!item.active) {
            continue;
        }
        if (player.CheckContact(item)) {
            player.Collect(item.kind);
            item.active = false;
            CollectItemSound(item.kind);
        }
        item.Update();
    }
}

void FollowPlayer()
{
    float dx = player.x - static_cast<float>(tileMap.camera.x);
    if (dx > FOLLOW_RIGHT) {
        tileMap.Scroll(SCROLL_RIGHT, TruncateToInt(player.acceleration));
    } else if (dx < FOLLOW_LEFT) {
        tileMap.Scroll(SCROLL_LEFT, TruncateToInt(player.acceleration));
    }
    float dy = player.y - static_cast<float>(tileMap.camera.y);
    if (dy > FOLLOW_BOTTOM) {
        tileMap.Scroll(SCROLL_DOWN, TruncateToInt(player.velocityY));
    } else if (dy < FOLLOW_TOP) {
        tileMap.Scroll(SCROLL_UP, TruncateToInt(-player.velocityY));
    }
}

// A fall out of the level costs a life as running out of health does; otherwise a pit in a
// home-made level would be a trap without end.
void EndFallOutOfMap()
{
    const float mapBottom = static_cast<float>(tileMap.height) * static_cast<float>(TILE_SIZE);
    if (player.active && player.y >= mapBottom + FALL_OUT_DEPTH) {
        player.LoseLife();
    }
}

}  // namespace

bool DoGameInit()
{
    ResetPause();
    ForgetLoadedProgress();
    levelExitReached = false;
    player.PrepareForGame();
    ResetPools();
    // The first level, or the one chosen in the Levels screen.
    levelIndex = TakeGameStartLevel();
    AllocateEmptyMap();
    tileMap.LoadTiles(TILES_DATA_PATH);
    // Without its first level a game would be a figure falling through an empty map.
    if (!LoadLevel(levelIndex)) {
        return false;
    }
    NoteLevelEntry(levelIndex);
    PlayLevelMusic(levelIndex);
    PlaceAtStart(false);
    tileMap.editorView = false;
    tileMap.checkpointReached = false;
    if (!LoadInterfaceData()) {
        WriteLog("*** ERROR : Couldn't load 'data/interface.dat'! ***\n");
        return false;
    }
    StartControlsCard();
    ShowLevelStart(GAME_START_FADE_STEP);
    return true;
}

void RunPlayTick(const PlayInput& input)
{
    if (player.ReadInput(input)) {
        PlayGameSound(SFX_JUMP);
    }
    player.Update();
    RunEnemies();
    CheckCheckpoint();
    RunItems();
    FollowPlayer();
    EndFallOutOfMap();
}

bool DoGameLogic()
{
    // The game has ended inside this burst of ticks; the rest of the burst does nothing.
    if (FrameLoopEnding()) {
        return true;
    }
    const PlayInput input = ReadPlayInput();
    if (RunPauseTick(input.pause)) {
        return true;
    }
    TickLevelClock();
    TickControlsCard();
    RunPlayTick(input);
    if (levelExitReached) {
        LevelExitOutcome outcome = RunLevelExit();
        if (outcome == LevelExitOutcome::LOAD_FAILED) {
            return false;
        }
        if (outcome == LevelExitOutcome::GAME_ENDED) {
            return true;
        }
    }
    // A restart whose level cannot be read ends the run as a failed level change does.
    if (player.lives < 0) {
        return RunGameOver();
    }
    if (!player.active) {
        return RunLostLife();
    }
    return true;
}

bool DoGameExit()
{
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
