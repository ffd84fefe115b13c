// Small text files the player may have touched (settings, progress), read through the untrusted-file
// reader, and the folders they live in.
#include "platform/files/player_file_read.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/files/untrusted_file.h"

// Reads a player's file whole or not at all, and makes the folders such files live in. Opening and
// reading share one failure path: the text is emptied again, since a read may fail after some of
// it was added, and the reader's fault picks the result. Faults without a case of their own come
// out as UNREADABLE.
PlayerFileRead ReadPlayerFile(const std::string& path, std::size_t maxBytes, std::string& text)
{
    UntrustedFile file;
    text.clear();
    if (file.Open(path.c_str(), maxBytes) && file.ReadRest(text)) {
        return PlayerFileRead::READ;
    }
    text.clear();
    switch (file.Fault()) {
    case UntrustedFileFault::MISSING:
        return PlayerFileRead::MISSING;
    case UntrustedFileFault::NOT_A_FILE:
        return PlayerFileRead::NOT_A_FILE;
    case UntrustedFileFault::TOO_LARGE:
        return PlayerFileRead::TOO_LARGE;
    default:
        return PlayerFileRead::UNREADABLE;
    }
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
        built /= part;
        // EEXIST is no failure: another process may make the folder between the look and the
        // mkdir.
        if (!std::filesystem::exists(built, error) && mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // A plain file at this name passes the loop as existing and is refused here.
    return std::filesystem::is_directory(folder, error);
}
