// Levels (L on the main menu): the shipped levels with pictures, bests and locks, and the player's own.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "frontend/level_chooser_packs.h"
#include "frontend/level_pictures.h"

struct BITMAP;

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
// The replay of the entry's best run when one was made on the level as it is now, else empty; set
// by the program (null: no level offers Watch).
extern std::string (*chooserBestRun)(const ChooserEntry& entry);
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

// Runs until Esc (false) or Enter on a level that can be played (true: the game is asked for).
// The names are listed first and the pictures drawn a few at a time while keys are answered.
bool LevelsScreen();
