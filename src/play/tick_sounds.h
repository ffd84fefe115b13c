// The sounds of what happened in a tick of play, for the game and a watched replay alike.
#pragma once

#include "play/play_tick.h"

// The jump, an enemy's hit, the checkpoint, each item taken.
void PlayTickSounds(const PlayTickResult& result);
