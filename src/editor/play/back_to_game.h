// Shift+F5: back to the game that Shift+F6 left for the editor, on the level as edited; without
// such a game it does what T does.
#pragma once

#include "play/game_resume.h"

// Shift+F6 in play: the game to go back to, for this visit of the editor.
void KeepGameToReturnTo(const PlayedGame& game);
// Another level in the editor (a load, a new level) or leaving it: no game to go back to.
void ForgetGameToReturnTo();
bool HasGameToReturnTo();
// As the editor is left for play after Shift+F5: the kept game is handed to level play, which takes
// it up on the level now in the map; false when no game was asked for.
bool HandGameBackOnLeaving();
// Shift+F5 asked for the kept game: play is requested, and the game is handed over when the
// editor is left (after its unsaved-changes question).
void AskToReturnToGame();
// The editor is not left after all (Cancel to the unsaved-changes question).
void CancelReturnToGame();
