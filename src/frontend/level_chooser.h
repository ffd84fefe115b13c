// Levels (L on the main menu): the shipped levels with pictures, bests and locks, and the player's own.
#pragma once

#include <string>
#include <vector>

struct BITMAP;

// A level file listed by the chooser.
struct ChooserEntry {
    std::string path;
    std::string title;  // "Level 3" or the file's name
    bool readable = false;
    bool locked = false;
    int shippedIndex = -1;  // 0-based, or -1 for the player's own
};

// Every .map or .tmx file of `folder` that is not a shipped level's name, sorted by name, each tried as
// a level (files that are not regular or fail to load are listed as unreadable).
std::vector<ChooserEntry> OwnLevelEntries(const std::string& folder);

// The whole level drawn small into `target` (its tile types as colours); false when the file
// cannot be read as a level, and `target` then shows that.
bool DrawLevelPicture(const std::string& path, BITMAP* target);

// The file of shipped level `index` (the player's own copy when there is one); set by the program.
extern std::string (*chooserLevelFile)(int index);
// The player's levels folder (the editor's save folder), ending in '/'.
extern std::string chooserLevelFolder;

// Runs until Esc (false) or Enter on a level that can be played (true: the game is asked for).
bool LevelsScreen();
