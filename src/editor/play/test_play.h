// Test play: the edited level played with level play's own tick and drawing, then put back exactly.
#pragma once

#include <string>

struct BITMAP;

// The line shown for the first seconds of a test play from that start: no exit cell in the level,
// or no typed cell within a screen below the start. Empty when neither.
std::string TestPlayWarning(float startX, float startY);

// Starts a test play from the level's start, or from the given world point. False, with a line
// on screen, when the interface pictures cannot be loaded.
bool StartTestPlay(bool fromPoint, float x, float y);
bool TestPlayRunning();
// One tick of play. An exit or a lost life ends the test with a line on screen (T, F6 and Esc are
// rows of the editor's key table).
void RunTestPlayTick();
// Ends a running test: the level, its actors and the view come back as they were before it.
void StopTestPlay(const char* outcome);
// The play frame with the usual HUD and a small TEST mark.
void DrawTestPlay(BITMAP* bitmap);
// Ticks of the test so far; a tick is 1/30 s.
int TestPlayTicks();
