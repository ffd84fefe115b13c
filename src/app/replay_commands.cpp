// --verify: each replay's level found by its digest, played headless, its outcome compared.
#include "app/replay_commands.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/file_places.h"
#include "platform/run/headless.h"
#include "play/level_list.h"
#include "play/level_state.h"
#include "play/replay_check.h"
#include "play/run_recording.h"
#include "play/replay_watch.h"
#include "map/level_source.h"
#include "platform/files/sha256.h"
#include "session/game_start.h"
#include "session/packs/pack_manifest.h"
#include "session/packs/pack_places.h"
#include "session/replay_file.h"

namespace {

// Finds the level a recorded run was made on, then either plays the run again to compare outcomes
// or sets it up for watching. VerifyReplays starts headless, settles the file places and has
// VerifyOne try the candidate levels through CheckReplay. PrepareReplayToWatch takes one file,
// picks its level by digest with FindReplayLevel and hands both to WatchNextGame. The two paths
// share ReplayLevelCandidates, which lists the files worth trying, and both report refusals on
// stderr.
std::string LevelLabel(const ReplayHeader& header)
{
    switch (header.levelSource) {
    case ReplayLevelSource::SHIPPED:
        return "level " + std::to_string(header.levelIndex) + " (" + header.levelName + ")";
    case ReplayLevelSource::OWN:
        return "own level " + header.levelName;
    case ReplayLevelSource::PACK:
        return "level " + header.levelName + " of pack " + header.packId;
    }
    return header.levelName;
}

// The game that made the run: recorded and shown, never a reason to refuse it.
std::string MadeBy(const ReplayHeader& header)
{
    return header.gameVersion.empty() ? std::string("an unknown version") : "version " + header.gameVersion;
}

// A file system error also gives false, so a candidate that cannot be looked at is skipped instead
// of throwing.
bool Exists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// One replay: its line, and whether it matched.
bool VerifyOne(const std::string& path, const std::string& shown, const std::string& programName)
{
    Replay replay;
    std::string reason;
    if (!ReadReplayFile(path, replay, reason)) {
        std::fprintf(stderr, "%s: '%s' %s\n", programName.c_str(), shown.c_str(), reason.c_str());
        return false;
    }
    const std::vector<std::string> levels = ReplayLevelCandidates(path, replay.header);
    ReplayCheck check;
    // This answer stands only when there are no candidates. Otherwise the loop overwrites it, and
    // if every level is refused, the last one's reason is printed.
    check.refused = true;
    check.reason = "its level " + replay.header.levelName + " is not to be found";
    for (const std::string& level : levels) {
        check = CheckReplay(replay, level);
        // The first level that is not refused settles it, even when the outcome differs: a
        // mismatch is a result, not a cause to try the next file.
        if (!check.refused) {
            break;
        }
    }
    const std::string label = LevelLabel(replay.header);
    if (check.refused) {
        std::fprintf(stderr, "%s: '%s' cannot be played: %s\n", programName.c_str(), shown.c_str(),
                     check.reason.c_str());
        return false;
    }
    // The string built for "differs" is a temporary that lives until the end of this statement, so
    // its c_str() must not be kept for later use.
    std::printf("%s: %s, made by %s: %s: %s\n", shown.c_str(), label.c_str(), MadeBy(replay.header).c_str(),
                DescribeOutcome(check.played).c_str(),
                check.matches ? "matches" : ("differs: " + check.differences).c_str());
    return check.matches;
}

}  // namespace

// Candidates are kept in the order they are added, and only if they exist. The same file can
// appear twice, for instance when the replay lies in the player's level folder.
std::vector<std::string> ReplayLevelCandidates(const std::string& replayPath, const ReplayHeader& header)
{
    std::vector<std::string> found;
    const auto add = [&](const std::string& candidate) {
        if (!candidate.empty() && Exists(candidate)) {
            found.push_back(candidate);
        }
    };
    // A name with a folder in it names no level of ours.
    if (header.levelName.find('/') != std::string::npos || header.levelName == ".." || header.levelName.empty()) {
        return found;
    }
    if (header.levelSource == ReplayLevelSource::SHIPPED) {
        // The header counts shipped levels from 1 and GameLevelFile from 0, so level 1 asks for
        // index 0. The number is read from a file, hence the range check before it is used.
        if (header.levelIndex >= 1 && header.levelIndex <= LEVEL_COUNT) {
            add(GameLevelFile(header.levelIndex - 1));
            add(ShippedLevelFile(header.levelIndex - 1));
        }
        return found;
    }
    // The id becomes part of a path, so it must pass IsPackId first. With an id that fails, or a
    // level not found in either pack folder, the search still goes on to the two places below.
    if (header.levelSource == ReplayLevelSource::PACK && IsPackId(header.packId)) {
        const PackPlaces& packs = CurrentPackPlaces();
        for (const std::string& folder : {packs.shippedFolder, packs.packsFolder}) {
            if (!folder.empty()) {
                add(folder + "/" + header.packId + "/" + header.levelName);
            }
        }
    }
    const std::string beside = std::filesystem::path(replayPath).parent_path().string();
    add(PlayerLevelFolder() + header.levelName);
    // A bare file name has an empty parent path; without the "." the candidate would begin with
    // "/" and point at the root folder.
    add((beside.empty() ? std::string(".") : beside) + "/" + header.levelName);
    return found;
}

// A candidate that cannot be read is passed over just like one with another digest. The reason is
// written only on failure.
std::string FindReplayLevel(const std::string& replayPath, const ReplayHeader& header, std::string& reason)
{
    const std::string wanted = Sha256Hex(header.levelSha256);
    const std::vector<std::string> candidates = ReplayLevelCandidates(replayPath, header);
    for (const std::string& candidate : candidates) {
        std::vector<std::uint8_t> bytes;
        TmxReport report;
        if (!ReadAnyLevelBytes(candidate.c_str(), bytes, report)) {
            continue;
        }
        Sha256 digest;
        digest.Add(bytes.data(), bytes.size());
        if (digest.HexDigest() == wanted) {
            return candidate;
        }
    }
    // Candidates that exist but were unreadable also lead to the second message, as only an empty
    // list counts as not found.
    reason = candidates.empty() ? "its level " + header.levelName + " is not to be found"
                                : "made on " + header.levelName + " as it was before it changed";
    return "";
}

bool PrepareReplayToWatch(const std::string& file, std::string& levelPath, const std::string& programName)
{
    std::error_code ignored;
    const std::string path = std::filesystem::absolute(file, ignored).lexically_normal().string();
    Replay replay;
    std::string reason;
    if (!ReadReplayFile(path, replay, reason)) {
        std::fprintf(stderr, "%s: '%s' %s\n", programName.c_str(), file.c_str(), reason.c_str());
        return false;
    }
    // Compared here because watching does not go through CheckReplay. The game version in the
    // message is for information; only the rules number decides.
    if (replay.header.playRules != PLAY_RULES) {
        std::fprintf(stderr, "%s: '%s' cannot be played: made by %s with play rules %u, this game plays by %u\n",
                     programName.c_str(), file.c_str(), MadeBy(replay.header).c_str(), replay.header.playRules,
                     PLAY_RULES);
        return false;
    }
    levelPath = FindReplayLevel(path, replay.header, reason);
    if (levelPath.empty()) {
        std::fprintf(stderr, "%s: '%s' cannot be played: %s\n", programName.c_str(), file.c_str(), reason.c_str());
        return false;
    }
    WatchNextGame(replay, levelPath);
    // A shipped level's run is watched as that level of the game: its number, its tune.
    const ReplayHeader& header = replay.header;
    // The index is in range here, since a shipped level is found only after the check against
    // LEVEL_COUNT. If the digest matched a file at another path than the player's own copy,
    // levelPath stays set and that file is played by itself. Otherwise a header that says level 3
    // starts index 2.
    if (header.levelSource == ReplayLevelSource::SHIPPED && levelPath == GameLevelFile(header.levelIndex - 1)) {
        GameStart start;
        start.levelIndex = header.levelIndex - 1;
        RequestGameStart(start);
        levelPath.clear();
    }
    return true;
}

int VerifyReplays(const std::vector<std::string>& files, const std::string& programName)
{
    std::vector<std::string> absolute;
    std::error_code ignored;
    for (const std::string& file : files) {
        // Resolved before SettleFilePlaces runs, so that a later change of the working directory
        // cannot alter which files are meant. The names as typed are kept for the messages.
        absolute.push_back(std::filesystem::absolute(file, ignored).lexically_normal().string());
    }
    const FilePlaces places = FindOwnFilePlaces();
    std::string error;
    // When StartHeadless fails, SettleFilePlaces is not called and error stays empty; that is how
    // the message below tells the two failures apart.
    if (!StartHeadless() || !SettleFilePlaces(places, error)) {
        std::fprintf(stderr, "%s: %s\n", programName.c_str(), error.empty() ? "the game library cannot start" : error.c_str());
        return 1;
    }
    // With no files at all this stays true and the exit status is 0.
    bool allMatch = true;
    for (std::size_t index = 0; index < files.size(); ++index) {
        // VerifyOne stands to the left of && so that it runs for every file; the other way round,
        // the first mismatch would silence the rest.
        allMatch = VerifyOne(absolute[index], files[index], programName) && allMatch;
    }
    return allMatch ? 0 : 1;
}
