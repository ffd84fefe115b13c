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

namespace {

constexpr std::int32_t MAP_LAYERS = 3;
constexpr std::int32_t MAP_COLUMNS = 100;
constexpr std::int32_t MAP_ROWS = 100;
// The view is placed this much higher than centred on the figure, showing more ground below it.
constexpr std::int32_t START_VIEW_RAISE = 100;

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
}

void PlaceForLevelStart(bool atCheckpoint)
{
    tileMap.editorView = false;
    const bool fromCheckpoint = atCheckpoint && tileMap.checkpointReached;
    PlaceAtStart(fromCheckpoint);
    if (!fromCheckpoint) {
        tileMap.ForgetCheckpoint();
    }
    levelExitReached = false;
}

bool StartLevelFile(const char* path)
{
    player.PrepareForGame();
    ClearLevel();
    if (!LoadLevelFile(path)) {
        return false;
    }
    PlaceForLevelStart(false);
    return true;
}
