// The close button and termination signals: a flag set from any thread, acted on by the main one.
#include "platform/quit_request.h"

#include <allegro.h>

#include <atomic>
#include <csignal>

namespace {

// Lock-free atomics: safe to write from a signal handler and from the library's threads.
std::atomic<int> closeRequested{0};
std::atomic<int> quitSignal{0};
std::atomic<int> displayLost{0};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

const int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

void OnCloseButton()
{
    RequestCloseFromButton();
}

void OnQuitSignal(int signalNumber)
{
    if (quitSignal.load() != 0) {
        // Asked twice: the first request is evidently stuck (a message box waiting for a click);
        // the default action ends the process now.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(signalNumber, &byDefault, nullptr);
        raise(signalNumber);
        return;
    }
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
}

void UnwindIfQuitRequested()
{
    if (QuitRequested()) {
        throw QuitUnwind{};
    }
}
