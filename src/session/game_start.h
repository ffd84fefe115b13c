// Where the next game starts, as a screen outside play asks for it (the Levels screen).
#pragma once

#include <string>
#include <vector>

struct GameStart {
    // 0-based shipped level.
    int levelIndex = 0;
    // A level file of the player's, played as --level plays one; empty for the shipped order.
    std::string levelFile;
    // A pack played as a game from level `levelIndex` on: its id and its level files in play
    // order; empty for none.
    std::string packId;
    std::vector<std::string> packLevels;
    // A replay of that level to watch instead of playing it; empty to play.
    std::string replayFile;
};

void RequestGameStart(const GameStart& start);
// The start asked for, once; the first level when none was.
GameStart TakeGameStart();
