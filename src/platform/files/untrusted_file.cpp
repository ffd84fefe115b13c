// Reading a file the player can touch: never blocking, regular files only, bounded by its format.
#include "platform/files/untrusted_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a file once, checks what was opened, and then reads through that same descriptor. Open has
// to succeed before the reads, as it sets the descriptor and the bound. Sequential reads share the
// file position and a running count of bytes, which holds the final read to the bound; reads at an
// offset touch neither. Failures go through one helper that records the fault and its words.
constexpr std::size_t CHUNK_SIZE = 4096;

}  // namespace

// Also closes a file that Open refused after opening it, which is why Open returns early without
// closing.
UntrustedFile::~UntrustedFile()
{
    if (fd >= 0) {
        close(fd);
    }
}

bool UntrustedFile::Open(const char* path, std::uint64_t maxSize)
{
    if (path == nullptr) {
        return Fail(UntrustedFileFault::MISSING, "no file named");
    }
    fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Fail(errno == ENOENT ? UntrustedFileFault::MISSING : UntrustedFileFault::UNREADABLE, std::strerror(errno));
    }
    struct stat status;
    // Asks the descriptor, not the path, so the file checked is the one read even if the name is
    // changed meanwhile.
    if (fstat(fd, &status) != 0) {
        return Fail(UntrustedFileFault::UNREADABLE, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return Fail(UntrustedFileFault::NOT_A_FILE, S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file");
    }
    size = static_cast<std::uint64_t>(status.st_size);
    if (size > maxSize) {
        return Fail(UntrustedFileFault::TOO_LARGE, "it is larger than " + std::to_string(maxSize) + " bytes");
    }
    bound = maxSize;
    // A regular file never blocks, but reads stay plain ones.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

// Returns false so that a caller can record the fault and leave in one statement.
bool UntrustedFile::Fail(UntrustedFileFault why, std::string words)
{
    fault = why;
    reason = std::move(words);
    return false;
}

bool UntrustedFile::ReadExactly(void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < count) {
        // A read may give fewer bytes than asked, so the loop goes on from what it has; zero means
        // the end came early.
        ssize_t n = read(fd, bytes + got, count - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return Fail(UntrustedFileFault::UNREADABLE, n < 0 ? std::strerror(errno) : "it is shorter than it says");
        }
        got += static_cast<std::size_t>(n);
    }
    // Counted so that a later ReadRest takes these bytes off the bound too.
    done += got;
    return true;
}

bool UntrustedFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < count) {
        ssize_t n = pread(fd, bytes + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return Fail(UntrustedFileFault::UNREADABLE, n < 0 ? std::strerror(errno) : "it is shorter than it says");
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool UntrustedFile::ReadRest(std::string& text)
{
    char chunk[CHUNK_SIZE];
    while (true) {
        // One byte past the bound tells a file that grew since it was opened.
        const std::uint64_t room = bound + 1 - done;
        // With a bound of 10 and 10 bytes done, room is 1: reading nothing proves the end, while
        // one more byte makes 11 and fails.
        ssize_t n = read(fd, chunk, room < sizeof(chunk) ? static_cast<std::size_t>(room) : sizeof(chunk));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Fail(UntrustedFileFault::UNREADABLE, std::strerror(errno));
        }
        if (n == 0) {
            return true;
        }
        done += static_cast<std::uint64_t>(n);
        // Checked before the append, so the text never receives the chunk that crosses the bound,
        // though earlier chunks stay in it.
        if (done > bound) {
            return Fail(UntrustedFileFault::TOO_LARGE, "it is larger than " + std::to_string(bound) + " bytes");
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

bool ReadUntrustedFile(const char* path, std::uint64_t maxSize, std::string& text, std::string& reason)
{
    UntrustedFile file;
    text.clear();
    if (!file.Open(path, maxSize) || !file.ReadRest(text)) {
        // The reason is copied out because the reader ends with this function.
        reason = file.Reason();
        text.clear();
        return false;
    }
    return true;
}
