// Press latches: turn the held state of a key or mouse button into one event per press.
#pragma once

#include <string>

bool KeyPressed(int scancode);
// The same latch for a key that something else (the pad) may hold in its stead.
bool KeyPressed(int scancode, bool heldInstead);
bool MouseButtonPressed(int button);

// Whether the key is down, unless that press was used up by a dialog (ConsumeHeldKey).
bool KeyHeld(int scancode);
// A modal dialog closed on this key and it is still down: KeyHeld reports it no more until it has
// been let go, however long that takes. Does nothing when the key is already up.
void ConsumeHeldKey(int scancode);

// Whether a key, a mouse button, the pointer or the wheel differs from what the last call saw (the
// first call: true). The frame loop asks once a tick whether anything the player does changed.
bool InputChangedSinceLastLook();
// Whether any key or mouse button is down.
bool AnyInputHeld();
// From now on each event of the mouse (a move, a button, the wheel) wakes a resting loop.
void WakeOnMouseEvents();

// The keyboard handler saw the key go down (a new press, not the key's repeat).
void NoteKeyWentDown(int scancode);
// The screens' look, once a poll: a key pressed since the last look counts as held in this one,
// even when it was let go again before it, so that no press is lost while the game is slow.
void TakeKeyTaps();
// The frame loop's look: it reads the keys held, and presses from before now count no more.
void ForgetKeyTaps();

// Test-only: the keys and mouse buttons held as a tick of the frame loop begins, put in the event
// stream before its logic runs when they differ from the last report, so that a test holds its
// input until a tick has read it. Each entry to the loop reports afresh (ForgetHeldReport).
void ReportHeldInput();
void ForgetHeldReport();
// "BUTTONS NAME..." : the mouse buttons' bits, then each held key (index into `held`) by `nameOf`,
// or as "key<N>" where that gives no single word.
std::string HeldInputDetail(const char* held, int count, int buttons, const char* (*nameOf)(int));

// Forget every latch (tests start from a clean state).
void ResetInputLatches();
