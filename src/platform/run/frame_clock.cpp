// The tick and frame counters, their timer procedures, and the ticks the frame loop has run.
#include "platform/run/frame_clock.h"

#include <allegro.h>

#include "platform/run/wake.h"

std::atomic<std::int32_t> tickCount{0};
std::atomic<std::int32_t> frameCount{0};
std::atomic<std::int32_t> fpsShown{0};

namespace {

// Not atomic, unlike the counters above: the timer procedures never touch it.
std::int32_t ticksDone = 0;
int playSpeed = 100;
int tickTimerRate = FULL_TICK_RATE;
// Without the library's timer (tests, headless tools) a rate is only remembered.
bool timersInstalled = false;

void SetTickTimerRate(int rate)
{
    // An unchanged rate returns here, so repeated calls don't reinstall the timer.
    if (rate == tickTimerRate) {
        return;
    }
    tickTimerRate = rate;
    if (timersInstalled) {
        install_int_ex(TickTimerProc, BPS_TO_TIMER(rate));
    }
}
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
    // Reading and zeroing in one step loses no frame counted in between.
    fpsShown.store(frameCount.exchange(0));
}
END_OF_FUNCTION(FpsTimerProc)

void InstallFrameTimers()
{
    LOCK_FUNCTION(TickTimerProc);
    LOCK_FUNCTION(FpsTimerProc);
    // Starts at the remembered rate, so one chosen before installation takes effect here.
    install_int_ex(TickTimerProc, BPS_TO_TIMER(tickTimerRate));
    install_int(FpsTimerProc, 1000);
    timersInstalled = true;
}

int TickRateAtSpeed(int percent)
{
    // Whole-number division rounds down: 75 percent gives 2250 / 100 = 22. Below 4 percent the
    // result is 0, which BPS_TO_TIMER cannot divide by.
    return FULL_TICK_RATE * percent / 100;
}

void SetPlaySpeed(int percent)
{
    // A running timer keeps its old rate until the next UsePlayTickRate.
    playSpeed = percent;
}

int PlaySpeed()
{
    return playSpeed;
}

void UsePlayTickRate()
{
    SetTickTimerRate(TickRateAtSpeed(playSpeed));
}

void UseFullTickRate()
{
    SetTickTimerRate(FULL_TICK_RATE);
}

int TickTimerRate()
{
    return tickTimerRate;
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
    // With 410 ticks done and tickCount at 500, a requested drop gives 500, so TickDue turns
    // false; otherwise the count becomes 411.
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
    // Leaves a pending drop request set, unlike ApplyTickDrop.
    ticksDone = tickCount.load();
}
