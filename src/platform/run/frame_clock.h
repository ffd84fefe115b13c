// The game's clock: the tick and frame counters that the library's timers advance, and the count of
// logic ticks the frame loop has run against them.
#pragma once

#include <atomic>
#include <cstdint>

struct BITMAP;

// 1/30-second ticks since the tick timer was installed; only TickTimerProc writes it.
extern std::atomic<std::int32_t> tickCount;
// Frames drawn since the last once-a-second latch, and the frames of the last whole second.
extern std::atomic<std::int32_t> frameCount;
extern std::atomic<std::int32_t> fpsShown;

// A tick in milliseconds, rounded up: the longest a waiting loop rests between two looks at its
// keys, so that every key is answered within a tick.
constexpr unsigned int TICK_MILLISECONDS = 34;

void TickTimerProc();
void FpsTimerProc();
// Installs the two timers (30 ticks a second, the frame rate once a second).
void InstallFrameTimers();

// Full speed: ticks a second.
constexpr int FULL_TICK_RATE = 30;
// The tick timer's rate while play runs at `percent` of full speed.
int TickRateAtSpeed(int percent);
// The speed play runs at (the game speed assist), in percent; full until set.
void SetPlaySpeed(int percent);
int PlaySpeed();
// While play's ticks run, the tick timer goes at the play speed; every other screen, menu and the
// editor run at full speed. The library retunes the running timer without losing its count.
void UsePlayTickRate();
void UseFullTickRate();
// The rate the tick timer was last set to (ticks a second), installed or not.
int TickTimerRate();

// The frame-rate text in the top left corner of `bitmap`.
void DrawFps(BITMAP* bitmap);

// Logic ticks run so far; the frame loop catches it up with tickCount.
std::int32_t TicksDone();
// A new run of the frame loop's counting: no ticks done yet.
void ResetTicksDone();
// True while the frame loop is behind the timer.
bool TickDue();
// After one logic tick: one more tick done, or, when a blocking screen asked for it meanwhile,
// every tick that passed dropped.
void CountTickDone();
// Called when a blocking screen (menu, fade sequence, file selector, message box) returns: the
// ticks that passed while it ran are dropped instead of being played back unseen. Takes effect
// when the current tick is counted, or at once through ApplyTickDrop outside the loop.
void DropElapsedTicks();
void ApplyTickDrop();
// Forgets every tick not yet run (a stall is not played back).
void SkipElapsedTicks();
