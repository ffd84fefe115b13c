// The tick of play in the order the game has always run it, reporting what happened instead of
// sounding it.
#include "play/play_tick.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "play/play_assists.h"

namespace {

// The view keeps the figure's left edge between these distances from the view's left edge...
constexpr float FOLLOW_LEFT = 250.0f;
constexpr float FOLLOW_RIGHT = 350.0f;
// ...and its top between these from the view's top, scrolling by the figure's own speed.
constexpr float FOLLOW_TOP = 150.0f;
constexpr float FOLLOW_BOTTOM = 360.0f;
// A figure a whole screen's height below the map's bottom edge can never come back.
constexpr float FALL_OUT_DEPTH = 480.0f;

// Where an invincible figure that falls out of the map comes back.
float safeX = 0.0f;
float safeY = 0.0f;

bool HurtNear(std::int32_t firstColumn, std::int32_t lastColumn, std::int32_t firstRow, std::int32_t lastRow)
{
    for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
        for (std::int32_t row = firstRow; row <= lastRow; ++row) {
            if (tileMap.GetType(column, row) == TILE_HURT) {
                return true;
            }
        }
    }
    return false;
}

// Standing on solid ground with no hurt cell below or beside the figure: a place to come back to.
void NoteSafeGround()
{
    if (player.airborne || !player.active) {
        return;
    }
    const std::int32_t left = TruncateToInt(player.x) / TILE_SIZE;
    const std::int32_t right = (TruncateToInt(player.x) + TILE_SIZE - 1) / TILE_SIZE;
    const std::int32_t top = TruncateToInt(player.y) / TILE_SIZE;
    const std::int32_t bottom = (TruncateToInt(player.y) + TILE_SIZE - 1) / TILE_SIZE;
    if (!HurtNear(left - 1, right + 1, top, bottom + 1)) {
        safeX = player.x;
        safeY = player.y;
    }
}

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

void RunEnemies(PlayTickResult& result)
{
    for (Enemy& enemy : enemies) {
        if (!enemy.active) {
            continue;
        }
        WakeIfInView(enemy);
        // Contact is tested for sleeping enemies too.
        if (player.CheckContact(enemy) && !player.invincible && player.NoteEnemyContact()) {
            result.enemyHit = true;
        }
        enemy.Update();
    }
}

void CheckCheckpoint(PlayTickResult& result)
{
    if (tileMap.checkpointReached) {
        return;
    }
    float kx = static_cast<float>(TruncateToInt(tileMap.checkpointX));
    float ky = static_cast<float>(TruncateToInt(tileMap.checkpointY));
    float size = static_cast<float>(TILE_SIZE);
    if (Actor::RectsOverlap(player.x, player.y, player.x + player.width, player.y + player.height, kx, ky,
                            kx + size, ky + size)) {
        tileMap.ReachCheckpoint();
        result.checkpointReached = true;
    }
}

void RunItems(PlayTickResult& result)
{
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(MAX_ITEMS); ++slot) {
        Item& item = items[slot];
        if (!item.active) {
            continue;
        }
        if (player.CheckContact(item)) {
            player.Collect(item.kind);
            item.active = false;
            result.takenSlots.set(slot);
            result.itemsTaken += 1;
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
bool EndFallOutOfMap()
{
    const float mapBottom = static_cast<float>(tileMap.height) * static_cast<float>(TILE_SIZE);
    if (player.active && player.y >= mapBottom + FALL_OUT_DEPTH) {
        if (player.invincible) {
            player.x = safeX;
            player.y = safeY;
            player.StopMoving();
            return false;
        }
        player.LoseLife();
        return true;
    }
    return false;
}

}  // namespace

PlayTickResult RunPlayTick(const PlayInput& input)
{
    PlayTickResult result;
    const PlayAssists& assists = TickAssists();
    player.invincible = assists.invincible;
    const std::int32_t healthBefore = player.health;
    const std::int32_t livesBefore = player.lives;
    result.jumped = player.ReadInput(input);
    player.Update();
    RunEnemies(result);
    CheckCheckpoint(result);
    RunItems(result);
    FollowPlayer();
    if (EndFallOutOfMap()) {
        result.lifeLost = LifeLost::FELL_OUT;
    } else if (!player.active) {
        result.lifeLost = LifeLost::HURT;
    }
    if (result.lifeLost != LifeLost::NONE && assists.infiniteLives) {
        player.lives = livesBefore;
    }
    NoteSafeGround();
    result.healthLost = healthBefore > player.health ? healthBefore - player.health : 0;
    result.exitReached = levelExitReached;
    return result;
}

void NoteFigurePlaced()
{
    safeX = player.x;
    safeY = player.y;
}
