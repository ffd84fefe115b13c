// An advisory lock on a file that saves replace by renaming, held across a read, a change and a save.
#pragma once

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the exclusive lock on the file `path` names now (through links), waiting up to
    // `timeoutMs` for another holder. A file replaced while we waited is locked anew, so the lock
    // always covers the current content. False when the file cannot be opened or the wait ran out.
    bool Acquire(const char* path, int timeoutMs);
    void Release();

private:
    int fd = -1;
};
