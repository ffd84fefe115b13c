// Temporary folders for tests, and the working directory of tests that read and write under data/.
#include "support/scratch_dir.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// TempFolder owns a folder on disk, and ScratchDir builds on it by also moving the process into
// that folder, so relative paths under data/ land there. The working directory belongs to the
// whole process, so nested ScratchDirs must go in the reverse order of their making. Listings are
// sorted because directory iteration promises no order.
std::string FolderListing(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += name + " ";
    }
    return text;
}

TempFolder::TempFolder(const std::string& name, const std::string& parent)
{
    const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
    std::string pattern = (base / ("brellox-" + name + ".XXXXXX")).string();
    // Without its folder a test would write where it stands, and the removal would empty that.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(pattern.c_str());
        std::abort();
    }
    // mkdtemp has written the real name over the X's in place.
    path = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::Read(const std::string& relativePath) const
{
    std::ifstream in(std::filesystem::path(path) / relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ScratchDir::ScratchDir()
{
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd)) != nullptr) {
        previous = cwd;
    }
    std::filesystem::create_directories(std::filesystem::path(Path()) / "data");
    if (chdir(Path().c_str()) != 0) {
        std::abort();
    }
}

// Runs before the TempFolder destructor, so the process has left the folder by the time it is
// removed.
ScratchDir::~ScratchDir()
{
    if (!previous.empty() && chdir(previous.c_str()) != 0) {
        std::abort();
    }
}
