// Serving the gamepad, F11 and quit requests from inside every waiting loop.
#include "platform/service/run_service.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>

#include "platform/display/display_mode.h"
#include "platform/input/input.h"
#include "platform/run/log.h"
#include "platform/run/quit_request.h"

namespace {

// Short enough that a close request is seen at once, long enough to cost nothing.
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
    ServiceDisplay();
    // Bounded by slices as well as by the clock: without a timer (tests) rest() does not sleep.
    for (unsigned int slept = 0; slept < milliseconds; slept += REST_SLICE_MS) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return;
        }
        rest(std::min(REST_SLICE_MS, static_cast<unsigned int>(left)));
        ServiceDisplay();
    }
}
