// The recovery files: this editor's own, written and locked, and those left by editors that are gone.
#include "editor/files/recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "actors/level_actors.h"
#include "editor/files/save_name.h"
#include "editor/model/state.h"
#include "map/level_file.h"
#include "platform/display/notice.h"
#include "platform/files/byte_io.h"
#include "platform/files/descriptor_writes.h"
#include "platform/files/held_lock.h"

namespace {

const char* const OWN_PREFIX = ".recovery-";
const char* const OWN_SUFFIX = ".map";
// Written complete under this name, then renamed over the own file.
const char* const PART_SUFFIX = ".part";
// What older games wrote, one for every editor, without a lock.
const char* const LEGACY_NAME = ".recovery.map";
// After the level's own bytes, which the level reader does not read: the file the level belongs to.
const char* const LEVEL_NAME_MARK = "\nrecovered from: ";
constexpr std::size_t MAX_LEVEL_NAME = 4096;

std::int32_t unsavedTicks = 0;
// This editor's own file, open and locked once written; -1 while it has none.
int ownFd = -1;

std::string LevelFolder()
{
    std::string folder = levelDirectory;
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string OwnName(const char* suffix)
{
    return OWN_PREFIX + std::to_string(static_cast<long>(getpid())) + suffix;
}

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

std::string Reason(const char* fallback)
{
    return errno != 0 ? std::strerror(errno) : fallback;
}

// A name of ours held by anything but a regular file (a link, a FIFO) is no file of ours: the
// entry goes, and whatever a link names is never touched.
bool ClearForOwnFile(const std::string& path, std::string& why)
{
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode)) {
        return true;
    }
    errno = 0;
    if (unlink(path.c_str()) != 0) {
        why = path + " is not a regular file";
        return false;
    }
    return true;
}

// A name of ".recovery-<digits>" and then the suffix.
bool IsRecoveryName(const std::string& name, const std::string& suffix)
{
    const std::string prefix = OWN_PREFIX;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file the level belongs to, from the bytes after the level's own; empty when there are none.
std::string ReadLevelName(int fd, const struct stat& status)
{
    std::uint8_t header[LEVEL_HEADER_SIZE];
    if (pread(fd, header, sizeof(header), 0) != static_cast<ssize_t>(sizeof(header))) {
        return std::string();
    }
    ByteReader reader(header, sizeof(header));
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t layers = 0;
    std::size_t levelSize = 0;
    if (!reader.ReadI32(width) || !reader.ReadI32(height) || !reader.ReadI32(layers) ||
        !LevelFileSize(layers, width, height, levelSize) || status.st_size < 0) {
        return std::string();
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    const std::size_t mark = std::strlen(LEVEL_NAME_MARK);
    if (size <= levelSize || size - levelSize < mark + 1 || size - levelSize > mark + MAX_LEVEL_NAME + 1) {
        return std::string();
    }
    std::string tail(size - levelSize, '\0');
    if (pread(fd, &tail[0], tail.size(), static_cast<off_t>(levelSize)) != static_cast<ssize_t>(tail.size()) ||
        tail.compare(0, mark, LEVEL_NAME_MARK) != 0 || tail.back() != '\n' || tail.find('\0') != std::string::npos) {
        return std::string();
    }
    return tail.substr(mark, tail.size() - mark - 1);
}

struct Candidate {
    std::string path;
    std::time_t changed;
};

bool SkipListed(const std::string& skip, const std::string& path)
{
    std::size_t at = 0;
    while (at <= skip.size()) {
        std::size_t end = skip.find('\n', at);
        if (end == std::string::npos) {
            end = skip.size();
        }
        if (skip.compare(at, end - at, path) == 0) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

// Opens a regular file, never through a link, and takes its lock; -1 when it is held or is no
// regular file.
int OpenAndHold(const std::string& path, struct stat& status)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || HoldWriteLock(fd) == HeldLock::BUSY) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string RecoveryFilePath()
{
    return LevelFolder() + OwnName(OWN_SUFFIX);
}

bool RecoveryFileExists()
{
    struct stat entry {};
    return lstat(RecoveryFilePath().c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
}

bool WriteRecoveryFile(std::string* why)
{
    std::string reason;
    const std::string path = RecoveryFilePath();
    const std::string part = LevelFolder() + OwnName(PART_SUFFIX);
    bool written = false;
    int fd = -1;
    if (SameFile(path, editedFilePath)) {
        reason = "it is the level being edited";
    } else if (ClearForOwnFile(part, reason) && ClearForOwnFile(path, reason)) {
        errno = 0;
        // The level itself goes through the safe save; the name of its file follows it.
        if (!SaveLevelFile(part.c_str())) {
            reason = Reason("the level could not be written");
        } else if ((fd = open(part.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY)) < 0) {
            reason = Reason("it could not be opened again");
        } else {
            // Locked before it takes the own name, so no other editor ever finds it free.
            HoldWriteLock(fd);
            const std::string nameLine = LEVEL_NAME_MARK + editedFilePath + "\n";
            errno = 0;
            if (!WriteAllBytes(fd, nameLine.data(), nameLine.size()) || fsync(fd) != 0) {
                reason = Reason("its end could not be written");
            } else if (rename(part.c_str(), path.c_str()) != 0) {
                reason = Reason("it could not be renamed");
            } else {
                written = true;
            }
        }
    }
    if (!written) {
        if (fd >= 0) {
            close(fd);
        }
        struct stat entry {};
        if (lstat(part.c_str(), &entry) == 0 && S_ISREG(entry.st_mode)) {
            unlink(part.c_str());
        }
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    SyncFolder(LevelFolder());
    if (ownFd >= 0) {
        close(ownFd);
    }
    ownFd = fd;
    return true;
}

void RemoveRecoveryFile()
{
    unsavedTicks = 0;
    if (ownFd < 0) {
        return;
    }
    // Only the file this editor wrote or took, even if something else has its name now.
    const std::string path = RecoveryFilePath();
    struct stat held {};
    struct stat named {};
    if (fstat(ownFd, &held) == 0 && lstat(path.c_str(), &named) == 0 && SameInode(held, named)) {
        unlink(path.c_str());
    }
    close(ownFd);
    ownFd = -1;
}

void CountRecoveryTick(bool unsaved)
{
    if (!unsaved) {
        return;
    }
    if (++unsavedTicks >= RECOVERY_INTERVAL_TICKS) {
        unsavedTicks = 0;
        std::string why;
        if (!WriteRecoveryFile(&why)) {
            ReportFailedSave("Unsaved work not kept in a recovery file: " + why,
                             "The unsaved level could not be written to '" + RecoveryFilePath() + "': " + why);
        }
    }
}

void ResetRecoveryClock()
{
    unsavedTicks = 0;
}

bool TakeLeftRecovery(LeftRecovery& left, const std::string& skip)
{
    const std::string folder = LevelFolder();
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    std::vector<Candidate> candidates;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string path = folder + name;
        struct stat status {};
        if ((name == LEGACY_NAME || IsRecoveryName(name, OWN_SUFFIX)) && lstat(path.c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) && !SkipListed(skip, path)) {
            candidates.push_back({path, status.st_mtime});
        }
    }
    closedir(dir);
    // Newest first; but a file left under this editor's own name (by an editor of the same number
    // that is gone) comes before all, so that it is settled before this editor needs the name.
    const std::string own = RecoveryFilePath();
    std::stable_sort(candidates.begin(), candidates.end(), [&own](const Candidate& a, const Candidate& b) {
        if ((a.path == own) != (b.path == own)) {
            return a.path == own;
        }
        return a.changed > b.changed;
    });
    for (const Candidate& candidate : candidates) {
        struct stat status {};
        struct stat named {};
        const int fd = OpenAndHold(candidate.path, status);
        if (fd < 0) {
            continue;
        }
        // The name may have been given to another file between the look and the open.
        if (lstat(candidate.path.c_str(), &named) != 0 || !SameInode(status, named)) {
            close(fd);
            continue;
        }
        left.path = candidate.path;
        left.levelPath = ReadLevelName(fd, status);
        left.changed = status.st_mtime;
        left.fd = fd;
        return true;
    }
    return false;
}

bool AdoptLeftRecovery(LeftRecovery& left)
{
    if (left.fd < 0) {
        return false;
    }
    RemoveRecoveryFile();
    const std::string path = RecoveryFilePath();
    struct stat taken {};
    // The own name is never taken from a file that was not offered.
    if (left.path != path && (lstat(path.c_str(), &taken) == 0 || rename(left.path.c_str(), path.c_str()) != 0)) {
        ReleaseLeftRecovery(left);
        return false;
    }
    ownFd = std::exchange(left.fd, -1);
    left.path = path;
    return true;
}

void DiscardLeftRecovery(LeftRecovery& left)
{
    if (left.fd < 0) {
        return;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(left.fd, &held) == 0 && lstat(left.path.c_str(), &named) == 0 && SameInode(held, named)) {
        unlink(left.path.c_str());
    }
    ReleaseLeftRecovery(left);
}

void ReleaseLeftRecovery(LeftRecovery& left)
{
    if (left.fd >= 0) {
        close(left.fd);
        left.fd = -1;
    }
}
