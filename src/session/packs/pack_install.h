// Installing a level pack: an archive checked whole, then unpacked to a folder of its id in one step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/level_file.h"
#include "map/tile_map.h"
#include "session/packs/pack_archive.h"
#include "session/packs/pack_manifest.h"

// The level readers' own bound, the same for a level file and a Tiled map: a full grid and the records.
constexpr std::uint64_t PACK_LEVEL_MAX_BYTES = LEVEL_FILE_MAX_BYTES;

enum class PackInstallOutcome {
    INSTALLED,          // no pack of its id was there
    UPDATED,            // it replaced a lower version, or an install that could not be read
    ALREADY_INSTALLED,  // the same version is there: nothing changed
    REFUSED,            // nothing changed; the message says why
};

struct PackInstallResult {
    PackInstallOutcome outcome = PackInstallOutcome::REFUSED;
    // The archive installed from, as given.
    std::string archive;
    // As read from the archive; empty when it could not be.
    PackManifest manifest;
    // The version that was installed before; -1 when none was (or it could not be read).
    int installedVersion = -1;
    // The pack's folder, once it is known.
    std::string folder;
    // One line for the terminal or the run log.
    std::string message;
};

enum class PackVersionVerdict {
    FIRST,  // nothing of its id installed
    NEWER,
    SAME,
    OLDER,
};

// A pack installs over one of its id only with a higher version.
PackVersionVerdict JudgePackVersion(bool installed, int installedVersion, int version);

// What an archive's files must be to install: a valid pack.ini naming levels that are all there,
// each within the level reader's bound. False with the reason; `manifest` as read.
bool CheckPackFiles(const std::vector<PackFile>& files, PackManifest& manifest, std::string& reason);

// Why a pack of `id` can be neither installed nor made: it is among `reservedIds`, the ids of the
// packs that come with the game. Empty when it is free.
std::string ReservedIdFault(const std::string& id, const std::vector<std::string>& reservedIds);

// Installs the archive at `archivePath` into `packsFolder` (made when missing) as the folder
// packsFolder/<id>, holding the archive's files and nothing else. Every entry is checked before
// anything is written; the files go into a temporary folder beside it, which then takes the old
// one's place in one step, so a failed install leaves the old pack as it was. An id among
// `reservedIds` (the packs that come with the game) is refused.
PackInstallResult InstallPack(const std::string& archivePath, const std::string& packsFolder,
                              const std::vector<std::string>& reservedIds);

// Installs every *.brxpack file lying in `packsFolder`, in name order. The archives stay where the
// player put them: one already installed answers ALREADY_INSTALLED. Nothing at all happens, and
// nothing is made, when the folder does not exist.
std::vector<PackInstallResult> InstallDroppedPacks(const std::string& packsFolder,
                                                   const std::vector<std::string>& reservedIds);

// Removes the installed pack `id` from `packsFolder`: its folder, set aside in one step under the
// folder's lock and then deleted (a sweep finishes it if the game dies between), and the archives
// of that id dropped there, which would install it again at the next start. False with the reason.
bool RemoveInstalledPack(const std::string& packsFolder, const std::string& id, std::string& reason);

// True for the names of the temporary folders installs leave when they are killed.
bool IsPackInstallLeftoverName(const std::string& name);
