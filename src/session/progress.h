// The player's progress: the furthest shipped level entered, and each level's best time and score.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>


// The shipped levels, as level play counts them.
constexpr int PROGRESS_LEVELS = 8;

struct LevelRecord {
    // Ticks from the level's start to its exit within one life; 0 while never finished.
    std::int32_t bestTicks = 0;
    // Score at the exit; -1 while never finished.
    std::int32_t bestScore = -1;
    // The same for runs made with an assist on, kept apart from the others.
    std::int32_t assistedTicks = 0;
    std::int32_t assistedScore = -1;
};

struct Progress {
    // The furthest shipped level entered, 1 to PROGRESS_LEVELS; 0 when none was.
    int reached = 0;
    LevelRecord levels[PROGRESS_LEVELS];
    // The controls card has been shown once.
    bool controlsShown = false;
    // The notice before Options' assists has been read once.
    bool assistNoticed = false;
};

// The rules, one level (1-based) at a time. Reached only grows; a time only shrinks and a score
// only grows. True when something changed.
bool NoteLevelEntered(Progress& progress, int level);
// An assisted run counts only towards the assisted best.
bool NoteLevelFinished(Progress& progress, int level, std::int32_t ticks, std::int32_t score, bool assisted = false);

// A progress file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t MAX_PROGRESS_BYTES = 64 * 1024;

// The text of progress.ini and back; each line that can be used counts, the others are complaints.
std::string FormatProgress(const Progress& progress);
void ParseProgress(const std::string& text, Progress& progress, std::vector<std::string>& complaints);
// A progress file of the game's own: a known key, and no line that is not key = value or a comment.
bool IsProgressText(const std::string& text);
// The better of two records in `into`: the furthest reached, the best time and score of each level.
void MergeProgress(const Progress& from, Progress& into);

// Where progress.ini lives: "data//progress.ini" in a build tree, the player's data folder when
// installed; set at start. Without a path nothing is read or written.
void SetProgressPath(const std::string& path);
// False while no path is set (a test's game): nothing is remembered, nothing shown once.
bool ProgressKept();
// The progress of this run, read from the file the first time it is asked for (a missing file
// counts as nothing reached; of a damaged one every line that can be used counts, and the others
// are named in the log once). Each save merges it with the file as it is by then.
const Progress& PlayerProgress();
// Read the file again at the next question: every new game does, so a file changed between games
// (or a test's own folder) counts.
void ForgetLoadedProgress();

// Level play's side: a shipped level (0-based index) entered or left at its exit; each writes the
// file when something changed. The level's clock runs in play ticks and restarts with a life.
void ProgressLevelEntered(std::int32_t index);
void ProgressLevelFinished(std::int32_t index, std::int32_t score, bool assisted = false);
// From the checkpoint the run is not the whole level: that life's exit sets no best time.
void RestartLevelClock(bool fromLevelStart = true);
void TickLevelClock();
std::int32_t LevelClockTicks();
// The clock's ticks when it ran from the level's start, else 0: what a best time is made of.
std::int32_t LevelRunTicks();
// The first game's controls card has been seen.
void ProgressControlsShown();
// The notice before the assists has been read.
void ProgressAssistNoticed();
