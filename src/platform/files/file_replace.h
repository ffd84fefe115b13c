// Saving a whole file so that it respects the file it replaces: links, mode, rights and old content.
#pragma once

#include <cstddef>
#include <string>

// The file a save must change: `path` itself, or the file its chain of symbolic links ends at
// (which need not exist yet). False when the chain loops or cannot be read.
bool ResolveSaveTarget(const std::string& path, std::string& target);

// True for a name that ReplaceFileContents gives its temporary copies of a file named
// `targetName` in the same folder: ".<targetName>.save-" and six letters or digits.
bool IsSaveLeftoverName(const std::string& targetName, const std::string& entryName);

// Same rule for the temporaries of any file: a dot, the file's name, ".save-" and six characters.
bool IsAnySaveLeftoverName(const std::string& entryName);

// Removes the temporaries that killed saves left in `folder`, under the rules of the sweep each
// save makes: plain files of ours that no live save holds.
void SweepSaveLeftovers(const std::string& folder);

// Stores `size` bytes as the whole content of `path`, through any symbolic link, keeping the mode
// of an existing file. A file with more than one hard link is written in place instead, after
// room for the new content is reserved, so that every name sees it; a failure before the
// first byte keeps the old content, one during the writing can leave it mixed. The bytes go into a temporary file of our own beside the target, flushed to
// disk, which then replaces the target in one step, so the old content stays whole until the new is
// complete. An existing target that is not a writable regular file is refused, as a plain open
// for writing would refuse it. When the folder takes no new file but the target is writable, the
// target is written in place and flushed. Leftovers of an interrupted save of the same target are
// removed first. False when nothing was stored.
bool ReplaceFileContents(const char* path, const void* data, std::size_t size);
