// Small text files the player may have touched (settings, progress): read through the
// untrusted-file reader, a regular file only, bounded, never waiting.
#pragma once

#include <cstddef>
#include <string>

enum class PlayerFileRead {
    READ,
    MISSING,
    NOT_A_FILE,  // a folder, a pipe, a device
    TOO_LARGE,
    UNREADABLE,
};

// Reads the whole file into `text` when it is a regular file of at most `maxBytes`.
PlayerFileRead ReadPlayerFile(const std::string& path, std::size_t maxBytes, std::string& text);

// Words for the log: "is a folder or device", "is too large", "cannot be read".
const char* DescribePlayerFileRead(PlayerFileRead result);

// Makes every missing folder on the way to `folder`, private to the player.
bool MakePlayerFolder(const std::string& folder);
