// The ghost: the level's best run drawn as a translucent figure along its path, and the splits
// that set the run against it. It never touches the game: no contact, camera, sound or rand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/replay_file.h"

struct BITMAP;
struct PlayTickResult;

// Where the best run's figure was after a tick of play.
struct GhostPose {
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t frame = 0;
    bool facingRight = false;
};

struct GhostPath {
    // poses[k]: the figure after k ticks of play (pauses left out); poses[0] is the start.
    std::vector<GhostPose> poses;
    // The tick of play on which the run reached the checkpoint and the exit; 0 for never.
    std::uint32_t checkpointTick = 0;
    std::uint32_t exitTick = 0;
};

// A split stands this long in the HUD, and the exit's as long before the level's end goes on.
constexpr unsigned int SPLIT_SHOWN_SECONDS = 2;

// A split's line: "0:21.4  -0.8", green when ahead (or level), red when behind.
struct Split {
    std::string text;
    bool ahead = false;
};

// The best unassisted run of the shipped (or own) level `index` to follow, when the player wants a
// ghost; set by the program. Null means no ghost.
extern bool (*ghostBestRun)(std::int32_t index, Replay& best);

// Plays `best` headless on the level at `levelPath` and takes down its figure's path. The map,
// the pools and the figure are put back as they were. False when the run does not play there.
bool TraceGhostPath(const Replay& best, const std::string& levelPath, GhostPath& path);

Split MakeSplit(std::uint32_t runTicks, std::uint32_t bestTicks);

// Before a run's level is read and its seed drawn: the ghost of level `index`, if any.
void PrepareGhost(std::int32_t index, const std::string& levelPath);
// After the level is read: a best run made on another version of it is no ghost.
void ConfirmGhostLevel(const std::string& loadedDigest);
// A tick of play ran: the ghost moves on, and the checkpoint or exit shows a split.
void AdvanceGhost(const PlayTickResult& result);
// A life lost: no ghost until the next level start.
void HideGhost();
void ForgetGhost();
bool GhostShowing();
bool SplitShowing();
const Split& CurrentSplit();
const GhostPath& CurrentGhostPath();

// The ghost figure over the map (before the live figure is drawn), and the split in the HUD.
void DrawGhost(BITMAP* bitmap);
void DrawSplit(BITMAP* bitmap);
// The flipped copies of the hero's frames go (the game ends).
void ReleaseGhostPictures();
