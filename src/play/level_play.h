// Level play: the game mode of the frame loop, through the eight levels.
#pragma once

#include <cstdint>

#include "play/game_effects.h"
#include "play/game_screens.h"
#include "play/level_frame.h"
#include "play/level_setup.h"
#include "play/level_state.h"
#include "play/play_tick.h"
#include "play/tick_sounds.h"

struct BITMAP;
struct DATAFILE;
struct FONT;

bool DoGameInit();
bool DoGameLogic();
bool DoGameExit();


