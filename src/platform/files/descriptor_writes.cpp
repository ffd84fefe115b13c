// Writing through an open file descriptor, and making a folder's changes durable.
#include "platform/files/descriptor_writes.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// Sends a buffer to a descriptor in a loop, and separately syncs a folder, which
// ReplaceFileContents does only after its rename has succeeded.
bool WriteAllBytes(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = write(fd, bytes + done, size - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take less than asked: 6 of 10 bytes leaves 4 for the next pass.
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
