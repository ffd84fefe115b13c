// The rules for the name a level is saved under: its extension, and when a replace is asked first.
#include "editor/files/save_name.h"

#include <filesystem>
#include <system_error>

namespace {

// Plain path logic that compares names and looks at the disk but writes nothing; the replace check
// rests on the same-file test.
const char* const LEVEL_EXTENSION = ".map";

}  // namespace

std::string WithLevelExtension(const std::string& path)
{
    const std::filesystem::path name = std::filesystem::path(path).filename();
    // A leading dot alone is no extension: "cave" and ".map" become "cave.map" and ".map.map",
    // while "cave.txt" stays.
    if (name.empty() || name.has_extension()) {
        return path;
    }
    return path + LEVEL_EXTENSION;
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error) && !error) {
        return true;
    }
    // Reached also when the files cannot be compared on disk; then only spelling counts, so
    // "a/../b.map" matches "b.map".
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

bool SaveAsksToReplace(const std::string& chosen, const std::string& editedPath,
                       const std::vector<std::string>& shippedLevels)
{
    std::error_code error;
    if (!std::filesystem::exists(chosen, error)) {
        return false;
    }
    // Checked before the edited file's exemption, so a shipped level asks even while it is being
    // edited.
    for (const std::string& shipped : shippedLevels) {
        if (SameFile(chosen, shipped)) {
            return true;
        }
    }
    // An untitled level has an empty path, which matches nothing, so any existing file asks.
    return !SameFile(chosen, editedPath);
}

std::string ReplaceQuestion(const std::string& path)
{
    return "Replace " + std::filesystem::path(path).filename().string() + "?";
}
