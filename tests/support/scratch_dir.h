// A temporary working directory with an empty data/ folder, entered for the life of the object.
#pragma once

#include <string>

// Every name in a folder, sorted, each followed by a space: what a test compares a folder by.
std::string FolderListing(const std::string& dir);

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path; }
    // Whole text of a file below the scratch folder; empty when it cannot be read.
    std::string Read(const std::string& relativePath) const;

private:
    std::string path;
    std::string previous;
};
