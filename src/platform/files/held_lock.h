// A write lock held for as long as a file stays open in this process, and never longer than the
// process: an open-file (fcntl) lock, which closing another descriptor of the same file keeps.
#pragma once

enum class HeldLock {
    HELD,
    // Another open file holds it: another running copy of the game, or another part of this one.
    BUSY,
    // The file system keeps no such locks; the file is used without one.
    UNSUPPORTED,
};

// Takes the lock on the whole of the file open (for writing) as `fd`, without waiting.
HeldLock HoldWriteLock(int fd);
