// The file selector's start folder and the check of what it hands back, as plain path logic.
#include "editor/files/selector_path.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

constexpr char SEPARATOR = '/';
// getcwd's buffer starts here and doubles while the path does not fit.
constexpr std::size_t FIRST_CWD_BUFFER = 1024;
constexpr std::size_t LAST_CWD_BUFFER = 1 << 20;

}  // namespace

std::string SelectorStartFolder(const std::string& folder, const std::string& workingDirectory)
{
    std::filesystem::path absolute(folder);
    if (!absolute.is_absolute()) {
        if (workingDirectory.empty()) {
            return {};
        }
        absolute = std::filesystem::path(workingDirectory) / folder;
    }
    std::string start = absolute.lexically_normal().string();
    if (start.empty() || start.back() != SEPARATOR) {
        start += SEPARATOR;
    }
    if (start.size() + SELECTOR_NAME_ROOM > SELECTOR_PATH_LIMIT) {
        return {};
    }
    return start;
}

bool SelectorChoiceIsWhole(const std::string& chosen)
{
    return !chosen.empty() && chosen.front() == SEPARATOR && chosen.back() != SEPARATOR &&
           chosen.size() < SELECTOR_PATH_LIMIT;
}

std::string CurrentWorkingDirectory()
{
    for (std::size_t size = FIRST_CWD_BUFFER; size <= LAST_CWD_BUFFER; size *= 2) {
        std::vector<char> buffer(size);
        if (getcwd(buffer.data(), buffer.size()) != nullptr) {
            return buffer.data();
        }
        if (errno != ERANGE) {
            return {};
        }
    }
    return {};
}
