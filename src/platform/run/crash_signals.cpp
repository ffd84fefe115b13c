// Crash signals: one line in the run log, then the signal's default action (a core dump and its status).
#include "platform/run/crash_signals.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/run/log.h"
#include "platform/run/signal_default.h"

namespace {

const int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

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
    case SIGTRAP:
        return "SIGTRAP";
    case SIGSYS:
        return "SIGSYS";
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
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0666);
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

}  // namespace

void InstallCrashHandlers()
{
    struct sigaction crash {};
    crash.sa_handler = OnCrashSignal;
    sigemptyset(&crash.sa_mask);
    for (int signalNumber : CRASH_SIGNALS) {
        sigaction(signalNumber, &crash, nullptr);
    }
}
