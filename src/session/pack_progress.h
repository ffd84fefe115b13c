// A pack's progress: which of its levels were entered, and each one's best time and score, kept
// by the level's digest so that a new version of the pack keeps what its unchanged levels earned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr const char* PACK_PROGRESS_NAME = "progress.ini";
// A pack has at most 32 levels; records of levels left out by later versions are kept up to this.
constexpr std::size_t MAX_PACK_PROGRESS_RECORDS = 256;
constexpr std::size_t MAX_PACK_PROGRESS_BYTES = 64 * 1024;

struct PackLevelRecord {
    bool entered = false;
    // As a shipped level's: 0 while never finished in one life, -1 while never finished.
    std::int32_t bestTicks = 0;
    std::int32_t bestScore = -1;
    // The same for runs made with an assist on, kept apart from the others.
    std::int32_t assistedTicks = 0;
    std::int32_t assistedScore = -1;
};

struct PackProgress {
    // By the level file's SHA-256, in lower-case hex.
    std::map<std::string, PackLevelRecord> levels;
};

// The rules, as for the shipped levels: entered stays, a time only shrinks, a score only grows,
// and an assisted run counts only towards the assisted best. True when something changed.
bool NotePackLevelEntered(PackProgress& progress, const std::string& digest);
bool NotePackLevelFinished(PackProgress& progress, const std::string& digest, std::int32_t ticks,
                           std::int32_t score, bool assisted = false);

// A level of the pack, in play order by digest, is open when it is the first, was entered, or the
// one before it was finished, with an assist or without.
bool PackLevelLocked(const PackProgress& progress, const std::vector<std::string>& digests, std::size_t index);

// One line a level: "DIGEST = entered TICKS SCORE" (entered 0 or 1), and the assisted best's
// "TICKS SCORE" after it only when there is one, so that files without assisted runs stay as they were.
std::string FormatPackProgress(const PackProgress& progress);
// Every line that can be used counts; the others are complaints.
void ParsePackProgress(const std::string& text, PackProgress& progress, std::vector<std::string>& complaints);
// The better of both in `into`.
void MergePackProgress(const PackProgress& from, PackProgress& into);

// The file in the pack's player folder; a missing or unreadable one is no progress.
PackProgress ReadPackProgress(const std::string& packPlayerFolder);
// Level play's side for a pack's level, by its digest: entered, or left at its exit with the level
// clock's run (progress.h); each saves when something changed. Nothing without a player folder.
void PackProgressLevelEntered(const std::string& packId, const std::string& digest);
void PackProgressLevelFinished(const std::string& packId, const std::string& digest, std::int32_t score,
                               bool assisted = false);
// The pack's high-score table, in its player folder; empty without one.
std::string PackHighScorePath(const std::string& packId);

// Forgets the pack's progress, best runs and table: its player folder removed. False with `why`.
bool RemovePackPlayerData(const std::string& packId, std::string& why);

// Saved merged with the file as it is by then, under its lock; false with `why` when not stored.
bool SavePackProgress(const std::string& packPlayerFolder, const PackProgress& progress, std::string& why);
