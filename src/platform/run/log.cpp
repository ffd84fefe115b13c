// The run log: every line is appended with its own open and close, so the file is whole at any stop;
// the file is locked for the run, so that a second copy at the same time writes a log of its own.
#include "platform/run/log.h"

#include <allegro.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/held_lock.h"

FILE* logFile = nullptr;
const char* const LOG_PATH = "data//log.txt";

namespace {

std::string logPath = LOG_PATH;
// The log this copy writes: logPath, or "log-2.txt" beside it when another running copy has that.
std::string activePath = LOG_PATH;
std::string folderLines;
// A copy a signal handler may read: no allocation, no locks.
char signalSafeLogPath[4096] = "data//log.txt";
// Open for the whole run and locked, so that a second copy started meanwhile takes another log.
int heldLog = -1;
// Numbered logs beside the first: one per copy running at once, and more than anyone runs.
constexpr int MAX_LOG_COPIES = 99;

// The log lies in the player's own folder when the game is installed: a link, a FIFO or a device
// put in its place must neither block the start nor take the lines.
std::string logOpenFailure;
std::string failedLogPath;
int runErrors = 0;

void KeepPathForSignals(const std::string& path)
{
    if (path.size() < sizeof(signalSafeLogPath)) {
        std::memcpy(signalSafeLogPath, path.c_str(), path.size() + 1);
    } else {
        signalSafeLogPath[0] = '\0';
    }
}

void ReleaseHeldLog()
{
    if (heldLog >= 0) {
        close(heldLog);
        heldLog = -1;
    }
}

// "data//log.txt" as the n-th copy's log: "data//log-2.txt".
std::string NumberedLogPath(const std::string& path, int copy)
{
    if (copy == 1) {
        return path;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const std::size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
    return path.substr(0, cut) + "-" + std::to_string(copy) + path.substr(cut);
}

// Never through a link, and only into a regular file; -1 with logOpenFailure saying why.
int OpenRegularLog(const std::string& path, int mode)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | mode, 0666);
    if (fd < 0) {
        logOpenFailure = errno == ELOOP ? "it is a link" : std::strerror(errno);
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        logOpenFailure = "it is not a regular file";
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The first log no running copy holds, locked for this run and only then emptied.
bool TakeLogForRun()
{
    ReleaseHeldLog();
    for (int copy = 1; copy <= MAX_LOG_COPIES; ++copy) {
        const std::string path = NumberedLogPath(logPath, copy);
        const int fd = OpenRegularLog(path, 0);
        if (fd < 0) {
            failedLogPath = path;
            return false;
        }
        if (HoldWriteLock(fd) == HeldLock::BUSY) {
            close(fd);
            continue;
        }
        if (ftruncate(fd, 0) != 0) {
            logOpenFailure = std::strerror(errno);
            failedLogPath = path;
            close(fd);
            return false;
        }
        heldLog = fd;
        activePath = path;
        KeepPathForSignals(path);
        if (copy > 1) {
            std::fprintf(stderr, "Another copy of the game is writing %s: this one writes its log to %s\n",
                         logPath.c_str(), path.c_str());
        }
        return true;
    }
    logOpenFailure = "every log is in use by another copy of the game";
    failedLogPath = logPath;
    return false;
}

std::FILE* OpenLogLine()
{
    const int fd = OpenRegularLog(activePath, O_APPEND);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "a");
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

const char* const MONTH_NAMES[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void WriteLogTime(const char* lead, const std::tm& local, const char* lineEnd)
{
    const char* month = local.tm_mon >= 0 && local.tm_mon < 12 ? MONTH_NAMES[local.tm_mon] : "";
    WriteLog("%s %d:%d:%d ", lead, local.tm_hour, local.tm_min, local.tm_sec);
    WriteLog("on %d of %s, %d.%s", local.tm_mday, month, local.tm_year + 1900, lineEnd);
}

void OpenLog(void (*showFailure)(const char* text))
{
    std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    if (!TakeLogForRun()) {
        if (folderLines.empty()) {
            if (showFailure != nullptr) {
                showFailure("Couldn't open logfile!");
            }
        } else {
            // The player's own log folder: say which file and why, on stderr as well.
            const std::string text = "Couldn't open logfile " + failedLogPath + ": " + logOpenFailure + "!";
            std::fprintf(stderr, "%s\n", text.c_str());
            if (showFailure != nullptr) {
                showFailure(text.c_str());
            }
        }
        return;
    }
    WriteLog("Logfile for Brellox\n");
    WriteLog("***************************************************\n");
    WriteLogTime("Log started at", local, "\n");
    WriteLog("Allegro Version : %s\n\n", allegro_id);
    if (!folderLines.empty()) {
        WriteLog("%s\n", folderLines.c_str());
    }
}

void SetLogPlace(const std::string& path, const std::string& folders)
{
    ReleaseHeldLog();
    logPath = path;
    activePath = path;
    folderLines = folders;
    KeepPathForSignals(path);
}

const char* LogPathForSignals()
{
    return signalSafeLogPath;
}

int WriteLog(const char* format, ...)
{
    if (logFile == nullptr) {
        logFile = OpenLogLine();
        if (logFile == nullptr) {
            return 0;
        }
    }
    // Long lines are cut at 1023 characters rather than overrunning anything.
    char buffer[1024];
    std::memset(buffer, 0, sizeof(buffer));
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    std::fputs(buffer, logFile);
    int result = std::fclose(logFile);
    logFile = nullptr;
    return result;
}

void NoteRunError()
{
    ++runErrors;
}

int RunErrorCount()
{
    return runErrors;
}

void ResetRunErrors()
{
    runErrors = 0;
}
