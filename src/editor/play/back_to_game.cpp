// The game kept for Shift+F5 and its hand-over to level play.
#include "editor/play/back_to_game.h"

#include "platform/run/mode_request.h"

namespace {

bool kept = false;
bool asked = false;
PlayedGame keptGame;

}  // namespace

void KeepGameToReturnTo(const PlayedGame& game)
{
    keptGame = game;
    kept = true;
    asked = false;
}

void ForgetGameToReturnTo()
{
    kept = false;
    asked = false;
}

bool HasGameToReturnTo()
{
    return kept;
}

void AskToReturnToGame()
{
    // Stays false with no kept game: play is still requested, but HandGameBackOnLeaving then
    // returns false.
    asked = kept;
    RequestMode(MODE_GAME);
}

bool HandGameBackOnLeaving()
{
    const bool handed = kept && asked;
    if (handed) {
        ResumeGameOnLevelInMemory(keptGame);
    }
    // Runs even when nothing was handed over, so a kept game never outlasts this leave.
    ForgetGameToReturnTo();
    return handed;
}

void CancelReturnToGame()
{
    // The game stays kept, so it can be asked for again.
    asked = false;
}
