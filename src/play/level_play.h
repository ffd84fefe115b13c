// Level play: the game mode of the frame loop, through the eight levels.
#pragma once

#include <cstdint>

#include "play/game_effects.h"
#include "play/game_screens.h"
#include "play/level_frame.h"
#include "play/level_state.h"

struct BITMAP;
struct DATAFILE;
struct FONT;
struct PlayInput;

bool DoGameInit();
bool DoGameLogic();
bool DoGameExit();

// One tick of play without its turning points (level exit, lost life, game over): input, player,
// enemies, checkpoint, items, view, and the life lost by a fall out of the map. The caller looks at levelExitReached and the player after it.
void RunPlayTick(const PlayInput& input);

