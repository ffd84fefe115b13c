// Loading a datafile only after it proved whole and ours: the library's loader crashes on damage.
#pragma once

#include <cstddef>
#include <string>

struct DATAFILE;

// Objects first to last (inclusive) of a datafile, each of one kind (DAT_BITMAP, DAT_FONT, ...).
struct DatafileObjectRun {
    int first;
    int last;
    int kind;
};

// Every object a datafile must hold for the game.
struct DatafileLayout {
    const DatafileObjectRun* runs;
    std::size_t count;
};

// The name of the manifest the build writes into the data folder: one line per datafile,
// "<path below the data folder> <size in bytes> <SHA-256 in hex>".
extern const char* const DATAFILE_MANIFEST_NAME;

// The manifest that vouches for `path` ("data//misc//menus.dat": the data folder is the one above
// the datafile's own) and the name `path` has in it. False when the path has no such folder.
bool ManifestEntryFor(const char* path, std::string& manifestPath, std::string& entryName);

// True when the manifest lists the file with exactly its size and digest.
bool DatafileMatchesManifest(const char* path);

// True, with a message naming the manifest, the reason and the cure, when the manifest itself
// (missing, unreadable, or without a line for `path`) is why `path` is refused.
bool DatafileManifestProblem(const char* path, std::string& message);

// True when every object of the layout is there, before the end marker, with its kind.
bool DatafileHoldsLayout(const DATAFILE* data, const DatafileLayout& layout);

// load_datafile of exactly the bytes the manifest vouches for (read once, checked, and loaded from a
// private memory file), when they hold the layout; nullptr otherwise, exactly as for a missing
// file, so every caller keeps its one failure path.
DATAFILE* LoadCheckedDatafile(const char* path, const DatafileLayout& layout);
