// Serving the gamepad, F11 and quit requests from inside every waiting loop.
#include "platform/service/run_service.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>

#include "platform/display/display_mode.h"
#include "platform/input/input.h"
#include "platform/run/log.h"
#include "platform/run/frame_clock.h"
#include "platform/run/quit_request.h"
#include "platform/run/wake.h"

namespace {

// What a pass counts for where nothing sleeps.
constexpr unsigned int REST_SLICE_MS = 5;

void ServiceFullScreenKey()
{
    if (!KeyPressed(KEY_F11)) {
        return;
    }
    if (ToggleFullScreen()) {
        LogDisplayMode();
    } else {
        WriteLog("*** ERROR : Couldn't set any graphics mode after F11! ***\n");
        RequestQuitForLostDisplay();
    }
}

}  // namespace

void ServiceRun(PadContext context)
{
    // Every blocking screen runs at full speed, whatever speed play runs at.
    UseFullTickRate();
    PollGamepad(context);
    ServiceDisplay();
}

void ServiceDisplay()
{
    ServiceFullScreenKey();
    UnwindIfQuitRequested();
}

void RestServiced(unsigned int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    UseFullTickRate();
    ServiceDisplay();
    // Rests until the next tick or input, whichever comes first. Without the library's timer
    // (tests) nothing sleeps, so there the passes are counted as slices instead of the clock.
    unsigned int slicesLeft = milliseconds / REST_SLICE_MS + 1;
    while (timer_driver != nullptr || slicesLeft-- > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return;
        }
        WaitForWake(std::min(TICK_MILLISECONDS, static_cast<unsigned int>(left)));
        ServiceDisplay();
    }
}
