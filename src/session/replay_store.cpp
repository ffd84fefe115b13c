// The replays folder: "last-000042-level003.brxreplay" for the rotation, "best-level003.brxreplay"
// and "best-assisted-level003.brxreplay" for the records.
#include "session/replay_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/file_replace.h"

namespace {

// Keeps finished runs as files in one folder, in two groups told apart by name prefix: a numbered
// rotation of recent runs, and one record per level for unassisted and for assisted play.
// KeepReplay drives it: it derives the level's key, finds the highest number in the folder, writes
// the next one, drops the oldest, and then compares the run with the stored record. Nothing is
// held in memory between calls; the file names themselves carry the order.
const char* const LAST_PREFIX = "last-";
constexpr std::size_t SEQUENCE_DIGITS = 6;

// Letters, digits and '-' of a name without its extension; anything else becomes '-'.
std::string FileNamePart(const std::string& name)
{
    std::string stem = name;
    const std::size_t dot = stem.rfind('.');
    // A dot in first place starts the name rather than an extension: "cave.lvl" gives "cave", but
    // ".cave" stays whole and becomes "-cave".
    if (dot != std::string::npos && dot > 0) {
        stem.resize(dot);
    }
    std::string part;
    for (char c : stem) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        part += plain ? c : '-';
    }
    return part.empty() ? "level" : part.substr(0, 80);
}

// A name that no save of ours has taken yet, or a regular file of ours that may be replaced.
bool MayWrite(const std::string& path, std::string& failure)
{
    struct stat info {};
    // lstat looks at the name itself, so a link is refused below even when it points to a regular
    // file.
    if (lstat(path.c_str(), &info) != 0) {
        // Only a name that does not exist is free; for other errors the comma expression fills in
        // the failure and yields false.
        return errno == ENOENT || (failure = path + ": " + std::strerror(errno), false);
    }
    if (!S_ISREG(info.st_mode)) {
        failure = path + " is not a replay file of the game's; left alone";
        return false;
    }
    return true;
}

bool WriteReplay(const std::string& path, const Replay& replay, std::string& failure)
{
    if (!MayWrite(path, failure)) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    if (!ReplaceFileContents(path.c_str(), bytes.data(), bytes.size())) {
        failure = "could not write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// "last-" and six digits and '-': the sequence number, or -1 for any other name.
long LastRunSequence(const std::string& name)
{
    const std::size_t prefix = std::strlen(LAST_PREFIX);
    // The size is tested before the '-' is looked up, since that index is 5 + 6 = 11 and needs at
    // least 12 characters.
    if (name.compare(0, prefix, LAST_PREFIX) != 0 || name.size() <= prefix + SEQUENCE_DIGITS ||
        name[prefix + SEQUENCE_DIGITS] != '-' ||
        name.size() < std::strlen(REPLAY_EXTENSION) ||
        name.compare(name.size() - std::strlen(REPLAY_EXTENSION), std::string::npos, REPLAY_EXTENSION) != 0) {
        return -1;
    }
    long sequence = 0;
    for (std::size_t index = prefix; index < prefix + SEQUENCE_DIGITS; ++index) {
        if (name[index] < '0' || name[index] > '9') {
            return -1;
        }
        sequence = sequence * 10 + (name[index] - '0');
    }
    return sequence;
}

std::string SequenceText(long sequence)
{
    char text[16];
    // Padded with zeros to the six digits that LastRunSequence expects, so 42 becomes "000042".
    std::snprintf(text, sizeof(text), "%06ld", sequence % 1000000);
    return text;
}

}  // namespace

std::string ReplayLevelKey(const ReplayHeader& header)
{
    switch (header.levelSource) {
    case ReplayLevelSource::SHIPPED: {
        char key[16];
        std::snprintf(key, sizeof(key), "level%03d", static_cast<int>(header.levelIndex % 1000));
        return key;
    }
    case ReplayLevelSource::OWN:
        return "own-" + FileNamePart(header.levelName);
    case ReplayLevelSource::PACK:
        return "pack-" + FileNamePart(header.packId) + "-" + FileNamePart(header.levelName);
    }
    return "level";
}

std::string BestReplayPath(const std::string& folder, const std::string& levelKey, bool assisted)
{
    // Neither prefix begins with "last-", so the rotation does not count or remove a record.
    return folder + "/" + (assisted ? "best-assisted-" : "best-") + levelKey + REPLAY_EXTENSION;
}

bool CountsAsBestRun(const Replay& replay)
{
    return replay.outcome.end == ReplayEnd::EXIT_REACHED && !replay.header.fromCheckpoint &&
           replay.outcome.livesLost == 0;
}

std::vector<std::string> LastReplayNames(const std::string& folder)
{
    std::vector<std::pair<long, std::string>> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const long sequence = LastRunSequence(name);
        // is_regular_file follows links, so a link to a regular file has to be ruled out on its
        // own.
        if (sequence >= 0 && entry->is_regular_file(error) && !entry->is_symlink(error)) {
            found.emplace_back(sequence, name);
        }
    }
    // Pairs sort by number first, which puts the highest number at the back, where KeepReplay
    // looks for it.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (const auto& [sequence, name] : found) {
        names.push_back(name);
    }
    return names;
}

bool KeepReplay(const std::string& folder, const Replay& replay, bool& newBest, std::string& failure)
{
    newBest = false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        failure = "could not make " + folder + ": " + error.message();
        return false;
    }
    const std::string key = ReplayLevelKey(replay.header);
    const std::vector<std::string> last = LastReplayNames(folder);
    // One past the highest number present, not the count of files: with 23 to 42 kept, the next is
    // 43.
    const long next = last.empty() ? 0 : LastRunSequence(last.back()) + 1;
    bool kept = WriteReplay(folder + "/" + LAST_PREFIX + SequenceText(next) + "-" + key + REPLAY_EXTENSION, replay,
                            failure);
    // The oldest go once the newest is safe, so that a failed save drops nothing.
    for (std::size_t index = 0; kept && index + KEPT_LAST_RUNS < last.size() + 1; ++index) {
        // The list was read before the new file was written, hence the size + 1 above: with 20 old
        // runs, 0 + 20 < 21 removes last[0] and 1 + 20 < 21 ends the loop. A file that cannot be
        // removed does not make the save fail.
        std::filesystem::remove(folder + "/" + last[index], error);
    }
    // Tried even when the write above failed, since the record can still be saved.
    if (CountsAsBestRun(replay)) {
        const bool assisted = IsAssistedRun(replay.header);
        Replay best;
        // A best of another version of the level, or of other rules of play, is no best any more.
        const bool quicker = !ReadBestReplay(folder, key, assisted, best) ||
                             std::memcmp(best.header.levelSha256, replay.header.levelSha256, 32) != 0 ||
                             best.header.playRules != replay.header.playRules ||
                             ReplayPlayTicks(replay.runs) < ReplayPlayTicks(best.runs);
        // An equal time is not quicker, so the older record stays on a tie.
        if (quicker) {
            std::string bestFailure;
            newBest = WriteReplay(BestReplayPath(folder, key, assisted), replay, bestFailure);
            if (!newBest) {
                failure = kept ? bestFailure : failure + "; " + bestFailure;
                kept = false;
            }
        }
    }
    return kept;
}

bool ReadBestReplay(const std::string& folder, const std::string& levelKey, bool assisted, Replay& replay)
{
    std::string reason;
    // The reason is dropped: a missing record and a damaged one both count as none, and KeepReplay
    // then tries to write the new run in its place.
    return ReadReplayFile(BestReplayPath(folder, levelKey, assisted), replay, reason);
}
