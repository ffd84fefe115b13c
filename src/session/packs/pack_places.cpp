// Where level packs and each pack's player data live, and what the packs folder holds.
#include "session/packs/pack_places.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Holds empty folder names until SetPackPlaces replaces it. The functions that take no folder read
// it, and an empty name means there is no such folder for them.
PackPlaces places;

bool IsArchiveName(const std::string& name)
{
    const std::string extension = PACK_ARCHIVE_EXTENSION;
    // The length test comes first, so name[0] exists and a file named just like the extension does
    // not count. Names starting with '.' are passed over, and the match is by exact case.
    return name.size() > extension.size() && name[0] != '.' &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

}  // namespace

void SetPackPlaces(const PackPlaces& newPlaces)
{
    places = newPlaces;
}

const PackPlaces& CurrentPackPlaces()
{
    return places;
}

std::string PackPlayerFolder(const std::string& playerFolder, const std::string& id)
{
    // The id is checked before it becomes part of a path, so text such as "../x" gives an empty
    // string and not a folder outside playerFolder.
    if (playerFolder.empty() || !IsPackId(id)) {
        return "";
    }
    return playerFolder + "/" + id;
}

std::string PackPlayerFolder(const std::string& id)
{
    return PackPlayerFolder(places.playerFolder, id);
}

std::vector<std::string> ShippedPackIds(const std::string& shippedFolder)
{
    std::vector<std::string> ids;
    std::error_code error;
    if (shippedFolder.empty() || !fs::is_directory(shippedFolder, error)) {
        return ids;
    }
    // Given an error code, a folder that cannot be opened yields an iterator already at its end,
    // so the list just stays empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(shippedFolder, error)) {
        const std::string path = entry.path().string();
        PackManifest manifest;
        std::vector<std::string> faults;
        std::vector<PackFile> files;
        std::string reason;
        // A pack is known by the id in its manifest, not by the name of its folder or archive. One
        // that cannot be read or fails its check adds no id, and its faults are dropped here.
        if (entry.is_directory(error)) {
            if (ReadPackManifestFile(path + "/" + PACK_MANIFEST_NAME, manifest, faults)) {
                ids.push_back(manifest.id);
            }
        } else if (IsArchiveName(entry.path().filename().string()) && ReadPackArchiveFile(path, files, reason) &&
                   CheckPackFiles(files, manifest, reason)) {
            ids.push_back(manifest.id);
        }
    }
    // Directory order is unspecified, so sorting gives the same list on each run. A pack lying
    // there both as folder and archive appears twice.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> ReservedIdsForMaking(const std::string& shippedFolder, const std::string& archivePath)
{
    if (shippedFolder.empty()) {
        return {};
    }
    // Two error codes, so that success with the second path cannot clear a failure with the first.
    std::error_code intoError;
    std::error_code shippedError;
    // A bare file name has an empty parent path; making it absolute first puts the working folder
    // there. weakly_canonical then resolves links and "..", so two spellings of one folder compare
    // equal, and it accepts a path whose last parts do not exist yet.
    const fs::path into = fs::weakly_canonical(fs::absolute(archivePath, intoError).parent_path(), intoError);
    const fs::path shipped = fs::weakly_canonical(shippedFolder, shippedError);
    // When either path could not be resolved the ids stay reserved: only a proven match lifts the
    // ban.
    if (!intoError && !shippedError && into == shipped) {
        return {};
    }
    return ShippedPackIds(shippedFolder);
}

std::vector<PackInstallResult> InstallDroppedPacks()
{
    if (places.packsFolder.empty()) {
        return {};
    }
    return InstallDroppedPacks(places.packsFolder, ShippedPackIds(places.shippedFolder));
}

std::vector<InstalledPack> ListInstalledPacks(const std::string& packsFolder)
{
    std::vector<InstalledPack> packs;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(packsFolder, error)) {
        const std::string name = entry.path().filename().string();
        // is_directory follows links, so a link to a folder would pass it; is_symlink has to be
        // asked as well to keep links out of the list.
        if (!IsPackId(name) || entry.is_symlink(error) || !entry.is_directory(error)) {
            continue;
        }
        InstalledPack pack;
        pack.folder = entry.path().string();
        ReadPackManifestFile(pack.folder + "/" + PACK_MANIFEST_NAME, pack.manifest, pack.faults);
        // Compared only when the manifest was read without faults, since otherwise its id may be
        // missing and this would add a second, misleading complaint.
        if (pack.faults.empty() && pack.manifest.id != name) {
            pack.faults.push_back("its folder is named '" + name + "' but " + PACK_MANIFEST_NAME + " gives the id '" +
                                  pack.manifest.id + "'");
        }
        packs.push_back(std::move(pack));
    }
    // The folders share one parent, so comparing whole paths orders them by name.
    std::sort(packs.begin(), packs.end(),
              [](const InstalledPack& a, const InstalledPack& b) { return a.folder < b.folder; });
    return packs;
}
