// Press latches: turn the held state of a key or mouse button into one event per press.
#pragma once

bool KeyPressed(int scancode);
bool MouseButtonPressed(int button);

// Whether the key is down, unless that press was used up by a dialog (ConsumeHeldKey).
bool KeyHeld(int scancode);
// A modal dialog closed on this key and it is still down: KeyHeld reports it no more until it has
// been let go, however long that takes. Does nothing when the key is already up.
void ConsumeHeldKey(int scancode);

// Forget every latch (tests start from a clean state).
void ResetInputLatches();
