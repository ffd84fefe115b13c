// The shared state of the game being played, the interface datafile, and the figure's start.
#include "play/level_state.h"

#include <allegro.h>

#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"

const char* const levelFiles[LEVEL_COUNT] = {
    "data//levels//level001.map", "data//levels//level002.map", "data//levels//level003.map",
    "data//levels//level004.map", "data//levels//level005.map", "data//levels//level006.map",
    "data//levels//level007.map", "data//levels//level008.map",
};

std::int32_t levelIndex = 0;
DATAFILE* interfaceData = nullptr;
FONT* hudFont = nullptr;

namespace {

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

void PlaceAtStart(bool atCheckpoint)
{
    std::int32_t px = TruncateToInt(atCheckpoint ? tileMap.checkpointX : tileMap.startX);
    std::int32_t py = TruncateToInt(atCheckpoint ? tileMap.checkpointY : tileMap.startY);
    player.x = static_cast<float>(px);
    player.y = static_cast<float>(py);
    tileMap.camera.SetPosition(px - SCREEN_W / 2, py - SCREEN_H / 2 - START_VIEW_RAISE);
    // A request at or past the limits is refused and keeps the view where it was, which on a new
    // map can be anywhere, even off it.
    PlaceViewOnHero();
}

bool LoadInterfaceData()
{
    // A game left without DoGameExit must not leak the datafile it held.
    if (interfaceData != nullptr) {
        unload_datafile(interfaceData);
    }
    interfaceData = LoadCheckedDatafile(INTERFACE_DATA_PATH, INTERFACE_DATA_LAYOUT);
    hudFont = static_cast<FONT*>(DatafileObject(interfaceData, IFACE_FONT, DAT_FONT));
    return interfaceData != nullptr;
}
