// Where the next game starts, as a screen outside play asks for it (the Levels screen).
#pragma once

#include <string>

struct GameStart {
    // 0-based shipped level.
    int levelIndex = 0;
    // A level file of the player's, played as --level plays one; empty for the shipped order.
    std::string levelFile;
    // A replay of that level to watch instead of playing it; empty to play.
    std::string replayFile;
};

void RequestGameStart(const GameStart& start);
// The start asked for, once; the first level when none was.
GameStart TakeGameStart();
