// What a mode or a screen may ask of the frame loop: another mode, or the loop's end. The frame
// loop alone carries a request out, running the exit and init of the modes it switches.
#pragma once

#include <cstdint>

enum GameMode : std::int32_t {
    MODE_NONE = -1,
    MODE_GAME = 0,
    MODE_EDIT = 1,
    MODE_MENU = 2,
};

// The mode chosen by the keys, the menu or level play, and whether the frame loop ends after its
// current pass. Read-only here: change them through the functions below.
extern const std::int32_t& currentMode;
extern const bool& leaveFrameLoop;

void RequestMode(GameMode mode);
GameMode RequestedMode();
// The frame loop ends after its current pass; the main menu follows.
void RequestFrameLoopEnd();
bool FrameLoopEnding();
// The frame loop runs again (the menu's start entry, and the loop on entry).
void ResumeFrameLoop();
