// The editor's switches beyond the specified keys: V the type crosses, M the overview, G the
// ground brush.
#include "editor/input/tool_keys.h"

#include <allegro.h>

#include "platform/input/input.h"
#include "editor/files/level_files.h"
#include "editor/view/overview.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

// V is read by the caller, since Control+V pastes.
void UseToolKeys(bool controlHeld, bool vPressed)
{
    const bool mPressed = KeyPressed(KEY_M);
    const bool gPressed = KeyPressed(KEY_G);
    if (controlHeld) {
        // Control+M rather than the R of "resize": R held always moves the checkpoint.
        if (mPressed) {
            ChangeMapSize();
        }
        return;
    }
    if (vPressed) {
        tileMap.showTypeCrosses = !tileMap.showTypeCrosses;
    }
    if (mPressed) {
        overviewOpen = !overviewOpen;
        paletteOpen = false;
        helpOpen = false;
    }
    if (gPressed) {
        groundBrush = !groundBrush;
    }
}
