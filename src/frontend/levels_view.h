// The Levels screen's picture: the levels listed (names first, pictures a few at a time), where
// each sits, and how the screen is drawn.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "frontend/level_chooser_packs.h"
#include "frontend/level_pictures.h"

struct BITMAP;

// Levels in a row of the screen.
constexpr int LEVELS_COLUMNS = 4;
// A file name in a message is cut to stay inside the screen.
constexpr std::size_t LEVELS_NAME_LENGTH = 40;

// A level file listed by the chooser.
struct ChooserEntry {
    std::string path;
    std::string title;  // "Level 3" or the file's name
    // Whether the file was found to be a level when its picture was last drawn; until then
    // (`read` false) it counts as one.
    bool read = false;
    bool readable = false;
    bool locked = false;
    int shippedIndex = -1;  // 0-based, or -1 for the player's own
    int packIndex = -1;     // the pack's place in LevelsView::packs, for a pack's entry
    // The best run that can be watched on this level as it is now; looked for once it is chosen.
    bool bestRunLooked = false;
    std::string bestRun;
};

// Every .map or .tmx file of `folder` that is not a shipped level's name, sorted by name. Only the
// names are read here: each file is looked at when its picture is drawn.
std::vector<ChooserEntry> OwnLevelEntries(const std::string& folder);

// The file of shipped level `index` (the player's own copy when there is one); set by the program.
extern std::string (*chooserLevelFile)(int index);
// The player's levels folder (the editor's save folder), ending in '/'.
extern std::string chooserLevelFolder;

// What the screen shows: the levels listed, the one chosen, the pictures near the view and a
// passing message.
struct LevelsView {
    // The shipped levels, the player's own, then one entry a pack.
    std::vector<ChooserEntry> entries;
    std::vector<ChooserPack> packs;
    int selection = 0;
    LevelPictureCache pictures;
    // Level files read for pictures since the screen opened.
    int filesRead = 0;
    std::string message;
    std::chrono::steady_clock::time_point messageUntil;
    // The pack Delete asked about, until the answer; -1 for none.
    int removing = -1;
};

// Lists the levels, names only, with the furthest level reached chosen.
void OpenLevelsView(LevelsView& view);
// Draws up to `most` pictures that are due: those in view, then the next ones to come into it;
// pictures far from the view are let go. The number of files read.
int DrawDuePictures(LevelsView& view, int most);
void DrawLevelsView(const LevelsView& view, BITMAP* target);

// The first pack's place in the entries (the entries' count when there is none).
int PackStart(const LevelsView& view);

// A passing message in place of the keys' line, and the event that says which.
void ShowLevelsMessage(LevelsView& view, const std::string& text, const char* event);
bool MessageShowing(const LevelsView& view);
// The chosen level's best has a score and no time, or a best with assist the third line has no room
// for: said in the message line.
void SayWhyNoTime(LevelsView& view);
// Reads the entry's file again for its picture, and notes whether it is a level.
void DrawEntryPicture(LevelsView& view, int index);
