// Which level files a game plays: the shipped ones, a player's own copies of them, or one given file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Levels in the game being played: LEVEL_COUNT, or 1 while a single level is played.
std::int32_t GameLevelCount();

// The file of level `index` (0-based): the single level when one is set; else the player's own
// levelNNN.map when their level folder holds one; else the shipped file of levelFiles.
std::string GameLevelFile(std::int32_t index);

// The file GameLevelFile gives when the player has no copy of its own.
std::string ShippedLevelFile(std::int32_t index);

// True the first time in a run (or since the level folder was set) that `path` is reported as
// a player's level that cannot be read.
bool NoteUnreadablePlayerLevel(const std::string& path);

// Every game plays only this file, its exit ending the game as the last level's does; an empty
// path brings back the shipped levels.
void PlaySingleLevel(const std::string& path);

// The folder, ending in a path separator, whose levelNNN.map files are played instead of the
// shipped ones of that name; empty for none.
void SetPlayerLevelFolder(const std::string& folder);
// The player's levels folder, ending in '/' (the build tree's data/levels/ when none was set).
std::string PlayerLevelFolder();

// Where a new game starts: the first level, or what the Levels screen asked for (a shipped
// level or a file of the player's, played as one whole game).
std::int32_t TakeGameStartLevel(std::string* replayFile = nullptr);

// The next game plays this one file as a whole game, as --level does, and only that game:
// ForgetChosenLevel (when play is left) brings back what was played before.
void PlayChosenLevel(const std::string& path);
void ForgetChosenLevel();
// The file PlayChosenLevel set; empty when none.
const std::string& ChosenLevelFile();
// True while the game plays the shipped order (possibly the player's own copies of it).
bool PlayingShippedLevels();

// The next game plays a pack's levels, in this order, as the shipped ones are played; until
// ForgetChosenLevel. The pack's id, or empty while no pack is played.
void PlayPackLevels(const std::string& packId, const std::vector<std::string>& files);
const std::string& PlayingPackId();
