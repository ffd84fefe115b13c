// The player's progress: the furthest shipped level entered, and each level's best time and score.
#include "session/progress.h"

#include <algorithm>

#include "platform/files/key_value_text.h"
#include "platform/files/player_file_read.h"
#include "platform/files/player_file_save.h"
#include "session/file_reports.h"

namespace {

// An hour of play in one life is more than any level takes; longer counts are not times.
constexpr int MAX_LEVEL_TICKS = 30 * 60 * 60 * 100;
constexpr int MAX_SCORE = 999999999;

// None until the program names one: tests that play whole games leave no file behind.
std::string progressPath;
// The one copy in memory. Its content counts only while `loaded` is true, so the functions that
// read or change it for the player call Load() first.
Progress progress;
bool loaded = false;
// A damaged file's lines are named in the log once per run, however often it is read.
std::string reportedPath;
std::int32_t levelClock = 0;
// False for a life begun at a checkpoint: the clock still runs, but its ticks are no time for the
// whole level.
bool clockFromStart = true;

// The file's keys, read and written from this one description. A level's own are written once
// per level, after the others, as "level3_best_ticks".
struct ProgressKey {
    const char* name;
    bool perLevel;
    int low;
    int high;
    // The value while nothing is recorded, below the range: its line is left out.
    int none;
    // Written even when nothing is recorded, as the lowest value.
    bool alwaysWritten;
    // `level` is 1-based and indexes levels[level - 1]; keys that are not per level ignore it.
    int (*get)(const Progress& progress, int level);
    void (*put)(Progress& progress, int level, int value);
};

// The order here is the order of lines in the file. A score's `none` is -1 because 0 is a real
// score, while a time can use 0, as no finished run takes 0 ticks.
const ProgressKey PROGRESS_KEYS[] = {
    {"reached", false, 1, PROGRESS_LEVELS, 0, true, [](const Progress& p, int) { return p.reached; },
     [](Progress& p, int, int value) { p.reached = value; }},
    {"controls_shown", false, 0, 1, 0, false, [](const Progress& p, int) { return p.controlsShown ? 1 : 0; },
     [](Progress& p, int, int value) { p.controlsShown = value == 1; }},
    {"assist_noticed", false, 0, 1, 0, false, [](const Progress& p, int) { return p.assistNoticed ? 1 : 0; },
     [](Progress& p, int, int value) { p.assistNoticed = value == 1; }},
    {"best_ticks", true, 1, MAX_LEVEL_TICKS, 0, false,
     [](const Progress& p, int level) { return static_cast<int>(p.levels[level - 1].bestTicks); },
     [](Progress& p, int level, int value) { p.levels[level - 1].bestTicks = value; }},
    {"best_score", true, 0, MAX_SCORE, -1, false,
     [](const Progress& p, int level) { return static_cast<int>(p.levels[level - 1].bestScore); },
     [](Progress& p, int level, int value) { p.levels[level - 1].bestScore = value; }},
    {"assisted_best_ticks", true, 1, MAX_LEVEL_TICKS, 0, false,
     [](const Progress& p, int level) { return static_cast<int>(p.levels[level - 1].assistedTicks); },
     [](Progress& p, int level, int value) { p.levels[level - 1].assistedTicks = value; }},
    {"assisted_best_score", true, 0, MAX_SCORE, -1, false,
     [](const Progress& p, int level) { return static_cast<int>(p.levels[level - 1].assistedScore); },
     [](Progress& p, int level, int value) { p.levels[level - 1].assistedScore = value; }},
};

std::string KeyName(const ProgressKey& progressKey, int level)
{
    return progressKey.perLevel ? "level" + std::to_string(level) + "_" + progressKey.name : progressKey.name;
}

void WriteKey(const ProgressKey& progressKey, const Progress& source, int level, std::string& text)
{
    const int value = progressKey.get(source, level);
    // Nothing recorded is skipped unless the key is always written: `reached` of 0 is not above
    // its none of 0, yet it is written, raised to its low of 1, as "reached = 1". A best score of
    // 0 is above -1 and so gets its line.
    if (value > progressKey.none || progressKey.alwaysWritten) {
        text += KeyName(progressKey, level) + " = " + std::to_string(std::max(value, progressKey.low)) + "\n";
    }
}

// The key's description and level of a line; false when no key has that name.
bool FindProgressKey(const std::string& name, const ProgressKey*& found, int& foundLevel)
{
    for (const ProgressKey& progressKey : PROGRESS_KEYS) {
        // Building each possible name and comparing means that a level outside 1 to
        // PROGRESS_LEVELS matches nothing, so the level handed back is a valid index once 1 is
        // taken off.
        const int levels = progressKey.perLevel ? PROGRESS_LEVELS : 1;
        for (int level = 1; level <= levels; ++level) {
            if (name == KeyName(progressKey, level)) {
                found = &progressKey;
                foundLevel = level;
                return true;
            }
        }
    }
    return false;
}

bool ApplyProgressLine(const KeyValueLine& line, Progress& target)
{
    const ProgressKey* progressKey = nullptr;
    int level = 0;
    int value = 0;
    // The name comes first because the bounds for the number are those of the key found. A refused
    // line leaves the target as it was.
    if (!FindProgressKey(line.key, progressKey, level) ||
        !ParseBoundedNumber(line.value, progressKey->low, progressKey->high, value)) {
        return false;
    }
    progressKey->put(target, level, value);
    return true;
}

bool IsProgressKey(const std::string& name)
{
    const ProgressKey* progressKey = nullptr;
    int level = 0;
    return FindProgressKey(name, progressKey, level);
}

// Every line that can be used counts; the others are named in the log, and the file is put aside
// at the next save rather than saved over.
void Load()
{
    if (loaded) {
        return;
    }
    // Set before the file is read, so a missing or unreadable one is not tried again at each
    // question, only after SetProgressPath or ForgetLoadedProgress.
    loaded = true;
    progress = Progress{};
    if (progressPath.empty()) {
        return;
    }
    std::string text;
    const PlayerFileRead result = ReadPlayerFile(progressPath, MAX_PROGRESS_BYTES, text);
    if (result == PlayerFileRead::MISSING) {
        return;
    }
    std::vector<std::string> complaints;
    if (result == PlayerFileRead::READ) {
        ParseProgress(text, progress, complaints);
    } else {
        complaints.push_back(std::string("the file ") + DescribePlayerFileRead(result));
    }
    // Remembering the path and not just a flag lets a second, different file have its own faults
    // named, while a reload of the same one stays quiet.
    if (!complaints.empty() && reportedPath != progressPath) {
        reportedPath = progressPath;
        LogFileComplaints("Progress", progressPath, complaints, "not used");
    }
}

void Save()
{
    if (progressPath.empty()) {
        return;
    }
    Progress merged;
    // The callback gets the file's present text, or null when there is none to merge. It builds
    // the result in `merged` and leaves `progress` alone, so a failed save keeps what this run has
    // achieved in memory.
    const PlayerFileSave save =
        SavePlayerFile(progressPath, MAX_PROGRESS_BYTES, IsProgressText, [&merged](const std::string* current) {
            // Cleared on entry, so the result depends only on the text passed in and on
            // `progress`.
            merged = Progress{};
            if (current != nullptr) {
                // Dropped on purpose: naming a file's bad lines is Load's work.
                std::vector<std::string> complaints;
                ParseProgress(*current, merged, complaints);
            }
            MergeProgress(progress, merged);
            return FormatProgress(merged);
        });
    if (ReportPlayerFileSave("Progress", progressPath, save)) {
        // What another copy reached meanwhile counts here too.
        progress = merged;
    }
}

}  // namespace

bool NoteLevelEntered(Progress& target, int level)
{
    if (level < 1 || level > PROGRESS_LEVELS || level <= target.reached) {
        return false;
    }
    target.reached = level;
    return true;
}

bool NoteLevelFinished(Progress& target, int level, std::int32_t ticks, std::int32_t score, bool assisted)
{
    if (level < 1 || level > PROGRESS_LEVELS) {
        return false;
    }
    LevelRecord& record = target.levels[level - 1];
    // Choosing the pair of records once lets the same rules below serve both kinds of run, and
    // neither kind can touch the other's best.
    std::int32_t& bestTicks = assisted ? record.assistedTicks : record.bestTicks;
    std::int32_t& bestScore = assisted ? record.assistedScore : record.bestScore;
    bool changed = false;
    // 0 ticks means no valid time, and a best of 0 means none yet, so neither is compared as a
    // number. From 0, a run of 900 is stored; then 950 changes nothing and 840 replaces it.
    if (ticks > 0 && (bestTicks == 0 || ticks < bestTicks)) {
        bestTicks = ticks;
        changed = true;
    }
    // Judged apart from the time, so the two bests may come from different runs. The starting -1
    // lets even a score of 0 be recorded.
    if (score > bestScore) {
        bestScore = score;
        changed = true;
    }
    return changed;
}

std::string FormatProgress(const Progress& source)
{
    std::string text = "# Brellox progress. Times are in ticks of 1/30 second.\n";
    // Two passes: the keys for the whole game first, then each level's keys together, so a level's
    // lines stay side by side.
    for (const ProgressKey& progressKey : PROGRESS_KEYS) {
        if (!progressKey.perLevel) {
            WriteKey(progressKey, source, 1, text);
        }
    }
    for (int level = 1; level <= PROGRESS_LEVELS; ++level) {
        for (const ProgressKey& progressKey : PROGRESS_KEYS) {
            if (progressKey.perLevel) {
                WriteKey(progressKey, source, level, text);
            }
        }
    }
    return text;
}

bool IsProgressText(const std::string& text)
{
    return IsKeyValueFileOf(text, IsProgressKey);
}

void MergeProgress(const Progress& from, Progress& into)
{
    into.reached = std::max(into.reached, from.reached);
    into.controlsShown = into.controlsShown || from.controlsShown;
    into.assistNoticed = into.assistNoticed || from.assistNoticed;
    for (int level = 1; level <= PROGRESS_LEVELS; ++level) {
        const LevelRecord& record = from.levels[level - 1];
        // The rules for a finished run also serve for merging. A level without a record brings 0
        // ticks and a score of -1, and neither can replace anything in `into`.
        NoteLevelFinished(into, level, record.bestTicks, record.bestScore);
        NoteLevelFinished(into, level, record.assistedTicks, record.assistedScore, true);
    }
}

void ParseProgress(const std::string& text, Progress& target, std::vector<std::string>& complaints)
{
    for (const KeyValueLine& line : SplitKeyValueText(text, complaints)) {
        if (!ApplyProgressLine(line, target)) {
            complaints.push_back("line " + std::to_string(line.number) + ": cannot use '" + line.key + " = " +
                                 line.value + "'");
        }
    }
}

void SetProgressPath(const std::string& path)
{
    progressPath = path;
    // What was held for the former path is thrown away by the next Load, which starts from an
    // empty Progress.
    loaded = false;
}

bool ProgressKept()
{
    return !progressPath.empty();
}

const Progress& PlayerProgress()
{
    Load();
    // A reference to the shared copy: its values change under the caller with a later load, save
    // or note, so copy it to compare before and after.
    return progress;
}

void ForgetLoadedProgress()
{
    // Only marks the copy as stale; it keeps its old values until the next Load. Without a path
    // that Load finds no file, so the progress starts empty again.
    loaded = false;
}

void ProgressLevelEntered(std::int32_t index)
{
    Load();
    // From 0-based to 1-based: index 0 is level 1. An index past the shipped levels fails the
    // range check, and so nothing is saved.
    if (NoteLevelEntered(progress, static_cast<int>(index) + 1)) {
        Save();
    }
}

void ProgressLevelFinished(std::int32_t index, std::int32_t score, bool assisted)
{
    Load();
    // A run from a checkpoint passes 0 ticks, which sets no time, but its score still counts.
    const std::int32_t ticks = clockFromStart ? levelClock : 0;
    if (NoteLevelFinished(progress, static_cast<int>(index) + 1, ticks, score, assisted)) {
        Save();
    }
}

void RestartLevelClock(bool fromLevelStart)
{
    levelClock = 0;
    clockFromStart = fromLevelStart;
}

void TickLevelClock()
{
    levelClock += 1;
}

std::int32_t LevelRunTicks()
{
    return clockFromStart ? levelClock : 0;
}

std::int32_t LevelClockTicks()
{
    return levelClock;
}

void ProgressControlsShown()
{
    Load();
    // Saves just the first time, so showing the card again does not write the file.
    if (!progress.controlsShown) {
        progress.controlsShown = true;
        Save();
    }
}

void ProgressAssistNoticed()
{
    Load();
    if (!progress.assistNoticed) {
        progress.assistNoticed = true;
        Save();
    }
}
