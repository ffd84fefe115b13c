// A game taken up again where it was left for the editor (Shift+F6 in play, Shift+F5 in the
// editor): its level, score, lives and health, played on the level as the editor holds it.
#pragma once

#include <cstdint>
#include <string>

struct PlayedGame {
    std::int32_t levelIndex = 0;
    std::int32_t score = 0;
    std::int32_t lives = 0;
    std::int32_t health = 0;
    bool checkpointReached = false;
    // The level file of the Levels screen's game, played as a whole game; empty for the others.
    std::string chosenLevel;
};

// The game being played now.
PlayedGame GameBeingPlayed();

// The next game entered takes up `game` on the level now in the map and the pools, which stands in
// for that level's file through the game's restarts; the figure starts at the checkpoint when it
// had been reached.
void ResumeGameOnLevelInMemory(const PlayedGame& game);
// For the game's entry: the resumed game asked for, once; false when a game starts afresh. Keeps the
// level in the map and the pools for LoadKeptLevel.
bool TakeGameResume(PlayedGame& game);
// The kept level, when level `index` is the one kept: the map's level and the actors as they were
// handed over; false otherwise. The map's view, camera and checkpoint flag are left as they are.
bool LoadKeptLevel(std::int32_t index);
// Leaving play forgets the kept level.
void ForgetKeptLevel();

// True while the game played was resumed on an edited level: it records nothing (no progress,
// best times, replays or scores) and shows no ghost.
bool GameRecordsNothing();
