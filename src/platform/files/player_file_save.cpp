// Saving a small text file of the player's that other copies of the game save too, under its lock
// and over what it holds now, never through a link to a file that is not the game's.
#include "platform/files/player_file_save.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/file_lock.h"
#include "platform/files/file_replace.h"
#include "platform/files/player_file_read.h"

namespace {

const char* const ASIDE_SUFFIX = ".bad";
// What stands at the path may change between a look and the lock (another copy makes the file or
// puts it aside): look again, but not for ever.
constexpr int SETTLE_ATTEMPTS = 4;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(PlayerFileSave& save, const std::string& why)
{
    save.why = why;
    return false;
}

// A link a save may go through: to a regular file of the player's, in a folder of theirs.
bool LinkLeadsToOwnFile(const std::string& path)
{
    std::string target;
    struct stat file;
    struct stat folder;
    return ResolveSaveTarget(path, target) && stat(target.c_str(), &file) == 0 && S_ISREG(file.st_mode) &&
           file.st_uid == geteuid() && stat(FolderOf(target).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_uid == geteuid();
}

// The name itself is renamed, a link and not what it leads to; the newest replaces an older one.
bool PutAside(const std::string& path, PlayerFileSave& save)
{
    const std::string aside = path + ASIDE_SUFFIX;
    if (rename(path.c_str(), aside.c_str()) != 0) {
        return Fail(save, "the old " + NameOf(path) + " could not be kept aside (" + std::strerror(errno) + ")");
    }
    save.keptAside = aside;
    return true;
}

// Leaves a regular file (or a link the save may follow) at `path`, so that it can be locked: a new
// empty one where there was none, a link to anything else put aside first.
bool Settle(const std::string& path, PlayerFileSave& save)
{
    for (int attempt = 0; attempt < SETTLE_ATTEMPTS; ++attempt) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return Fail(save, std::strerror(errno));
            }
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd >= 0) {
                close(fd);
                return true;
            }
            if (errno != EEXIST) {
                return Fail(save, std::strerror(errno));
            }
            continue;
        }
        if (S_ISLNK(status.st_mode)) {
            if (LinkLeadsToOwnFile(path)) {
                return true;
            }
            if (!PutAside(path, save)) {
                return false;
            }
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            return true;
        }
        return Fail(save, NameOf(path) + (S_ISDIR(status.st_mode) ? " is a folder" : " is not a regular file"));
    }
    return Fail(save, NameOf(path) + " keeps changing");
}

}  // namespace

PlayerFileSave SavePlayerFile(const std::string& path, std::size_t maxBytes, const OwnFileTest& isOwn,
                              const FileMerge& merge)
{
    PlayerFileSave save;
    const std::string folder = FolderOf(path);
    if (!MakePlayerFolder(folder)) {
        Fail(save, "the folder " + folder + " cannot be used");
        return save;
    }
    FileLock lock;
    bool locked = false;
    for (int attempt = 0; attempt < SETTLE_ATTEMPTS && !locked; ++attempt) {
        if (!Settle(path, save)) {
            return save;
        }
        locked = lock.Acquire(path.c_str(), PLAYER_FILE_LOCK_WAIT_MS);
    }
    if (!locked) {
        Fail(save, NameOf(path) + " could not be locked (another copy of the game may hold it)");
        return save;
    }

    // Read again under the lock: another copy may have saved since this one read the file.
    std::string text;
    const PlayerFileRead read = ReadPlayerFile(path, maxBytes, text);
    const bool own = read == PlayerFileRead::MISSING || (read == PlayerFileRead::READ && (text.empty() || isOwn(text)));
    if (!own && !PutAside(path, save)) {
        return save;
    }
    const bool mergeable = own && save.keptAside.empty() && read == PlayerFileRead::READ && !text.empty();
    const std::string merged = merge(mergeable ? &text : nullptr);
    std::string target;
    if (!ResolveSaveTarget(path, target)) {
        target = path;
    }
    errno = 0;
    if (!ReplaceFileContents(path.c_str(), merged.data(), merged.size())) {
        Fail(save, errno != 0 ? std::strerror(errno) : "the file could not be replaced");
        return save;
    }
    save.saved = true;
    save.written = target;
    return save;
}
