// The one start of a level: a new game, the next level, a continue, the game given up and a lost
// life all come in here and differ only in how (LevelStart).
#pragma once

#include <cstdint>

// How a level starts. The turning points keep only what is theirs (scores, lives, screens).
struct LevelStart {
    // A lost life: play goes on at the checkpoint once it was reached in this level; every other
    // start forgets it.
    bool atCheckpoint = false;
    // The tile pictures are read again (a new game, a lost life).
    bool reloadTiles = false;
    // The level's tune starts; a lost life keeps the one playing, a game given up starts none.
    bool startMusic = true;
    // A new game: the interface datafile (HUD, font, sounds) is loaded after the placement, and a
    // first game's controls card is put up.
    bool newGame = false;
    // The start's first frame is faded in at this step; 0 shows nothing (after a level exit the frame
    // loop draws the next frame, a game given up goes to the menu).
    int fadeInStep = 0;
    // A run begins here and is recorded until the level ends; a lost life goes on with the run,
    // a game given up starts none.
    bool beginsRun = true;
};

// Reads level `index` into a fresh map and empty pools, puts the figure at its start (or its
// checkpoint), restarts the level's clock, and plays its tune and shows it as `start` says. False
// when the level cannot be read (LoadLevel's failure) or a new game lacks its interface datafile
// (the log says which): the run then ends.
bool StartLevel(std::int32_t index, const LevelStart& start);

// Reads level `index` into the map. A player's own copy that cannot be read is passed over for the
// shipped level (a log line and a message, once per file). When no file can be read, writes the
// log line with the 0-based index, tells the user in a message box and returns false.
bool LoadGameLevel(std::int32_t index);

void PlayLevelMusic(std::int32_t level);
// Draws the first frame of a (re)started level and fades it in.
void ShowLevelStart(int fadeStep);
