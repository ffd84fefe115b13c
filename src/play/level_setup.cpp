// The map, pools and figure at a level's start: the fresh grid, the placement and its view.
#include "play/level_setup.h"

#include <allegro.h>

#include <cstdint>

#include "actors/actor.h"
#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "play/play_tick.h"

namespace {

constexpr std::int32_t MAP_LAYERS = 3;
constexpr std::int32_t MAP_COLUMNS = 100;
constexpr std::int32_t MAP_ROWS = 100;
// The view is placed this much higher than centred on the figure, showing more ground below it.
constexpr std::int32_t START_VIEW_RAISE = 100;

// The figure's whole box is inside the view.
bool HeroInView()
{
    const float left = static_cast<float>(tileMap.camera.x);
    const float top = static_cast<float>(tileMap.camera.y);
    return player.x >= left && player.y >= top && player.x + player.width <= left + static_cast<float>(SCREEN_W) &&
           player.y + player.height <= top + static_cast<float>(SCREEN_H);
}

}  // namespace

void AllocateEmptyMap()
{
    tileMap.AllocateLayers(MAP_LAYERS, MAP_COLUMNS, MAP_ROWS);
    tileMap.Fill(TILE_EMPTY);
}

void ResetPools()
{
    ResetEnemyPool();
    ResetItemPool();
}

void ClearLevel()
{
    ResetPools();
    AllocateEmptyMap();
}

void ClearLevelForFreshStart()
{
    ClearLevel();
    // The fresh grid's limits take the corner.
    tileMap.camera.SetPosition(0, 0);
}

void StartViewRequest(std::int32_t px, std::int32_t py, std::int32_t screenWidth, std::int32_t screenHeight,
                      std::int32_t& viewX, std::int32_t& viewY)
{
    viewX = px - screenWidth / 2;
    viewY = py - screenHeight / 2 - START_VIEW_RAISE;
}

void PlaceAtStart(bool atCheckpoint)
{
    std::int32_t px = TruncateToInt(atCheckpoint ? tileMap.checkpointX : tileMap.startX);
    std::int32_t py = TruncateToInt(atCheckpoint ? tileMap.checkpointY : tileMap.startY);
    player.x = static_cast<float>(px);
    player.y = static_cast<float>(py);
    std::int32_t viewX = 0;
    std::int32_t viewY = 0;
    StartViewRequest(px, py, SCREEN_W, SCREEN_H, viewX, viewY);
    tileMap.camera.SetPosition(viewX, viewY);
    // A request at or past the limits is refused and keeps the view where it was, which on a new
    // map can be anywhere, even off it.
    PlaceViewOnHero();
}

void PlaceViewOnHero()
{
    if (HeroInView()) {
        return;
    }
    // As near the usual place as the limits allow. The camera refuses a position at its limits,
    // but a move stops at them, so the view goes to the top-left corner and moves from there.
    Camera& camera = tileMap.camera;
    camera.Move(SCROLL_LEFT, camera.x);
    camera.Move(SCROLL_UP, camera.y);
    camera.Move(SCROLL_RIGHT, TruncateToInt(player.x) - SCREEN_W / 2);
    camera.Move(SCROLL_DOWN, TruncateToInt(player.y) - SCREEN_H / 2 - START_VIEW_RAISE);
}

void PlaceForLevelStart(bool atCheckpoint)
{
    tileMap.editorView = false;
    const bool fromCheckpoint = atCheckpoint && tileMap.checkpointReached;
    PlaceAtStart(fromCheckpoint);
    NoteFigurePlaced();
    if (!fromCheckpoint) {
        tileMap.ForgetCheckpoint();
    }
    levelExitReached = false;
}

bool StartLevelFile(const char* path)
{
    player.PrepareForGame();
    ClearLevelForFreshStart();
    if (!LoadLevelFile(path)) {
        return false;
    }
    PlaceForLevelStart(false);
    return true;
}
