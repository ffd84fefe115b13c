// A tool's output written whole, so that a failure shows, even one the system reports only at the close.
#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <sys/stat.h>

namespace {

// An error of 0 is a failure whose reason is no longer known.
bool Failed(const char* tool, const std::string& what, int error)
{
    if (error == 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, what.c_str());
    } else {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, what.c_str(), std::strerror(error));
    }
    return false;
}

}  // namespace

bool WriteOutputFile(const char* tool, const std::string& path, const void* data, std::size_t size)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return Failed(tool, path, errno);
    }
    struct stat opened;
    const bool regular = fstat(fileno(out), &opened) == 0 && S_ISREG(opened.st_mode);
    bool written = std::fwrite(data, 1, size, out) == size;
    int error = written ? 0 : errno;
    // A small file sits in the buffer until here: a full disk shows only at the close.
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        return true;
    }
    // A half-written output with a fresh time would pass for built at the next build. Only a
    // regular file goes: the output may be a device such as /dev/full.
    if (regular) {
        std::remove(path.c_str());
    }
    return Failed(tool, path, error);
}

bool StandardOutputWritten(const char* tool)
{
    std::cout.flush();
    if (std::fflush(stdout) != 0) {
        return Failed(tool, "the standard output", errno);
    }
    // A write that failed before, when the buffer filled, left its mark but not its reason.
    if (std::ferror(stdout) || !std::cout) {
        return Failed(tool, "the standard output", 0);
    }
    return true;
}
