// Temporary folders for tests: every scratch folder of a test is one of these.
#pragma once

#include <string>

// Every name in a folder, sorted, each followed by a space: what a test compares a folder by.
std::string FolderListing(const std::string& dir);

// A new empty folder "brellox-<name>.XXXXXX" in `parent` (the system's temporary folder when
// empty), removed with all it holds when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& name = "test", const std::string& parent = "");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    // Whole text of a file below the folder; empty when it cannot be read.
    std::string Read(const std::string& relativePath) const;

private:
    std::string path;
};

// A temporary folder with an empty data/ folder, entered for the life of the object.
class ScratchDir : public TempFolder {
public:
    ScratchDir();
    ~ScratchDir();

private:
    std::string previous;
};
