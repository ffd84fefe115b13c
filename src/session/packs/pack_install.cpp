// Installing a level pack: an archive checked whole, then unpacked to a folder of its id in one step.
#include "session/packs/pack_install.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/files/descriptor_writes.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_replace.h"
#include "platform/files/player_file_read.h"

namespace fs = std::filesystem;

namespace {

// Another install of the same folder (the game's start and a command line at once) is waited for.
constexpr int LOCK_WAIT_MS = 5000;
// A new pack is built under the first, an old one set aside under the second while it is swapped.
constexpr const char* NEW_MARK = ".brellox-install-";
// The two marks decide what a sweep does after a killed install: a folder under the first is
// removed, one under this may be put back.
constexpr const char* OLD_MARK = ".brellox-old-";
// mkdtemp's pattern: it replaces the six X's in place. IsPackInstallLeftoverName relies on the
// length staying the same.
constexpr const char* RANDOM_PART = "XXXXXX";

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Takes a copy of the result, so what was filled in so far, such as the archive's path and the
// manifest, stays in the refusal.
PackInstallResult Refuse(PackInstallResult result, const std::string& why)
{
    result.outcome = PackInstallOutcome::REFUSED;
    result.message = why;
    return result;
}

std::string PackWords(const PackManifest& manifest)
{
    return "'" + manifest.id + "' version " + std::to_string(manifest.version);
}

// Needs at least one character before the extension and no leading dot: 'a.brxpack' counts,
// '.brxpack' alone does not. The case must match.
bool IsDroppedArchiveName(const std::string& name)
{
    const std::size_t length = std::strlen(PACK_ARCHIVE_EXTENSION);
    return name.size() > length && name[0] != '.' &&
           name.compare(name.size() - length, length, PACK_ARCHIVE_EXTENSION) == 0;
}

// A folder of ours under a name made now; empty when none can be made.
std::string MakeTemporaryFolder(const std::string& packsFolder, const char* mark)
{
    // Made inside the packs folder itself, so that the later renames stay within one file system.
    std::string pattern = packsFolder + "/" + mark + RANDOM_PART;
    if (mkdtemp(pattern.data()) == nullptr) {
        return "";
    }
    return pattern;
}

// Errors are ignored: the callers pass folders under one of the two marks, so whatever stays
// behind is found by a later sweep.
void RemoveFolder(const std::string& folder)
{
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// What killed installs left: a half-built pack is removed; an old pack set aside goes back to
// its place when nothing took it, else it is removed. Runs under the folder's lock.
void SweepLeftovers(const std::string& packsFolder)
{
    std::error_code error;
    // The names are collected first, because removing and renaming entries during the walk could
    // change what the iterator returns.
    std::vector<std::string> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(packsFolder, error)) {
        const std::string name = entry.path().filename().string();
        // Links are passed over even under a marked name, so only real folders are restored or
        // removed.
        if (IsPackInstallLeftoverName(name) && !entry.is_symlink(error) && entry.is_directory(error)) {
            leftovers.push_back(name);
        }
    }
    for (const std::string& name : leftovers) {
        const std::string leftover = packsFolder + "/" + name;
        PackManifest manifest;
        std::vector<std::string> faults;
        // An old pack goes back only if its manifest can be read, since the folder's proper name
        // is known only from the id in there.
        if (StartsWith(name, OLD_MARK) &&
            ReadPackManifestFile(leftover + "/" + PACK_MANIFEST_NAME, manifest, faults)) {
            const std::string place = packsFolder + "/" + manifest.id;
            // symlink_status does not follow links, so even a dangling link counts as something in
            // the place. After a successful rename the `continue` skips the removal.
            if (!fs::exists(fs::symlink_status(place, error)) && std::rename(leftover.c_str(), place.c_str()) == 0) {
                continue;
            }
        }
        RemoveFolder(leftover);
    }
}

// Puts the full folder `built` where `place` is, in one step when the file system can swap two
// names. `old` is then the folder that holds the old pack, for the caller to remove. False, with
// both as they were.
bool SwapIntoPlace(const std::string& packsFolder, const std::string& built, const std::string& place,
                   bool placeExists, std::string& old, std::string& reason)
{
    // Right for the first two ways: after an exchange the name `built` holds the old pack, and
    // after a plain rename it no longer exists, so the caller's removal finds nothing.
    old = built;
    if (!placeExists) {
        if (std::rename(built.c_str(), place.c_str()) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        return true;
    }
    // The exchange is atomic: whoever opens `place` finds the old pack or the new one, with no
    // moment in which it is missing.
    if (renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0) {
        return true;
    }
    // These errors say that the kernel or the file system has no exchange; any other is a real
    // failure and ends the install.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        reason = std::strerror(errno);
        return false;
    }
    // No swap here: the old pack is set aside first, and a sweep puts it back if we die between.
    const std::string aside = MakeTemporaryFolder(packsFolder, OLD_MARK);
    // Renaming a folder onto another works when the target is empty, as the one just made is.
    if (aside.empty() || std::rename(place.c_str(), aside.c_str()) != 0) {
        reason = std::strerror(errno);
        if (!aside.empty()) {
            // rmdir takes only an empty folder, so it cannot delete a pack.
            rmdir(aside.c_str());
        }
        return false;
    }
    if (std::rename(built.c_str(), place.c_str()) != 0) {
        reason = std::strerror(errno);
        // Puts the old pack back, as the new one could not take its place.
        std::rename(aside.c_str(), place.c_str());
        return false;
    }
    old = aside;
    return true;
}

bool WriteFiles(const std::string& folder, const std::vector<PackFile>& files, std::string& reason)
{
    for (const PackFile& file : files) {
        // Cleared so that an errno left by an earlier call is not reported as the cause; if it is
        // still 0 after a failure, the general text is used.
        errno = 0;
        if (!ReplaceFileContents((folder + "/" + file.name).c_str(), file.bytes.data(), file.bytes.size())) {
            reason = "'" + file.name + "' could not be written: " +
                     (errno != 0 ? std::strerror(errno) : "the disk may be full");
            return false;
        }
    }
    // Done while the folder still has its temporary name; InstallPack syncs the packs folder
    // itself after the swap.
    SyncFolder(folder);
    return true;
}

// The version of the pack installed at `place`; false when there is none that can be read.
bool InstalledVersion(const std::string& place, int& version)
{
    PackManifest installed;
    std::vector<std::string> faults;
    // On failure `version` is not touched, so the caller's value from before the call remains.
    if (!ReadPackManifestFile(place + "/" + PACK_MANIFEST_NAME, installed, faults)) {
        return false;
    }
    version = installed.version;
    return true;
}

}  // namespace

// `installedVersion` counts only when `installed` is true. With 2 installed, an archive of version
// 3 is NEWER, 2 is SAME and 1 is OLDER.
PackVersionVerdict JudgePackVersion(bool installed, int installedVersion, int version)
{
    if (!installed) {
        return PackVersionVerdict::FIRST;
    }
    if (version > installedVersion) {
        return PackVersionVerdict::NEWER;
    }
    return version == installedVersion ? PackVersionVerdict::SAME : PackVersionVerdict::OLDER;
}

// Checks the files in memory, so a pack can be refused before anything is written. `manifest` is
// filled on the way. Files that the manifest does not name are no fault, and InstallPack writes
// them too.
bool CheckPackFiles(const std::vector<PackFile>& files, PackManifest& manifest, std::string& reason)
{
    std::map<std::string, const PackFile*> byName;
    for (const PackFile& file : files) {
        // The map points into `files` and lives only as long as this call. Of two files with one
        // name the last would count, but ReadPackArchive lets no such pair through.
        byName[file.name] = &file;
    }
    const auto found = byName.find(PACK_MANIFEST_NAME);
    if (found == byName.end()) {
        reason = std::string("it holds no ") + PACK_MANIFEST_NAME;
        return false;
    }
    if (found->second->bytes.size() > PACK_MANIFEST_MAX_BYTES) {
        reason = std::string(PACK_MANIFEST_NAME) + " is larger than " + std::to_string(PACK_MANIFEST_MAX_BYTES) +
                 " bytes";
        return false;
    }
    std::vector<std::string> faults;
    if (!ParsePackManifest(found->second->bytes, manifest, faults)) {
        reason = std::string(PACK_MANIFEST_NAME) + ": " + JoinFaults(faults);
        return false;
    }
    for (const std::string& level : manifest.levels) {
        const auto file = byName.find(level);
        if (file == byName.end()) {
            reason = "level '" + level + "' is named in " + PACK_MANIFEST_NAME + " but is not in the pack";
            return false;
        }
        if (file->second->bytes.size() > PACK_LEVEL_MAX_BYTES) {
            reason = "level '" + level + "' is larger than any level the game reads";
            return false;
        }
    }
    return true;
}

std::string ReservedIdFault(const std::string& id, const std::vector<std::string>& reservedIds)
{
    if (std::find(reservedIds.begin(), reservedIds.end(), id) == reservedIds.end()) {
        return "";
    }
    return "the id '" + PrintablePackName(id) + "' belongs to a pack that comes with the game";
}

// Everything that can be judged from the archive alone comes first, so a bad one changes nothing
// on disk. The lock is then held to the end, over the sweep, the version check, the writing and
// the swap.
PackInstallResult InstallPack(const std::string& archivePath, const std::string& packsFolder,
                              const std::vector<std::string>& reservedIds)
{
    PackInstallResult result;
    result.archive = archivePath;
    std::vector<PackFile> files;
    std::string reason;
    if (!ReadPackArchiveFile(archivePath, files, reason) || !CheckPackFiles(files, result.manifest, reason)) {
        return Refuse(result, reason);
    }
    const PackManifest& manifest = result.manifest;
    const std::string reserved = ReservedIdFault(manifest.id, reservedIds);
    if (!reserved.empty()) {
        return Refuse(result, reserved);
    }
    if (!MakePlayerFolder(packsFolder)) {
        return Refuse(result, "the packs folder " + packsFolder + " cannot be made: " + std::strerror(errno));
    }
    FileLock lock;
    // Must come before the sweep, which would otherwise remove the half-built folder of an install
    // still running.
    if (!lock.Acquire(packsFolder.c_str(), LOCK_WAIT_MS)) {
        return Refuse(result, "another install into " + packsFolder + " did not finish");
    }
    // Comes before the look at the installed version, since it may put back an old pack that a
    // killed install had set aside.
    SweepLeftovers(packsFolder);
    result.folder = packsFolder + "/" + manifest.id;
    struct stat status;
    // lstat does not follow links, so a link in the pack's place, even one to a folder, is refused
    // below and not replaced.
    const bool placeExists = lstat(result.folder.c_str(), &status) == 0;
    if (placeExists && !S_ISDIR(status.st_mode)) {
        return Refuse(result, result.folder + " is in the way (it is not a folder); remove it to install the pack");
    }
    // A folder whose manifest cannot be read counts as not installed: the verdict is FIRST, and
    // the pack is installed over it whatever its version.
    const bool readable = placeExists && InstalledVersion(result.folder, result.installedVersion);
    switch (JudgePackVersion(readable, result.installedVersion, manifest.version)) {
    case PackVersionVerdict::SAME:
        result.outcome = PackInstallOutcome::ALREADY_INSTALLED;
        result.message = PackWords(manifest) + " is already installed";
        return result;
    case PackVersionVerdict::OLDER:
        return Refuse(result, "version " + std::to_string(result.installedVersion) + " of '" + manifest.id +
                                  "' is installed, and this archive holds the older version " +
                                  std::to_string(manifest.version));
    case PackVersionVerdict::FIRST:
    case PackVersionVerdict::NEWER:
        break;
    }
    const std::string built = MakeTemporaryFolder(packsFolder, NEW_MARK);
    if (built.empty()) {
        return Refuse(result, "no folder can be made in " + packsFolder + ": " + std::strerror(errno));
    }
    std::string old;
    // A failed swap leaves the new pack under `built`, so one removal cleans up after either
    // failure.
    if (!WriteFiles(built, files, reason) ||
        !SwapIntoPlace(packsFolder, built, result.folder, placeExists, old, reason)) {
        RemoveFolder(built);
        return Refuse(result, reason);
    }
    // The old pack goes only once the new one is in place. If the process dies before this, a
    // later sweep deals with the folder by its mark.
    RemoveFolder(old);
    SyncFolder(packsFolder);
    // Follows whether a folder was there and not whether its version could be read, so replacing
    // an unreadable install is an update too.
    result.outcome = placeExists ? PackInstallOutcome::UPDATED : PackInstallOutcome::INSTALLED;
    result.message = PackWords(manifest) + " (" + manifest.title + ") is installed" +
                     (result.installedVersion >= 0 ? " over version " + std::to_string(result.installedVersion)
                      : placeExists              ? " over an install that could not be read"
                                                 : "");
    return result;
}

std::vector<PackInstallResult> InstallDroppedPacks(const std::string& packsFolder,
                                                   const std::vector<std::string>& reservedIds)
{
    std::vector<PackInstallResult> results;
    std::error_code error;
    // A missing packs folder gives an empty list and is not made here.
    if (!fs::is_directory(packsFolder, error)) {
        return results;
    }
    // The list is complete before the first install, because each install makes and renames
    // folders in the directory being walked.
    std::vector<std::string> archives;
    for (const fs::directory_entry& entry : fs::directory_iterator(packsFolder, error)) {
        if (IsDroppedArchiveName(entry.path().filename().string())) {
            archives.push_back(entry.path().string());
        }
    }
    // Path order makes the outcome repeatable. With version 1 in 'a.brxpack' and 2 in 'b.brxpack'
    // the second updates the first; with the versions the other way round the second is refused as
    // older.
    std::sort(archives.begin(), archives.end());
    for (const std::string& archive : archives) {
        // A refused archive does not stop the ones after it. Archives stay where they are, so the
        // next call reports an installed one as already installed.
        results.push_back(InstallPack(archive, packsFolder, reservedIds));
    }
    return results;
}

bool IsPackInstallLeftoverName(const std::string& name)
{
    for (const char* mark : {NEW_MARK, OLD_MARK}) {
        const std::size_t length = std::strlen(mark) + std::strlen(RANDOM_PART);
        // The length must match exactly, 17 + 6 = 23 characters for a new pack and 13 + 6 = 19 for
        // an old one, so a longer name that merely begins with a mark is left alone.
        if (StartsWith(name, mark) && name.size() == length) {
            return true;
        }
    }
    return false;
}

bool RemoveInstalledPack(const std::string& packsFolder, const std::string& id, std::string& reason)
{
    // The id becomes part of a path below, so it is checked before anything is locked or renamed.
    if (packsFolder.empty() || !IsPackId(id)) {
        reason = "there is no such pack";
        return false;
    }
    FileLock lock;
    if (!lock.Acquire(packsFolder.c_str(), LOCK_WAIT_MS)) {
        reason = "an install into " + packsFolder + " did not finish";
        return false;
    }
    const std::string place = packsFolder + "/" + id;
    struct stat status;
    // A link or a plain file under the pack's id is not an installed pack and is left as it is.
    if (lstat(place.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        reason = "it is not installed in " + packsFolder;
        return false;
    }
    // Renamed to a half-built install's name, which a sweep removes whatever happens next.
    const std::string aside = MakeTemporaryFolder(packsFolder, NEW_MARK);
    // The rename takes the pack out of its place in one step; removing its files one by one there
    // could leave a half-empty pack under its own id.
    if (aside.empty() || std::rename(place.c_str(), aside.c_str()) != 0) {
        reason = std::strerror(errno);
        if (!aside.empty()) {
            rmdir(aside.c_str());
        }
        return false;
    }
    RemoveFolder(aside);
    std::error_code error;
    // Dropped archives of the same pack go as well, or the next InstallDroppedPacks would install
    // it again.
    for (const fs::directory_entry& entry : fs::directory_iterator(packsFolder, error)) {
        std::vector<PackFile> files;
        PackManifest manifest;
        std::string ignored;
        // File names say nothing certain about the id, so each archive is read and checked in full
        // to get it from the manifest. One that fails these checks stays, as InstallPack would
        // refuse it too.
        if (!entry.is_symlink(error) && entry.is_regular_file(error) &&
            IsDroppedArchiveName(entry.path().filename().string()) &&
            ReadPackArchiveFile(entry.path().string(), files, ignored) && CheckPackFiles(files, manifest, ignored) &&
            manifest.id == id) {
            fs::remove(entry.path(), error);
        }
    }
    SyncFolder(packsFolder);
    return true;
}
