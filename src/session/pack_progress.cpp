// A pack's progress, kept by each level's digest in the pack's player folder.
#include "session/pack_progress.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "platform/files/player_file_read.h"
#include "platform/files/player_file_save.h"
#include "platform/files/untrusted_file.h"
#include "platform/run/log.h"
#include "session/packs/pack_places.h"
#include "session/progress.h"

namespace {

// Keeps what a player has done in each level of a pack, as one text line per level digest. An
// event such as PackProgressLevelFinished reads the stored progress, notes the event in it and
// saves only if the note changed something. Loading, noting and merging all go through Better,
// which can improve a record but not worsen it. Saving merges with the file's current contents
// first, so results stored in between survive.
constexpr const char* HEADER = "# brellox pack progress: level digest = entered, best ticks, best score\n";
constexpr std::size_t DIGEST_LENGTH = 64;
// A day of play in ticks and a score no game comes near: anything larger is not ours.
constexpr long long MAX_TICKS = 30LL * 60 * 60 * 24;
// Both caps fit in 32 bits (a day is 2592000 ticks), so the casts after parsing lose nothing.
constexpr long long MAX_SCORE = 1000000000LL;

// Only lower-case hex passes, so one level cannot be kept under two spellings.
bool IsDigest(const std::string& text)
{
    return text.size() == DIGEST_LENGTH && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

bool ReadNumber(std::istringstream& in, long long low, long long high, long long& value)
{
    return static_cast<bool>(in >> value) && value >= low && value <= high;
}

// One kind of best, the time only shrinking and the score only growing.
bool BetterRun(std::int32_t fromTicks, std::int32_t fromScore, std::int32_t& intoTicks, std::int32_t& intoScore)
{
    // Time and score are judged apart, so the bests may come from different runs: 800 ticks with
    // 1000 points against a kept 900 with 1200 leaves 800 and 1200. A time of 0 means none and
    // does not replace one.
    bool changed = false;
    if (fromTicks > 0 && (intoTicks == 0 || fromTicks < intoTicks)) {
        intoTicks = fromTicks;
        changed = true;
    }
    if (fromScore > intoScore) {
        intoScore = fromScore;
        changed = true;
    }
    return changed;
}

bool Better(const PackLevelRecord& from, PackLevelRecord& into)
{
    bool changed = false;
    if (from.entered && !into.entered) {
        into.entered = true;
        changed = true;
    }
    // The call stands left of the ||, since an earlier change would otherwise skip it and lose the
    // new best.
    changed = BetterRun(from.bestTicks, from.bestScore, into.bestTicks, into.bestScore) || changed;
    changed = BetterRun(from.assistedTicks, from.assistedScore, into.assistedTicks, into.assistedScore) || changed;
    return changed;
}

}  // namespace

bool NotePackLevelEntered(PackProgress& progress, const std::string& digest)
{
    // At the cap a level already kept can still be updated; only new digests are turned away.
    if (!IsDigest(digest) || (progress.levels.size() >= MAX_PACK_PROGRESS_RECORDS && !progress.levels.count(digest))) {
        return false;
    }
    PackLevelRecord entered;
    entered.entered = true;
    // True only when this is news, which spares the caller a save on every later entry.
    return Better(entered, progress.levels[digest]);
}

bool NotePackLevelFinished(PackProgress& progress, const std::string& digest, std::int32_t ticks,
                           std::int32_t score, bool assisted)
{
    if (!IsDigest(digest) || (progress.levels.size() >= MAX_PACK_PROGRESS_RECORDS && !progress.levels.count(digest))) {
        return false;
    }
    // Only the pair for this kind of run is filled in; the other keeps its defaults. Negative
    // values become 0, and a score of 0 still counts as a finish.
    PackLevelRecord finished;
    finished.entered = true;
    (assisted ? finished.assistedTicks : finished.bestTicks) = std::max<std::int32_t>(ticks, 0);
    (assisted ? finished.assistedScore : finished.bestScore) = std::max<std::int32_t>(score, 0);
    return Better(finished, progress.levels[digest]);
}

bool PackLevelLocked(const PackProgress& progress, const std::vector<std::string>& digests, std::size_t index)
{
    // The first level is open and an index past the end is locked; with no digests at all, index 0
    // is past the end too.
    if (index == 0 || index >= digests.size()) {
        return index >= digests.size();
    }
    const auto here = progress.levels.find(digests[index]);
    // A level once entered stays open whatever now stands before it, as after a change of the
    // pack's order.
    if (here != progress.levels.end() && here->second.entered) {
        return false;
    }
    // A score below 0 marks a level not finished in that way; either kind of finish opens the
    // next.
    const auto before = progress.levels.find(digests[index - 1]);
    // As a shipped level opens once entered, an assisted finish opens the next one too.
    return before == progress.levels.end() || (before->second.bestScore < 0 && before->second.assistedScore < 0);
}

std::string FormatPackProgress(const PackProgress& progress)
{
    std::string text = HEADER;
    for (const auto& [digest, record] : progress.levels) {
        text += digest + " = " + (record.entered ? "1 " : "0 ") + std::to_string(record.bestTicks) + " " +
                std::to_string(record.bestScore);
        // The assisted pair is written only when there is an assisted score, so a line holds three
        // numbers or five: 1 900 1200, or 1 900 1200 850 1000.
        if (record.assistedScore >= 0) {
            text += " " + std::to_string(record.assistedTicks) + " " + std::to_string(record.assistedScore);
        }
        text += "\n";
    }
    return text;
}

void ParsePackProgress(const std::string& text, PackProgress& progress, std::vector<std::string>& complaints)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream in(line);
        std::string digest;
        std::string equals;
        long long entered = 0;
        long long ticks = 0;
        long long score = 0;
        long long assistedTicks = 0;
        // Stays -1, meaning no assisted finish, when the line has only three numbers.
        long long assistedScore = -1;
        std::string rest;
        const bool head = (in >> digest >> equals) && IsDigest(digest) && equals == "=" &&
                          ReadNumber(in, 0, 1, entered) && ReadNumber(in, 0, MAX_TICKS, ticks) &&
                          ReadNumber(in, -1, MAX_SCORE, score);
        // Three numbers, or five with the assisted best; nothing else.
        const bool assistedPair = head && !(in >> std::ws).eof();
        // Four numbers fail on the missing fifth, and a sixth is caught by the last read; either
        // way the whole line is dropped and the next one is tried.
        if (!head ||
            (assistedPair &&
             (!ReadNumber(in, 0, MAX_TICKS, assistedTicks) || !ReadNumber(in, -1, MAX_SCORE, assistedScore))) ||
            (in >> rest)) {
            complaints.push_back("line " + std::to_string(number) + " is not a level's progress");
            continue;
        }
        if (progress.levels.size() >= MAX_PACK_PROGRESS_RECORDS && !progress.levels.count(digest)) {
            complaints.push_back("line " + std::to_string(number) + ": more levels than a pack keeps");
            continue;
        }
        PackLevelRecord record;
        record.entered = entered == 1;
        record.bestTicks = static_cast<std::int32_t>(ticks);
        record.bestScore = static_cast<std::int32_t>(score);
        record.assistedTicks = static_cast<std::int32_t>(assistedTicks);
        record.assistedScore = static_cast<std::int32_t>(assistedScore);
        // A digest on two lines keeps the best of both instead of the last one read.
        Better(record, progress.levels[digest]);
    }
}

void MergePackProgress(const PackProgress& from, PackProgress& into)
{
    for (const auto& [digest, record] : from.levels) {
        if (into.levels.size() < MAX_PACK_PROGRESS_RECORDS || into.levels.count(digest)) {
            Better(record, into.levels[digest]);
        }
    }
}

PackProgress ReadPackProgress(const std::string& packPlayerFolder)
{
    PackProgress progress;
    std::string text;
    std::string reason;
    // An empty folder name or a failed read gives empty progress, as for a pack not played yet.
    if (!packPlayerFolder.empty() &&
        ReadUntrustedFile((packPlayerFolder + "/" + PACK_PROGRESS_NAME).c_str(), MAX_PACK_PROGRESS_BYTES, text,
                          reason)) {
        std::vector<std::string> complaints;
        ParsePackProgress(text, progress, complaints);
    }
    return progress;
}

bool SavePackProgress(const std::string& packPlayerFolder, const PackProgress& progress, std::string& why)
{
    if (packPlayerFolder.empty() || !MakePlayerFolder(packPlayerFolder)) {
        why = "the pack's folder cannot be made";
        return false;
    }
    // The first function tells the game's own file by its exact header line; the second builds the
    // new text from the current contents, or from this progress alone when given null.
    const PlayerFileSave save = SavePlayerFile(
        packPlayerFolder + "/" + PACK_PROGRESS_NAME, MAX_PACK_PROGRESS_BYTES,
        [](const std::string& text) { return text.compare(0, std::char_traits<char>::length(HEADER), HEADER) == 0; },
        [&](const std::string* current) {
            PackProgress merged = progress;
            if (current != nullptr) {
                PackProgress stored;
                std::vector<std::string> complaints;
                ParsePackProgress(*current, stored, complaints);
                MergePackProgress(stored, merged);
            }
            return FormatPackProgress(merged);
        });
    why = save.why;
    return save.saved;
}

namespace {

void SaveNoted(const std::string& folder, const PackProgress& progress)
{
    std::string why;
    if (!SavePackProgress(folder, progress, why)) {
        WriteLog("\tThe pack's progress in %s is not saved: %s\n", folder.c_str(), why.c_str());
    }
}

}  // namespace

void PackProgressLevelEntered(const std::string& packId, const std::string& digest)
{
    const std::string folder = PackPlayerFolder(packId);
    PackProgress progress = ReadPackProgress(folder);
    if (!folder.empty() && NotePackLevelEntered(progress, digest)) {
        SaveNoted(folder, progress);
    }
}

void PackProgressLevelFinished(const std::string& packId, const std::string& digest, std::int32_t score,
                               bool assisted)
{
    const std::string folder = PackPlayerFolder(packId);
    PackProgress progress = ReadPackProgress(folder);
    if (!folder.empty() && NotePackLevelFinished(progress, digest, LevelRunTicks(), score, assisted)) {
        SaveNoted(folder, progress);
    }
}

std::string PackHighScorePath(const std::string& packId)
{
    const std::string folder = PackPlayerFolder(packId);
    // Lies in the same folder, so RemovePackPlayerData deletes the scores as well.
    return folder.empty() ? "" : folder + "/highscores.dat";
}

bool RemovePackPlayerData(const std::string& packId, std::string& why)
{
    const std::string folder = PackPlayerFolder(packId);
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    // With the error code, a failure is returned rather than thrown; a folder that does not exist
    // is no error.
    std::filesystem::remove_all(folder, error);
    why = error ? error.message() : "";
    return !error;
}
