// Library start-up and shutdown, the back buffer, the two timers and the frame-rate display.
#pragma once

#include <atomic>
#include <cstdint>

struct BITMAP;

// 1 in the full-screen program, 0 in the windowed one; defined by the entry unit.
extern const std::uint8_t FULL_SCREEN;

// The window's title; the editor shows its file name before it while editing.
constexpr const char* WINDOW_TITLE = "Brellox!!!1";

extern BITMAP* backBuffer;
extern std::atomic<std::int32_t> tickCount;
extern std::atomic<std::int32_t> frameCount;
extern std::atomic<std::int32_t> fpsShown;

bool InitAllegro();
bool ShutdownAllegro();
void DrawFps(BITMAP* bitmap);
// The log lines of the display mode set (at start and after each switch).
void LogDisplayMode();
void TickTimerProc();
void FpsTimerProc();

// The whole run of the entry function; returns the process exit status.
int RunProgram();
