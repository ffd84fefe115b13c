// Reading a file the player can touch: never blocking, regular files only, bounded by its format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Why a file could not be used, for callers that answer each case differently.
enum class UntrustedFileFault {
    NONE,
    MISSING,
    NOT_A_FILE,  // a folder, a pipe, a device
    TOO_LARGE,
    UNREADABLE,
};

// An open file that proved to be a regular one (after any symbolic links); closed with the object.
class UntrustedFile {
public:
    UntrustedFile() = default;
    ~UntrustedFile();
    UntrustedFile(const UntrustedFile&) = delete;
    UntrustedFile& operator=(const UntrustedFile&) = delete;

    // Opens without waiting (a FIFO would wait for a writer for ever) and refuses anything but a
    // regular file no larger than `maxSize`. False with Reason() set.
    bool Open(const char* path, std::uint64_t maxSize);
    // Size of the file when it was opened.
    std::uint64_t Size() const { return size; }
    // Exactly `count` bytes from the current position; false when the file ends first.
    bool ReadExactly(void* buffer, std::size_t count);
    // Exactly `count` bytes from `offset`, the current position left alone; false past the end.
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t count);
    // What is left, up to the bound given to Open; false when the file grew past it.
    bool ReadRest(std::string& text);
    const std::string& Reason() const { return reason; }
    UntrustedFileFault Fault() const { return fault; }

private:
    bool Fail(UntrustedFileFault why, std::string words);

    int fd = -1;
    std::uint64_t size = 0;
    std::uint64_t bound = 0;
    std::uint64_t done = 0;
    std::string reason;
    UntrustedFileFault fault = UntrustedFileFault::NONE;
};

// The whole of a small file: Open then ReadRest. False with `reason` set.
bool ReadUntrustedFile(const char* path, std::uint64_t maxSize, std::string& text, std::string& reason);
