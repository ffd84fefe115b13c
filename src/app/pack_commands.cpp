// The command line's pack commands, run with no display: --install-pack and --make-pack.
#include "app/pack_commands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/file_places.h"
#include "app/pack_proof.h"
#include "map/tmx_tilesets.h"
#include "platform/run/headless.h"
#include "session/packs/pack_install.h"
#include "session/packs/pack_make.h"
#include "session/packs/pack_places.h"

namespace {

// Carries out the command line's two pack actions and turns each result into an exit status.
// RunPackCommand starts the headless library first, then either hands the archive to
// InstallPackCommand or gathers what MakePack needs: the output path, the reserved ids, a level
// prover and the archive's time. Both branches look up the file places for themselves; installing
// stops without a data folder, while making goes on without one.
int InstallPackCommand(const std::string& archive, const std::string& programName)
{
    const char* program = programName.c_str();
    std::error_code ignored;
    // The error is dropped: when absolute() fails it gives an empty path, and InstallPack receives
    // that instead of an exception being thrown here.
    const std::string path = std::filesystem::absolute(archive, ignored).lexically_normal().string();
    const FilePlaces places = FindOwnFilePlaces();
    if (places.dataFolder.empty()) {
        std::fprintf(stderr, "%s: %s", program, NoDataMessage(places).c_str());
        return 1;
    }
    const PackPlaces packs = PackPlacesOf(places);
    const PackInstallResult result = InstallPack(path, packs.packsFolder, ShippedPackIds(packs.shippedFolder));
    if (result.outcome == PackInstallOutcome::INSTALLED || result.outcome == PackInstallOutcome::UPDATED) {
        std::printf("%s: %s, in %s\n", program, result.message.c_str(), result.folder.c_str());
        return 0;
    }
    std::fprintf(stderr, "%s: cannot install %s: %s\n", program, archive.c_str(), result.message.c_str());
    return 1;
}

}  // namespace

int RunPackCommand(const CommandLine& commandLine, const std::string& programName)
{
    // Level files load with play's screen size, and no X server need be there.
    if (!StartHeadless()) {
        std::fprintf(stderr, "%s: the game library cannot start\n", programName.c_str());
        return 1;
    }
    if (commandLine.action == CommandLineAction::INSTALL_PACK) {
        return InstallPackCommand(commandLine.packArchive, programName);
    }
    // Settled once, because the same path goes to ReservedIdsForMaking and to MakePack.
    const std::string archive = commandLine.packArchive.empty() ? DefaultPackArchivePath(commandLine.packFolder)
                                                                : commandLine.packArchive;
    const FilePlaces places = FindOwnFilePlaces();
    if (!places.dataFolder.empty()) {
        // A Tiled map moved away from the tilesets it names finds the game's own, as in play.
        SetTiledFolder(places.dataFolder + "/data/tiled");
    }
    PackProofs proofs;
    // Every call gets its own 60 seconds of search time; it is not a budget shared by the whole
    // pack.
    proofs.proveLevel = [](const std::string& levelPath) { return ProveLevel(levelPath, PACK_SEARCH_CPU_SECONDS); };
    // getenv gives null when the variable is unset, and that null is passed on as it is.
    return MakePack(commandLine.packFolder, archive, ReservedIdsForMaking(PackPlacesOf(places).shippedFolder, archive),
                    proofs, PackArchiveTimeFor(std::getenv("SOURCE_DATE_EPOCH")), programName, stdout, stderr);
}
