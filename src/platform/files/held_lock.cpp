// Open-file locks: held by the open file itself, so they die with the process that holds it.
#include "platform/files/held_lock.h"

#include <cerrno>

#include <fcntl.h>

HeldLock HoldWriteLock(int fd)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    if (fcntl(fd, F_OFD_SETLK, &whole) == 0) {
        return HeldLock::HELD;
    }
    return errno == EAGAIN || errno == EACCES ? HeldLock::BUSY : HeldLock::UNSUPPORTED;
}
