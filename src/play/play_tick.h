// One tick of play's rules, with the view following the figure, without sound or pictures: what the
// game, the editor's test play and the automated player all run.
#pragma once

#include <bitset>
#include <cstdint>

#include "actors/item.h"
#include "platform/input/play_input.h"

enum class LifeLost {
    NONE,
    HURT,      // the last point of health went
    FELL_OUT,  // the figure fell far below the map
};

// What happened in a tick, for the game to sound and act on and for the tools to judge a route by.
struct PlayTickResult {
    bool jumped = false;
    // An enemy struck the figure and its cry is due: once a hit, not again while invulnerable.
    bool enemyHit = false;
    std::int32_t healthLost = 0;
    bool checkpointReached = false;
    // The item slots taken (a taken item keeps its kind), and how many.
    std::bitset<MAX_ITEMS> takenSlots;
    std::int32_t itemsTaken = 0;
    LifeLost lifeLost = LifeLost::NONE;
    bool exitReached = false;

    // Neither at the exit nor out of play: the level goes on.
    bool PlayGoesOn() const { return !exitReached && lifeLost == LifeLost::NONE; }
};

// The command, the player, the enemies (waking in view), the checkpoint, the items, the view, and
// the life lost by a fall out of the map.
// Runs by TickAssists(): invincible, a fall returns the figure to the last safe ground; infinite
// lives, a life lost keeps the count.
PlayTickResult RunPlayTick(const PlayInput& input);

// The figure has been placed for a level start: that place is its safe ground until it stands on other.
void NoteFigurePlaced();
