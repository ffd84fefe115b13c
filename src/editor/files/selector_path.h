// The file selector's start folder and the check of what it hands back, as plain path logic.
#pragma once

#include <cstddef>
#include <string>

// The longest path, in bytes, that the library's file selector keeps whole: it makes the start
// folder absolute in buffers of 1024 bytes, and past that it opens at the filesystem root or cuts
// the chosen name short.
constexpr std::size_t SELECTOR_PATH_LIMIT = 1023;
// Room kept after the start folder for the name of a level.
constexpr std::size_t SELECTOR_NAME_ROOM = 64;

// `folder` as an absolute folder with a trailing separator, taken from `workingDirectory` when it
// is relative. Empty when there is no working directory to take it from, or when the result would
// leave the selector no room for a file name.
std::string SelectorStartFolder(const std::string& folder, const std::string& workingDirectory);

// Whether a path the selector returned is the one the user meant: an absolute path naming a file,
// shorter than the length at which the selector cuts paths.
bool SelectorChoiceIsWhole(const std::string& chosen);

// The process's working directory; empty when it cannot be had (too long a path, a removed folder).
std::string CurrentWorkingDirectory();
