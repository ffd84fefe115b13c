// Save to pack: the edited level added to a pack being authored in pack-drafts/.
#include "editor/files/pack_draft.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/file_replace.h"
#include "platform/files/player_file_read.h"
#include "session/packs/pack_manifest.h"

namespace fs = std::filesystem;

namespace {

// What a draft's pack.ini says until its author mends it; --make-pack takes it as it is.
constexpr const char* DRAFT_AUTHOR = "unnamed";
constexpr const char* DRAFT_LICENCE = "all rights reserved";
bool WriteManifest(const std::string& folder, const PackManifest& manifest)
{
    const std::string text = FormatPackManifest(manifest);
    return ReplaceFileContents((folder + "/" + PACK_MANIFEST_NAME).c_str(), text.data(), text.size());
}

}  // namespace

std::string PackDraftsFolder(const std::string& levelsFolder)
{
    // A path ending in a slash has an empty last part: ".../levels/" must first become
    // ".../levels", or the drafts would land inside the levels folder.
    fs::path levels(levelsFolder);
    if (levels.filename().empty()) {
        levels = levels.parent_path();
    }
    return (levels.parent_path() / "pack-drafts").string();
}

std::string CurrentPackDraft(const std::string& draftsFolder)
{
    std::error_code error;
    std::vector<std::string> drafts;
    // A drafts folder that does not exist sets `error`, so the loop never runs and the answer is
    // empty.
    for (fs::directory_iterator it(draftsFolder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_symlink(error) && it->is_directory(error) &&
            fs::is_regular_file(it->path() / PACK_MANIFEST_NAME, error)) {
            drafts.push_back(it->path().string());
        }
    }
    // Directory order is unspecified; sorting makes the same draft current on each call.
    std::sort(drafts.begin(), drafts.end());
    return drafts.empty() ? "" : drafts.front();
}

std::string PackIdFromTitle(const std::string& title)
{
    std::string id;
    for (const unsigned char c : title) {
        // The byte is unsigned because std::isalnum is undefined for negative values, and the
        // limit of 128 keeps non-ASCII letters out in any locale. " Big  Caves!" gives
        // "big-caves-" here: no dash can lead, and the trim below drops the last one.
        if (std::isalnum(c) && c < 128) {
            id += static_cast<char>(std::tolower(c));
        } else if (!id.empty() && id.back() != '-') {
            id += '-';
        }
    }
    while (!id.empty() && id.back() == '-') {
        id.pop_back();
    }
    // Leaves four characters for a number from "-2" to "-999". The cut may fall just after a dash,
    // hence the second trim.
    id = id.substr(0, MAX_PACK_ID_LENGTH - 4);
    while (!id.empty() && id.back() == '-') {
        id.pop_back();
    }
    return id.empty() ? "pack" : id;
}

std::string MakePackDraftFolder(const std::string& draftsFolder, const std::string& title, std::string& why)
{
    if (!MakePlayerFolder(draftsFolder)) {
        why = "the folder " + draftsFolder + " cannot be made";
        return "";
    }
    const std::string base = PackIdFromTitle(title);
    std::string id = base;
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as taken. With "caves"
    // and "caves-2" present, the id becomes "caves-3".
    for (int number = 2; fs::exists(fs::symlink_status(draftsFolder + "/" + id, error)); ++number) {
        id = base + "-" + std::to_string(number);
    }
    const std::string folder = draftsFolder + "/" + id;
    // Also false when the folder already exists, so one that appeared since the loop is refused
    // rather than shared.
    if (!fs::create_directory(folder, error)) {
        why = "the folder " + folder + " cannot be made";
        return "";
    }
    return folder;
}

bool AddLevelToPackDraft(const std::string& draftFolder, const std::string& levelName, const std::string& title,
                         std::string& why)
{
    PackManifest manifest;
    std::vector<std::string> faults;
    std::error_code error;
    // Only a name that is wholly absent starts a new manifest; one that is there but unreadable
    // fails below and is not overwritten.
    if (!fs::exists(fs::symlink_status(draftFolder + "/" + PACK_MANIFEST_NAME, error))) {
        manifest.id = fs::path(draftFolder).filename().string();
        manifest.version = 1;
        manifest.title = title.substr(0, MAX_PACK_TEXT_LENGTH);
        manifest.author = DRAFT_AUTHOR;
        manifest.licence = DRAFT_LICENCE;
    } else if (!ReadPackManifestFile(draftFolder + "/" + PACK_MANIFEST_NAME, manifest, faults)) {
        why = "its pack.ini: " + (faults.empty() ? std::string("cannot be read") : faults.front());
        return false;
    }
    // Looked up before the limit is checked, so a level already listed can be saved again into a
    // full pack.
    if (std::find(manifest.levels.begin(), manifest.levels.end(), levelName) == manifest.levels.end()) {
        if (manifest.levels.size() >= MAX_PACK_LEVELS) {
            why = "the pack has " + std::to_string(MAX_PACK_LEVELS) + " levels, as many as a pack holds";
            return false;
        }
        manifest.levels.push_back(levelName);
    }
    if (!WriteManifest(draftFolder, manifest)) {
        why = "its pack.ini cannot be written";
        return false;
    }
    return true;
}
