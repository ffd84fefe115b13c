// The close button and termination signals: a flag set from any thread, acted on by the main one.
#include "platform/quit_request.h"

#include <allegro.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "platform/log.h"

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

const int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
const int CRASH_SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// A first request not acted on for this long is stuck; a second signal then ends the process.
constexpr long STUCK_AFTER_SECONDS = 3;

long MonotonicSecond()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec);
}

void EndByDefaultAction(int signalNumber)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signalNumber, &byDefault, nullptr);
    raise(signalNumber);
}

// Signal names without strsignal, which is not safe in a handler.
const char* CrashSignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGBUS:
        return "SIGBUS";
    default:
        return "signal";
    }
}

void AppendText(char* line, std::size_t capacity, const char* text)
{
    std::size_t used = std::strlen(line);
    while (*text != '\0' && used + 1 < capacity) {
        line[used++] = *text++;
    }
    line[used] = '\0';
}

// One log line with only calls that are safe in a handler; none while the log is being written,
// since the crash may be inside that very write.
void LogCrash(int signalNumber)
{
    const char* path = LogPathForSignals();
    if (logFile != nullptr || path == nullptr || path[0] == '\0') {
        return;
    }
    char number[12] = {};
    int n = signalNumber;
    int digits = 0;
    char reversed[12];
    do {
        reversed[digits++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && digits < 11);
    for (int i = 0; i < digits; ++i) {
        number[i] = reversed[digits - 1 - i];
    }
    char line[128] = {};
    AppendText(line, sizeof(line), "*** ERROR : The game crashed with signal ");
    AppendText(line, sizeof(line), number);
    AppendText(line, sizeof(line), " (");
    AppendText(line, sizeof(line), CrashSignalName(signalNumber));
    AppendText(line, sizeof(line), ") ***\n");
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd >= 0) {
        ssize_t ignored = write(fd, line, std::strlen(line));
        (void)ignored;
        close(fd);
    }
}

void OnCrashSignal(int signalNumber)
{
    LogCrash(signalNumber);
    // The default action leaves the core dump and the status a crash should have.
    EndByDefaultAction(signalNumber);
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
    struct sigaction crash {};
    crash.sa_handler = OnCrashSignal;
    sigemptyset(&crash.sa_mask);
    for (int signalNumber : CRASH_SIGNALS) {
        sigaction(signalNumber, &crash, nullptr);
    }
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
