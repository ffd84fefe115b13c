// Temporary working directories for tests that read and write files under data/.
#include "support/scratch_dir.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// Gives a test its own working directory: the constructor creates and enters it, and the
// destructor goes back and deletes it with its contents. Code under test that uses relative paths
// such as data/ then works on files of that test. The working directory belongs to the whole
// process, so objects with overlapping lives must end in reverse order.
std::string FolderListing(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so without the sort equal folders could give different
    // texts.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += name + " ";
    }
    return text;
}

ScratchDir::ScratchDir()
{
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd)) != nullptr) {
        previous = cwd;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "brellox-test.XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path = made != nullptr ? made : ".";
    std::filesystem::create_directories(std::filesystem::path(path) / "data");
    // Going on in the wrong directory would let a test write over other files.
    if (chdir(path.c_str()) != 0) {
        std::abort();
    }
}

ScratchDir::~ScratchDir()
{
    if (!previous.empty() && chdir(previous.c_str()) != 0) {
        std::abort();
    }
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchDir::Read(const std::string& relativePath) const
{
    std::ifstream in(std::filesystem::path(path) / relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
