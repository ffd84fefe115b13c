// Where the next game starts, as a screen outside play asks for it (the Levels screen).
#include "session/game_start.h"

namespace {

GameStart requested;

}  // namespace

void RequestGameStart(const GameStart& start)
{
    requested = start;
}

GameStart TakeGameStart()
{
    GameStart start = requested;
    requested = GameStart{};
    return start;
}
