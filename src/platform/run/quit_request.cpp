// The close button and termination signals: a flag set from any thread, acted on by the main one.
#include "platform/run/quit_request.h"

#include <allegro.h>

#include <atomic>
#include <csignal>
#include <ctime>

#include "platform/run/signal_default.h"

namespace {

// Lock-free atomics: safe to write from a signal handler and from the library's threads.
std::atomic<int> closeRequested{0};
std::atomic<int> quitSignal{0};
std::atomic<int> displayLost{0};
// Set once the main thread has begun to shut down for the request.
std::atomic<int> quitHandled{0};
// When the first signal came, in whole seconds of the monotonic clock.
std::atomic<long> firstSignalSecond{0};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Every signal whose default would end the game without a word and that no crash raises: a
// desktop, a terminal, a job's limits or a stray kill. Each ends the run as the menu's quit does.
const int QUIT_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                            SIGALRM, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPWR};
// A first request not acted on for this long is stuck; a second signal then ends the process.
constexpr long STUCK_AFTER_SECONDS = 3;

long MonotonicSecond()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec);
}

void OnCloseButton()
{
    RequestCloseFromButton();
}

void OnQuitSignal(int signalNumber)
{
    if (quitSignal.load() != 0) {
        // Asked again while the shutdown runs, or before it could begin: the first request
        // decides the outcome. Only a first request stuck for seconds lets the default action end it.
        if (quitHandled.load() == 0 && MonotonicSecond() - firstSignalSecond.load() >= STUCK_AFTER_SECONDS) {
            EndByDefaultAction(signalNumber);
        }
        return;
    }
    firstSignalSecond.store(MonotonicSecond());
    RequestQuitFromSignal(signalNumber);
}

}  // namespace

void InstallQuitHandlers()
{
    set_close_button_callback(OnCloseButton);
    // These replace the library's own handlers, which shut the library down inside the handler
    // and can hang there.
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : QUIT_SIGNALS) {
        sigaction(signalNumber, &action, nullptr);
    }
    // A reader that went away (the test event stream's FIFO) fails only the write that found it
    // gone, with EPIPE, instead of ending the game with unsaved work.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

void NoteQuitHandled()
{
    quitHandled.store(1);
}

bool QuitRequested()
{
    return closeRequested.load() != 0 || quitSignal.load() != 0 || displayLost.load() != 0;
}

QuitReason PendingQuitReason()
{
    if (quitSignal.load() != 0) {
        return QuitReason::SIGNAL;
    }
    if (displayLost.load() != 0) {
        return QuitReason::LOST_DISPLAY;
    }
    return closeRequested.load() != 0 ? QuitReason::CLOSE_BUTTON : QuitReason::NONE;
}

int PendingQuitSignal()
{
    return quitSignal.load();
}

void ForgetCloseRequest()
{
    closeRequested.store(0);
}

void RequestCloseFromButton()
{
    closeRequested.store(1);
}

void RequestQuitFromSignal(int signalNumber)
{
    quitSignal.store(signalNumber);
}

void RequestQuitForLostDisplay()
{
    displayLost.store(1);
}

void ResetQuitRequest()
{
    displayLost.store(0);
    closeRequested.store(0);
    quitSignal.store(0);
    quitHandled.store(0);
}

void UnwindIfQuitRequested()
{
    if (QuitRequested()) {
        NoteQuitHandled();
        throw QuitUnwind{};
    }
}
