// Saving a whole file through a temporary of our own that replaces the real target in one step.
#include "platform/files/file_replace.h"

#include "platform/files/descriptor_writes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int MAX_LINK_HOPS = 40;
const char* const LEFTOVER_MARK = ".save-";
// mkstemp fills the last six characters of the name with letters and digits.
constexpr std::size_t RANDOM_PART = 6;
// A fresh temporary taken by a leftover sweep in the instant before we locked it: try another.
constexpr int TEMPORARY_ATTEMPTS = 4;

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A leftover is removed only when it is a plain file of ours that no live save holds: each save
// keeps its temporary locked until the rename, and the lock dies with the process. An empty
// target name takes the leftovers of every file in the folder.
void RemoveLeftovers(const std::string& folder, const std::string& targetName)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (dirent* entry = readdir(dir)) {
        if (targetName.empty() ? !IsAnySaveLeftoverName(entry->d_name) : !IsSaveLeftoverName(targetName, entry->d_name)) {
            continue;
        }
        std::string path = folder + "/" + entry->d_name;
        int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened;
        struct stat named;
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
            unlink(path.c_str());
        }
        close(fd);
    }
    closedir(dir);
}

// A new temporary beside the target, locked for the life of the save. -1 when none can be made,
// with errno telling why.
int MakeTemporary(const std::string& folder, const std::string& targetName, std::string& temporaryPath)
{
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        std::string pattern = folder + "/." + targetName + LEFTOVER_MARK + std::string(RANDOM_PART, 'X');
        int fd = mkostemp(&pattern[0], O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        struct stat opened;
        struct stat named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 && lstat(pattern.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            temporaryPath = pattern;
            return fd;
        }
        // A sweep took it: the name is no longer ours to remove.
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

mode_t NewFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The old content is gone from the first byte written: used only where no temporary can be made.
bool WriteInPlace(int fd, const struct stat& old, const void* data, std::size_t size)
{
    if (static_cast<off_t>(size) > old.st_size) {
        // Reserve the room first, so a full disk refuses the save before a byte is changed.
        int reserved = posix_fallocate(fd, 0, static_cast<off_t>(size));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            ftruncate(fd, old.st_size);
            return false;
        }
    }
    return lseek(fd, 0, SEEK_SET) == 0 && WriteAllBytes(fd, data, size) && ftruncate(fd, static_cast<off_t>(size)) == 0 &&
           fsync(fd) == 0;
}

bool WriteTemporary(int fd, const struct stat* old, const void* data, std::size_t size)
{
    if (!WriteAllBytes(fd, data, size)) {
        return false;
    }
    if (old != nullptr) {
        if (old->st_uid != geteuid() || old->st_gid != getegid()) {
            // Keeps the owner where we may (as root, or a group we belong to); the content matters more.
            if (fchown(fd, old->st_uid, old->st_gid) != 0) {
                errno = 0;
            }
        }
        if (fchmod(fd, old->st_mode & 07777) != 0) {
            return false;
        }
    } else if (fchmod(fd, NewFileMode()) != 0) {
        return false;
    }
    return fsync(fd) == 0;
}

}  // namespace

bool ResolveSaveTarget(const std::string& path, std::string& target)
{
    std::string current = path;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        char link[PATH_MAX];
        ssize_t length = readlink(current.c_str(), link, sizeof(link));
        if (length < 0) {
            // Not a link (or not there yet): this is the file itself.
            if (errno == EINVAL || errno == ENOENT) {
                target = current;
                return true;
            }
            return false;
        }
        if (static_cast<std::size_t>(length) >= sizeof(link)) {
            return false;
        }
        std::string next(link, static_cast<std::size_t>(length));
        current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    return false;
}

bool IsSaveLeftoverName(const std::string& targetName, const std::string& entryName)
{
    const std::string prefix = "." + targetName + LEFTOVER_MARK;
    if (targetName.empty() || entryName.size() != prefix.size() + RANDOM_PART ||
        entryName.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < entryName.size(); ++i) {
        char c = entryName[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

bool IsAnySaveLeftoverName(const std::string& entryName)
{
    const std::size_t mark = entryName.rfind(LEFTOVER_MARK);
    if (entryName.size() < 2 || entryName[0] != '.' || mark == std::string::npos || mark < 2) {
        return false;
    }
    return IsSaveLeftoverName(entryName.substr(1, mark - 1), entryName);
}

void SweepSaveLeftovers(const std::string& folder)
{
    RemoveLeftovers(folder, "");
}

bool ReplaceFileContents(const char* path, const void* data, std::size_t size)
{
    std::string target;
    if (path == nullptr || path[0] == '\0' || !ResolveSaveTarget(path, target)) {
        return false;
    }
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    if (name.empty()) {
        return false;
    }

    // An existing target must take a plain open for writing, as it would without the temporary.
    struct stat old;
    bool exists = stat(target.c_str(), &old) == 0;
    int targetFd = -1;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            return false;
        }
        targetFd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (targetFd < 0) {
            return false;
        }
    } else if (errno != ENOENT) {
        return false;
    }

    // A file with other names keeps them only when its own content changes: a rename would leave
    // the other names with the old content.
    if (exists && old.st_nlink > 1) {
        const bool written = WriteInPlace(targetFd, old, data, size);
        return close(targetFd) == 0 && written;
    }

    RemoveLeftovers(folder, name);
    std::string temporary;
    int fd = MakeTemporary(folder, name, temporary);
    bool stored = false;
    int why = errno;
    if (fd >= 0) {
        // Renamed while still locked, so no sweep can take it between the last write and the rename.
        stored = WriteTemporary(fd, exists ? &old : nullptr, data, size);
        if (stored && rename(temporary.c_str(), target.c_str()) != 0) {
            why = errno;
            stored = false;
        } else {
            // Written and swapped in, or failed for want of room or rights: no second try in place.
            why = 0;
        }
        if (!stored) {
            unlink(temporary.c_str());
        }
        close(fd);
        if (stored) {
            SyncFolder(folder);
        }
    }
    // A folder that takes no new file (or lets us replace no one else's, as a sticky folder does),
    // or a name too long for a temporary beside it: an existing, writable target is written in place.
    if (!stored && targetFd >= 0 && (why == EACCES || why == EPERM || why == EROFS || why == ENAMETOOLONG)) {
        stored = WriteInPlace(targetFd, old, data, size);
    }
    if (targetFd >= 0) {
        stored = close(targetFd) == 0 && stored;
    }
    return stored;
}
