// GameMain, the fixed-rate frame loop and the table of modes.
#pragma once

#include <cstdint>

#include "app/launch_options.h"
#include "platform/run/mode_request.h"

// The mode whose logic ran last; the frame loop's own, read-only elsewhere.
extern const std::int32_t& previousMode;
extern bool showFps;
extern int f1Latch;

struct BITMAP;

// The entry, tick, frame and exit functions of a mode of the frame loop, and whether its picture
// moves by itself: asked before and after each tick; while it says no and nothing else changed
// (input, the display, the focus), no frame is drawn. Without it the mode moves all the time.
struct ModeFunctions {
    bool (*init)();
    bool (*logic)();
    bool (*graphics)(BITMAP* bitmap);
    bool (*exit)();
    bool (*moving)();
};

// Level play and the editor; tests may swap in recording functions.
extern ModeFunctions gameMode;
extern ModeFunctions editMode;

// Loading, the intro (unless the options start in play or the editor), the menu/frame-loop cycle
// and shutdown.
bool GameMain(const LaunchOptions& options = LaunchOptions{});
// Runs logic ticks and frames until leaveFrameLoop is set; false when a tick or a frame failed.
// A frame is drawn after the ticks due only when its picture may differ from the one shown; in
// between the loop rests until the next tick or input.
bool RunFrameLoop();
// Called at the start of every pass of the frame loop; tests drive ticks and keys with it.
extern void (*frameLoopPassHook)();
bool InitGame();
bool ShutdownGame();
bool GameLogicLoop();
bool GameGraphicsLoop();

// Puts the loop in a known state: `current` chosen, `previous` as the mode that ran last, and the
// loop not ending. For the start of a run, and for tests that enter the loop mid-game.
void ResetFrameLoopModes(GameMode current, GameMode previous);
