// Reading a small text file the player may have touched: a regular file only, bounded, never waiting.
#include "platform/player_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

// Reads a whole file into the caller's string and reports how that ended; the string holds text
// only after READ. The path is opened first and the checks are made on the open descriptor, so the
// file checked is the file read even if the path is replaced meanwhile. Apart from reading, a
// result can be put into words and a folder path built level by level.
PlayerFileRead ReadPlayerFile(const std::string& path, std::size_t maxBytes, std::string& text)
{
    text.clear();
    // Non-blocking: a pipe put in the file's place must not hold the game.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing parent folder gives ENOENT as well, so it also counts as MISSING.
        return errno == ENOENT ? PlayerFileRead::MISSING : PlayerFileRead::UNREADABLE;
    }
    struct stat status {};
    PlayerFileRead result = PlayerFileRead::READ;
    if (fstat(fd, &status) != 0) {
        result = PlayerFileRead::UNREADABLE;
    } else if (!S_ISREG(status.st_mode)) {
        result = PlayerFileRead::NOT_A_FILE;
    } else if (static_cast<std::size_t>(status.st_size) > maxBytes) {
        result = PlayerFileRead::TOO_LARGE;
    } else {
        char buffer[4096];
        while (true) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got == 0) {
                break;
            }
            if (got < 0) {
                // A signal came before any data did; nothing is lost by reading again.
                if (errno == EINTR) {
                    continue;
                }
                result = PlayerFileRead::UNREADABLE;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
            // The file may grow while it is read.
            if (text.size() > maxBytes) {
                result = PlayerFileRead::TOO_LARGE;
                break;
            }
        }
    }
    close(fd);
    if (result != PlayerFileRead::READ) {
        text.clear();
    }
    return result;
}

const char* DescribePlayerFileRead(PlayerFileRead result)
{
    switch (result) {
    case PlayerFileRead::READ:
        return "was read";
    case PlayerFileRead::MISSING:
        return "is missing";
    case PlayerFileRead::NOT_A_FILE:
        return "is not a regular file";
    case PlayerFileRead::TOO_LARGE:
        return "is too large";
    default:
        return "cannot be read";
    }
}

bool MakePlayerFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path built;
    for (const std::filesystem::path& part : std::filesystem::path(folder)) {
        // For "/a/b" this grows through "/", "/a" and "/a/b", so parents exist before their
        // children.
        built /= part;
        // EEXIST is accepted because something else may create the folder between the test and
        // mkdir.
        if (!std::filesystem::exists(built, error) && mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // A plain file at the path passes the loop but fails here, as does an empty path.
    return std::filesystem::is_directory(folder, error);
}
