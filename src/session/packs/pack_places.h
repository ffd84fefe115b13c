// Where level packs and each pack's player data live, and what the packs folder holds.
#pragma once

#include <string>
#include <vector>

#include "session/packs/pack_install.h"
#include "session/packs/pack_manifest.h"

struct PackPlaces {
    // Installed packs, one folder per id, and the archives a player drops there.
    std::string packsFolder;
    // Each pack's progress, best runs and high-score table, in a folder of its id.
    std::string playerFolder;
    // The packs that come with the game: read-only, and their ids taken.
    std::string shippedFolder;
};

// Settled at start by the app; empty places until then (a test's run: nothing is installed).
void SetPackPlaces(const PackPlaces& places);
const PackPlaces& CurrentPackPlaces();

// The player's folder of a pack: outside the pack's own folder, so that a reinstall keeps it.
// Empty for a string that is not a pack id, so no path is ever built from one.
std::string PackPlayerFolder(const std::string& playerFolder, const std::string& id);
std::string PackPlayerFolder(const std::string& id);

// The ids of the packs in `shippedFolder`, installed as folders or lying there as archives.
std::vector<std::string> ShippedPackIds(const std::string& shippedFolder);

// The ids an archive made at `archivePath` may not take: the shipped packs', which no player can
// install. None when the archive goes into `shippedFolder` itself: that is the build making the
// game's own packs.
std::vector<std::string> ReservedIdsForMaking(const std::string& shippedFolder, const std::string& archivePath);

// The archives dropped into this run's packs folder installed, with the shipped packs' ids
// taken; for the start of the game and the Levels screen. Nothing without a packs folder.
std::vector<PackInstallResult> InstallDroppedPacks();

struct InstalledPack {
    std::string folder;
    PackManifest manifest;
    // Why the pack cannot be read; empty when it can.
    std::vector<std::string> faults;
};

// The packs installed in `packsFolder`, by folder name; a folder whose pack.ini cannot be read is
// listed with its faults.
std::vector<InstalledPack> ListInstalledPacks(const std::string& packsFolder);
