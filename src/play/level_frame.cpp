// One drawn frame of play.
#include "play/level_frame.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "platform/run/mode_request.h"
#include "play/controls_card.h"
#include "play/game_effects.h"
#include "play/ghost_run.h"
#include "play/level_pause.h"
#include "play/watch_state.h"
#include "play/level_state.h"

// Builds one picture back to front in the given bitmap, each call painting over what the earlier
// ones left there: scenery and ghost, then the live actors, then HUD, split and any card.
bool DoGameGraphics(BITMAP* bitmap)
{
    if (FrameLoopEnding()) {
        return true;
    }
    BITMAP* background = SpriteBitmap(interfaceData, IFACE_BACKGROUND);
    if (background != nullptr) {
        blit(background, bitmap, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }
    tileMap.Draw(bitmap);
    DrawGhost(bitmap);
    player.Draw(bitmap);
    for (Item& item : items) {
        item.Draw(bitmap);
    }
    // Enemies last: they are drawn over the items and over the player.
    for (Enemy& enemy : enemies) {
        enemy.Draw(bitmap);
    }
    DrawHud(bitmap);
    DrawSplit(bitmap);
    if (ControlsCardShowing()) {
        DrawControlsCard(bitmap);
    }
    // The overlay darkens what is already in the bitmap, so it follows everything that should look
    // frozen; the watch caption comes after it and keeps its full brightness.
    if (GamePaused()) {
        DrawPauseOverlay(bitmap);
    }
    if (Watching()) {
        DrawWatchCaption(bitmap);
    }
    return true;
}
