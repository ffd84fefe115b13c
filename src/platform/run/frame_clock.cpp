// The tick and frame counters, their timer procedures, and the ticks the frame loop has run.
#include "platform/run/frame_clock.h"

#include <allegro.h>

#include "platform/run/wake.h"

std::atomic<std::int32_t> tickCount{0};
std::atomic<std::int32_t> frameCount{0};
std::atomic<std::int32_t> fpsShown{0};

namespace {

constexpr int TICKS_PER_SECOND = 30;

std::int32_t ticksDone = 0;
bool dropTicksRequested = false;

}  // namespace

void TickTimerProc()
{
    tickCount.fetch_add(1);
    // A loop resting until the next tick goes on now.
    WakeWaiters();
}
END_OF_FUNCTION(TickTimerProc)

void FpsTimerProc()
{
    fpsShown.store(frameCount.exchange(0));
}
END_OF_FUNCTION(FpsTimerProc)

void InstallFrameTimers()
{
    LOCK_FUNCTION(TickTimerProc);
    LOCK_FUNCTION(FpsTimerProc);
    install_int_ex(TickTimerProc, BPS_TO_TIMER(TICKS_PER_SECOND));
    install_int(FpsTimerProc, 1000);
}

void DrawFps(BITMAP* bitmap)
{
    textprintf_ex(bitmap, font, 0, 0, makecol(255, 255, 255), -1, "FPS : %d", fpsShown.load());
}

std::int32_t TicksDone()
{
    return ticksDone;
}

void ResetTicksDone()
{
    ticksDone = 0;
}

bool TickDue()
{
    return ticksDone < tickCount.load();
}

void CountTickDone()
{
    if (dropTicksRequested) {
        dropTicksRequested = false;
        ticksDone = tickCount.load();
    } else {
        ++ticksDone;
    }
}

void DropElapsedTicks()
{
    dropTicksRequested = true;
}

void ApplyTickDrop()
{
    if (dropTicksRequested) {
        dropTicksRequested = false;
        ticksDone = tickCount.load();
    }
}

void SkipElapsedTicks()
{
    ticksDone = tickCount.load();
}
