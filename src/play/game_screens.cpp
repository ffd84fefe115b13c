// The front-end screens of level play's turning points, as the program binds them.
#include "play/game_screens.h"

namespace {

// Until the program binds the front-end's screens, a turning point shows nothing and a game
// over is not continued.
bool NoScreen()
{
    return true;
}

bool NoContinue()
{
    return false;
}

bool NoHighScores(std::int32_t, std::int32_t)
{
    return true;
}

}  // namespace

GameScreens gameScreens = {NoScreen, NoContinue, NoScreen, NoHighScores, NoHighScores};

void UseGameScreens(const GameScreens& screens)
{
    gameScreens = screens;
}
