// An advisory lock on a file that saves replace by renaming: flock on the file the path names now.
#include "platform/files/file_lock.h"

#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/file_replace.h"

namespace {

constexpr int POLL_MS = 5;

void SleepMs(int ms)
{
    timespec pause{0, static_cast<long>(ms) * 1000000L};
    nanosleep(&pause, nullptr);
}

}  // namespace

FileLock::~FileLock()
{
    Release();
}

bool FileLock::Acquire(const char* path, int timeoutMs)
{
    Release();
    std::string target;
    if (path == nullptr || !ResolveSaveTarget(path, target)) {
        return false;
    }
    for (int waited = 0;; waited += POLL_MS) {
        if (fd < 0) {
            fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                return false;
            }
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have renamed a new file over the one we opened.
            struct stat locked;
            struct stat named;
            if (fstat(fd, &locked) == 0 && stat(target.c_str(), &named) == 0 && locked.st_ino == named.st_ino &&
                locked.st_dev == named.st_dev) {
                return true;
            }
            close(fd);
            fd = -1;
            continue;
        }
        if (waited >= timeoutMs) {
            Release();
            return false;
        }
        SleepMs(POLL_MS);
    }
}

void FileLock::Release()
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}
