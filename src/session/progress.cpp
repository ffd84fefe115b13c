// The player's progress: the furthest shipped level entered, and each level's best time and score.
#include "session/progress.h"

#include <filesystem>

#include "platform/files/file_replace.h"
#include "platform/files/key_value_text.h"
#include "platform/run/log.h"
#include "platform/files/player_file_read.h"

namespace {

constexpr std::size_t MAX_PROGRESS_BYTES = 64 * 1024;
// An hour of play in one life is more than any level takes; longer counts are not times.
constexpr int MAX_LEVEL_TICKS = 30 * 60 * 60 * 100;
constexpr int MAX_SCORE = 999999999;

// None until the program names one: tests that play whole games leave no file behind.
std::string progressPath;
Progress progress;
bool loaded = false;
// A damaged file is named in the log once per run, however often it is read.
std::string reportedPath;
std::int32_t levelClock = 0;
bool clockFromStart = true;

std::string LevelKey(int level, const char* what)
{
    return "level" + std::to_string(level) + "_" + what;
}

bool ApplyProgressLine(const KeyValueLine& line, Progress& target)
{
    int value = 0;
    if (line.key == "reached") {
        return ParseBoundedNumber(line.value, 1, PROGRESS_LEVELS, target.reached);
    }
    if (line.key == "controls_shown") {
        if (!ParseBoundedNumber(line.value, 0, 1, value)) {
            return false;
        }
        target.controlsShown = value == 1;
        return true;
    }
    for (int level = 1; level <= PROGRESS_LEVELS; ++level) {
        LevelRecord& record = target.levels[level - 1];
        if (line.key == LevelKey(level, "best_ticks")) {
            if (!ParseBoundedNumber(line.value, 1, MAX_LEVEL_TICKS, value)) {
                return false;
            }
            record.bestTicks = value;
            return true;
        }
        if (line.key == LevelKey(level, "best_score")) {
            if (!ParseBoundedNumber(line.value, 0, MAX_SCORE, value)) {
                return false;
            }
            record.bestScore = value;
            return true;
        }
    }
    return false;
}

void Load()
{
    if (loaded) {
        return;
    }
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
        complaints.push_back(DescribePlayerFileRead(result));
    }
    if (!complaints.empty()) {
        progress = Progress{};
        if (reportedPath == progressPath) {
            return;
        }
        reportedPath = progressPath;
        WriteLog("\tProgress file '%s' is damaged (%s): nothing reached\n", progressPath.c_str(),
                 complaints.front().c_str());
    }
}

void Save()
{
    if (progressPath.empty()) {
        return;
    }
    const std::string folder = std::filesystem::path(progressPath).parent_path().string();
    if (!folder.empty()) {
        MakePlayerFolder(folder);
    }
    const std::string text = FormatProgress(progress);
    if (!ReplaceFileContents(progressPath.c_str(), text.data(), text.size())) {
        WriteLog("\tCouldn't save the progress file '%s'\n", progressPath.c_str());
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

bool NoteLevelFinished(Progress& target, int level, std::int32_t ticks, std::int32_t score)
{
    if (level < 1 || level > PROGRESS_LEVELS) {
        return false;
    }
    LevelRecord& record = target.levels[level - 1];
    bool changed = false;
    if (ticks > 0 && (record.bestTicks == 0 || ticks < record.bestTicks)) {
        record.bestTicks = ticks;
        changed = true;
    }
    if (score > record.bestScore) {
        record.bestScore = score;
        changed = true;
    }
    return changed;
}

std::string FormatProgress(const Progress& source)
{
    std::string text = "# Brellox progress. Times are in ticks of 1/30 second.\n";
    text += "reached = " + std::to_string(source.reached == 0 ? 1 : source.reached) + "\n";
    if (source.controlsShown) {
        text += "controls_shown = 1\n";
    }
    for (int level = 1; level <= PROGRESS_LEVELS; ++level) {
        const LevelRecord& record = source.levels[level - 1];
        if (record.bestTicks > 0) {
            text += LevelKey(level, "best_ticks") + " = " + std::to_string(record.bestTicks) + "\n";
        }
        if (record.bestScore >= 0) {
            text += LevelKey(level, "best_score") + " = " + std::to_string(record.bestScore) + "\n";
        }
    }
    return text;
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
    loaded = false;
}

bool ProgressKept()
{
    return !progressPath.empty();
}

const Progress& PlayerProgress()
{
    Load();
    return progress;
}

void ForgetLoadedProgress()
{
    loaded = false;
}

void ProgressLevelEntered(std::int32_t index)
{
    Load();
    if (NoteLevelEntered(progress, static_cast<int>(index) + 1)) {
        Save();
    }
}

void ProgressLevelFinished(std::int32_t index, std::int32_t score)
{
    Load();
    const std::int32_t ticks = clockFromStart ? levelClock : 0;
    if (NoteLevelFinished(progress, static_cast<int>(index) + 1, ticks, score)) {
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

std::int32_t LevelClockTicks()
{
    return levelClock;
}

void ProgressControlsShown()
{
    Load();
    if (!progress.controlsShown) {
        progress.controlsShown = true;
        Save();
    }
}
