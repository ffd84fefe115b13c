// The run log: every line is appended with its own open and close, so the file is whole at any stop.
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


FILE* logFile = nullptr;
const char* const LOG_PATH = "data//log.txt";

namespace {

std::string logPath = LOG_PATH;
std::string folderLines;
// A copy a signal handler may read: no allocation, no locks.
char signalSafeLogPath[4096] = "data//log.txt";

// The log lies in the player's own folder when the game is installed: a FIFO or a device put in
// its place must neither block the start nor take the lines.
std::string logOpenFailure;

std::FILE* OpenLogFile(bool truncate)
{
    const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                                             (truncate ? O_TRUNC : O_APPEND), 0666);
    if (fd < 0) {
        logOpenFailure = std::strerror(errno);
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        logOpenFailure = "it is not a regular file";
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, truncate ? "w" : "a");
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
    logFile = OpenLogFile(true);
    if (logFile == nullptr) {
        if (folderLines.empty()) {
            if (showFailure != nullptr) {
                showFailure("Couldn't open logfile!");
            }
        } else {
            // The player's own log folder: say which file and why, on stderr as well.
            const std::string text = "Couldn't open logfile " + logPath + ": " + logOpenFailure + "!";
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
    logPath = path;
    folderLines = folders;
    if (path.size() < sizeof(signalSafeLogPath)) {
        std::memcpy(signalSafeLogPath, path.c_str(), path.size() + 1);
    } else {
        signalSafeLogPath[0] = '\0';
    }
}

const char* LogPathForSignals()
{
    return signalSafeLogPath;
}

int WriteLog(const char* format, ...)
{
    if (logFile == nullptr) {
        logFile = OpenLogFile(false);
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
