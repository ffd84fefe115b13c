// GameMain, the fixed-rate frame loop and the table of modes.
#pragma once

#include <cstdint>

enum GameMode : std::int32_t {
    MODE_NONE = -1,
    MODE_GAME = 0,
    MODE_EDIT = 1,
    MODE_MENU = 2,
};

extern std::int32_t currentMode;
extern std::int32_t previousMode;
extern bool leaveFrameLoop;
extern bool showFps;
extern int f1Latch;

struct BITMAP;

// The entry, tick, frame and exit functions of a mode of the frame loop.
struct ModeFunctions {
    bool (*init)();
    bool (*logic)();
    bool (*graphics)(BITMAP* bitmap);
    bool (*exit)();
};

// Level play and the editor; tests may swap in recording functions.
extern ModeFunctions gameMode;
extern ModeFunctions editMode;

bool GameMain();
// Runs logic ticks and frames until leaveFrameLoop is set; false when a tick or a frame failed.
bool RunFrameLoop();
// Logic ticks run so far; the frame loop catches it up with tickCount.
std::int32_t TicksDone();
bool InitGame();
bool ShutdownGame();
bool GameLogicLoop();
bool GameGraphicsLoop();
bool DoEditExit();

// Called when a blocking screen (menu, fade sequence, file selector, message box) returns:
// the ticks that passed while it ran are dropped instead of being played back unseen.
void DropElapsedTicks();
