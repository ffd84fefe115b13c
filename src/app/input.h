// Press latches: turn the held state of a key or mouse button into one event per press.
#pragma once

bool KeyPressed(int scancode);
bool MouseButtonPressed(int button);

// Forget every latch (tests start from a clean state).
void ResetInputLatches();
