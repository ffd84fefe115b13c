// Level play: the game mode of the frame loop, through the eight levels.
#pragma once

#include <cstdint>

#include "play/game_effects.h"
#include "play/game_screens.h"
#include "play/level_frame.h"
#include "play/level_setup.h"
#include "play/level_state.h"
#include "play/play_tick.h"

struct BITMAP;
struct DATAFILE;
struct FONT;

bool DoGameInit();
bool DoGameLogic();
bool DoGameExit();

// The sounds of what happened in a tick: the jump, an enemy's hit, the checkpoint, each item taken.
void PlayTickSounds(const PlayTickResult& result);

