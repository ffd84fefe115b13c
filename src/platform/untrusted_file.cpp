// Reading a file the player can touch: never blocking, regular files only, bounded by its format.
#include "platform/untrusted_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a file, checks its kind and size through the descriptor, and reads it either in exact
// counts or to its end. Open comes first and sets the bound; ReadExactly and ReadRest then share
// the file position and the running total in done. Each failure returns false with the cause in
// reason, and the destructor closes the descriptor.
constexpr std::size_t CHUNK_SIZE = 4096;

}  // namespace

UntrustedFile::~UntrustedFile()
{
    if (fd >= 0) {
        close(fd);
    }
}

bool UntrustedFile::Open(const char* path, std::uint64_t maxSize)
{
    if (path == nullptr) {
        reason = "no file named";
        return false;
    }
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type can
    // be checked.
    fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status;
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (fstat(fd, &status) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    size = static_cast<std::uint64_t>(status.st_size);
    if (size > maxSize) {
        reason = "it is larger than " + std::to_string(maxSize) + " bytes";
        return false;
    }
    bound = maxSize;
    // A regular file never blocks, but reads stay plain ones.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

bool UntrustedFile::ReadExactly(void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    // One read may return fewer bytes than asked, so it repeats until count is reached; end of
    // file before that is a failure.
    while (got < count) {
        ssize_t n = read(fd, bytes + got, count - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            reason = n < 0 ? std::strerror(errno) : "it is shorter than it says";
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    done += got;
    return true;
}

bool UntrustedFile::ReadRest(std::string& text)
{
    char chunk[CHUNK_SIZE];
    while (true) {
        // One byte past the bound tells a file that grew since it was opened.
        const std::uint64_t room = bound + 1 - done;
        ssize_t n = read(fd, chunk, room < sizeof(chunk) ? static_cast<std::size_t>(room) : sizeof(chunk));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (n == 0) {
            return true;
        }
        done += static_cast<std::uint64_t>(n);
        // With a bound of 10 and 4 bytes done, up to 7 more are asked for; an 11th byte in total
        // fails here.
        if (done > bound) {
            reason = "it is larger than " + std::to_string(bound) + " bytes";
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

bool ReadUntrustedFile(const char* path, std::uint64_t maxSize, std::string& text, std::string& reason)
{
    UntrustedFile file;
    text.clear();
    if (!file.Open(path, maxSize) || !file.ReadRest(text)) {
        // Chunks read before the failure are dropped, so the caller gets the whole text or none.
        reason = file.Reason();
        text.clear();
        return false;
    }
    return true;
}
