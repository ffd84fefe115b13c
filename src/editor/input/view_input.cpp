// Panning, scrolling and zooming the editor's view with the mouse.
#include "editor/input/view_input.h"

#include <allegro.h>

#include <climits>
#include <cstdio>

#include "editor/view/view_zoom.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"
#include "platform/run/test_events.h"

namespace {

constexpr int MIDDLE_BUTTON = 4;
// One turn of the wheel scrolls three cells of the screen, whatever the zoom.
constexpr int WHEEL_STEP = 3 * TILE_SIZE;

int wheelSeen = 0;
bool dragging = false;
int dragX = 0;
int dragY = 0;

bool ControlHeld()
{
    return key[KEY_LCONTROL] || key[KEY_RCONTROL];
}

bool ShiftHeld()
{
    return key[KEY_LSHIFT] || key[KEY_RSHIFT];
}

void TurnWheel(int turns)
{
    if (ControlHeld()) {
        const int step = turns > 0 ? 1 : -1;
        for (int i = 0; i != turns; i += step) {
            StepZoom(step, PointerX(), PointerY());
        }
        return;
    }
    // Turned away from the user, the wheel shows what is above (with Shift, to the left).
    const int pixels = -turns * WHEEL_STEP * viewZoom;
    if (ShiftHeld()) {
        PanView(pixels, 0);
    } else {
        PanView(0, pixels);
    }
}

}  // namespace

void SteerViewWithMouse(bool panelOpen)
{
    const int turns = mouse_z - wheelSeen;
    wheelSeen = mouse_z;
    const bool middle = (mouse_b & MIDDLE_BUTTON) != 0;
    if (panelOpen) {
        dragging = false;
        return;
    }
    if (turns != 0) {
        TurnWheel(turns);
    }
    if (!middle) {
        dragging = false;
        return;
    }
    // The map follows the pointer: dragged right, the view moves left.
    if (dragging) {
        PanView((dragX - PointerX()) * viewZoom, (dragY - PointerY()) * viewZoom);
    }
    dragging = true;
    dragX = PointerX();
    dragY = PointerY();
}

void ForgetViewSteering()
{
    wheelSeen = mouse_z;
    dragging = false;
}

void ReportView()
{
    static int reportedX = INT_MIN;
    static int reportedY = INT_MIN;
    static int reportedZoom = 0;
    if (tileMap.camera.x == reportedX && tileMap.camera.y == reportedY && viewZoom == reportedZoom) {
        return;
    }
    reportedX = tileMap.camera.x;
    reportedY = tileMap.camera.y;
    reportedZoom = viewZoom;
    char detail[48];
    std::snprintf(detail, sizeof(detail), "%d %d %d", reportedX, reportedY, reportedZoom);
    EmitEvent("view", detail);
}
