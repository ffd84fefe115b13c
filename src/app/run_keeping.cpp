// Keeping the runs played: through the replays folder's rules, and --record's own file.
#include "app/run_keeping.h"

#include <cerrno>
#include <cstring>

#include "app/command_line.h"
#include "map/level_source.h"
#include "platform/files/file_replace.h"
#include "platform/files/sha256.h"
#include "platform/run/log.h"
#include "play/level_list.h"
#include "play/run_recording.h"
#include "session/player_settings.h"
#include "platform/files/player_file_read.h"
#include "session/packs/pack_places.h"
#include "session/replay_store.h"

std::string replaysFolder;
std::string recordPath;

namespace {

// The level's name in its replays' file names, as its runs' headers give it.
std::string LevelKeyOf(const std::string& levelPath, int shippedIndex, const std::string& packId)
{
    ReplayHeader wanted;
    wanted.levelSource = !packId.empty()      ? ReplayLevelSource::PACK
                         : shippedIndex >= 0 ? ReplayLevelSource::SHIPPED
                                             : ReplayLevelSource::OWN;
    wanted.levelIndex = shippedIndex + 1;
    wanted.packId = packId.substr(0, MAX_REPLAY_PACK_ID_BYTES);
    wanted.levelName = levelPath.substr(levelPath.find_last_of('/') + 1).substr(0, MAX_REPLAY_NAME_BYTES);
    return ReplayLevelKey(wanted);
}

// Where a level's runs are kept: a pack's beside its progress, the others in the replays folder.
std::string RunsFolderOf(const std::string& packId)
{
    if (packId.empty()) {
        return replaysFolder;
    }
    const std::string packFolder = PackPlayerFolder(packId);
    return packFolder.empty() ? "" : packFolder + "/replays";
}

}  // namespace

void KeepFinishedRun(const Replay& replay)
{
    Replay stamped = replay;
    stamped.header.gameVersion = GameVersion();
    // A pack's runs are kept with its progress, under its id, so that they go with it.
    const bool pack = stamped.header.levelSource == ReplayLevelSource::PACK;
    const std::string folder = RunsFolderOf(pack ? stamped.header.packId : "");
    if (!folder.empty() && (!pack || MakePlayerFolder(folder))) {
        bool newBest = false;
        std::string failure;
        if (!KeepReplay(folder, stamped, newBest, failure)) {
            WriteLog("\tThe run's replay was not kept: %s\n", failure.c_str());
        }
    }
    if (!recordPath.empty()) {
        const std::vector<std::uint8_t> bytes = EncodeReplay(stamped);
        if (!ReplaceFileContents(recordPath.c_str(), bytes.data(), bytes.size())) {
            WriteLog("\tThe run could not be written to %s: %s\n", recordPath.c_str(), std::strerror(errno));
        }
    }
}


bool GhostBestRun(std::int32_t index, Replay& best)
{
    const std::string& packId = PlayingPackId();
    const std::string folder = RunsFolderOf(packId);
    if (folder.empty() || PlayerSettings().ghost == GHOST_OFF) {
        return false;
    }
    const std::string key = LevelKeyOf(GameLevelFile(index), PlayingShippedLevels() ? index : -1, packId);
    return ReadBestReplay(folder, key, false, best);
}

std::string WatchableBestRun(const std::string& levelPath, int shippedIndex, const std::string& packId)
{
    const std::string folder = RunsFolderOf(packId);
    if (folder.empty()) {
        return "";
    }
    const std::string key = LevelKeyOf(levelPath, shippedIndex, packId);
    Replay best;
    // A run of other rules of play would not come out the same: nothing to watch.
    if (!ReadBestReplay(folder, key, false, best) || best.header.playRules != PLAY_RULES) {
        return "";
    }
    std::vector<std::uint8_t> bytes;
    TmxReport report;
    if (!ReadAnyLevelBytes(levelPath.c_str(), bytes, report)) {
        return "";
    }
    Sha256 digest;
    digest.Add(bytes.data(), bytes.size());
    return digest.HexDigest() == Sha256Hex(best.header.levelSha256) ? BestReplayPath(folder, key, false) : "";
}
