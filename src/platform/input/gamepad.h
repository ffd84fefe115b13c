// The first gamepad: in the screens it presses the keys they read (choose, confirm, back); in play
// it walks, jumps and pauses through the tick's command.
#pragma once

#include <allegro.h>

// What the pad's buttons mean depends on where the game is: in the frame loop (play, editor)
// or in a blocking screen (menus, between-level screens, high scores).
enum class PadContext {
    PLAY,
    SCREEN,
};

// Installs the library's joystick support and writes the one log line saying whether a pad
// was found. Call after the keyboard handler.
void InstallGamepad(bool librarySystemUp);

// Reads the pad (when there is one): presses or releases its keys in key[], and in play notes
// what it holds for the command.
void PollGamepad(PadContext context);

// The mapping itself: presses the keys `pad` holds in `context` and releases those it no
// longer holds, unless the keyboard itself holds them. In play only Up and Down are keys (the
// editor scrolls with them); walking, jump and pause are held for the command instead.
void ApplyPad(const JOYSTICK_INFO& pad, PadContext context);

// What the pad held for play when it was last read; nothing after a screen read it.
struct PadPlayHolds {
    bool left = false;
    bool right = false;
    bool jump = false;
    bool pause = false;
};
PadPlayHolds PadHoldsForPlay();

// True when the last input came from the pad (a button or direction newly held), false after a key
// was pressed on the keyboard.
bool LastInputFromPad();

// Tests: a pad that PollGamepad reads in place of the first joystick; null for none.
void UseTestPad(const JOYSTICK_INFO* pad);

// The keyboard handler's low-level hook: keeps track of the keys the keyboard really holds.
void NoteKeyboardEvent(int scancode);

// Releases every key the pad holds and forgets the keyboard's (tests start clean with it).
void ResetGamepadKeys();
