// Requests to end the run from outside the game's menus (the window's close button, the signals
// a desktop or a terminal sends) and the unwinding of whatever screen is running to the shutdown.
#pragma once

enum class QuitReason {
    NONE,
    CLOSE_BUTTON,
    SIGNAL,
    LOST_DISPLAY,
};

// Installs the close-button callback and the handlers of the quit signals (HUP, INT, QUIT, TERM,
// USR1, USR2, ALRM, VTALRM, XCPU, XFSZ, PWR), and ignores SIGPIPE. The handlers only set a flag:
// the main thread acts on it at its next poll; a second signal changes nothing unless the first
// went unanswered for seconds.
void InstallQuitHandlers();

// The main thread has begun the shutdown a request asked for.
void NoteQuitHandled();

bool QuitRequested();
QuitReason PendingQuitReason();
// The signal that asked, when the reason is SIGNAL.
int PendingQuitSignal();

// The close button was answered "keep running" (unsaved work in the editor).
void ForgetCloseRequest();

// What the handlers do, callable from tests.
void RequestCloseFromButton();
void RequestQuitFromSignal(int signalNumber);
// No graphics mode could be set again after a switch: the run cannot go on.
void RequestQuitForLostDisplay();
// Back to the state of a fresh run (tests).
void ResetQuitRequest();

// Thrown by the polls of the blocking screens, fades and waits when a quit was requested;
// GameMain catches it and shuts down as after the menu's quit entry.
struct QuitUnwind {};

void UnwindIfQuitRequested();
