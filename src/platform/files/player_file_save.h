// Saving a small text file of the player's that other copies of the game save too (settings,
// progress): under the file's lock, merged with what it holds now, never through a link to a file
// that is not the game's, never over a file that is not the game's own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct PlayerFileSave {
    bool saved = false;
    // Why nothing was stored, in words for the player: "No space left on device".
    std::string why;
    // The file the bytes went to: the path itself, or the file its link leads to.
    std::string written;
    // Where a file or link that was not the game's own was put aside ("settings.ini.bad"); empty
    // when nothing was.
    std::string keptAside;
};

// Whether `text` (never empty) is a file of the kind being saved, as one of the game's own.
using OwnFileTest = std::function<bool(const std::string& text)>;
// The text to write over `current`, what the file holds now when it is a non-empty file of the
// game's own; null when there is nothing to merge with (a new or empty file, or one put aside):
// the copy's own whole then. Called with the lock held, so no other copy saves in between.
using FileMerge = std::function<std::string(const std::string* current)>;

// How long a save waits for another copy's save of the same file.
constexpr int PLAYER_FILE_LOCK_WAIT_MS = 2000;

// Saves `path` (making its folder): a missing file is made, an empty one or one `isOwn` takes is
// replaced, and anything else that is a file is renamed aside to PATH.bad (an older one there
// goes) before a new one is written. A link is followed only to a regular file the player owns, in
// a folder they own, that is the game's own; any other link is itself renamed aside, its target
// never touched. A folder, a FIFO or a device at the path is not saved over: the save fails.
PlayerFileSave SavePlayerFile(const std::string& path, std::size_t maxBytes, const OwnFileTest& isOwn,
                              const FileMerge& merge);
