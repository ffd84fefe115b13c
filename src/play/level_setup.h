// What every start of a level does to the map, the pools and the figure, without the game's list of
// level files, pictures or sound: the game's level start and the automated player both build on it.
#pragma once

#include <cstdint>

// The fresh empty grid of the size every level is read into.
void AllocateEmptyMap();
void ResetPools();
// Both: empty pools and a fresh empty grid.
void ClearLevel();

// ClearLevel for a level started on its own rather than after another: the view at the map's
// corner, so that a start whose view the camera refuses (which keeps the last view when that
// shows the figure) is placed the same whatever was shown before.
void ClearLevelForFreshStart();

// The view asked of the camera for a figure whose top-left corner is placed at (px, py), on a
// screen of this size: the corner at the middle across and 100 pixels below the middle down. The
// camera raises what is negative to 0 and refuses a request at or past its limits.
void StartViewRequest(std::int32_t px, std::int32_t py, std::int32_t screenWidth, std::int32_t screenHeight,
                      std::int32_t& viewX, std::int32_t& viewY);

// Puts the player at the level's start or checkpoint and asks the camera for the start view.
void PlaceAtStart(bool atCheckpoint);
// When the figure is not wholly in view (a start whose view the camera refused), moves the view
// onto it as near the usual place as the map's limits allow; a view that shows it stays.
void PlaceViewOnHero();

// A level just read, made ready for play: the map shown as play shows it, the figure at the
// checkpoint when `atCheckpoint` and it has been reached in this level (the flag survives the
// reload), else at the start with the checkpoint forgotten; the exit not yet reached.
void PlaceForLevelStart(bool atCheckpoint);

// A new game's figure on the level file at `path`, as a game starts but without its pictures and
// sound; false when the file cannot be read.
bool StartLevelFile(const char* path);
