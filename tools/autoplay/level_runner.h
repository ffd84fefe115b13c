// One level played tick by tick with the game's own objects, in the order level play calls them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/play_input.h"

// Keys held in one tick, as bits.
enum InputBits : std::uint8_t {
    INPUT_NONE = 0,
    INPUT_LEFT = 1,
    INPUT_RIGHT = 2,
    INPUT_JUMP = 4,
};

enum class TickOutcome { PLAYING, EXIT_REACHED, LIFE_LOST };

// Starts Allegro without a display, with the 640x480 screen size that play's camera rules use.
void StartHeadlessPlay();

// Loads a level into the game's map and pools as a new game does; false when it cannot be read.
bool StartLevel(const std::string& path);

// One tick of play with these keys held: input, player, enemies, checkpoint, items, camera.
TickOutcome PlayTick(std::uint8_t input);

// The command of a tick whose held keys are these bits.
PlayInput InputOf(std::uint8_t input);

// A route as text, run-length coded: "12R 1RJ 30. 4LJ" ('.' for no key).
std::string RouteText(const std::vector<std::uint8_t>& route);
// Reads RouteText back, skipping lines that start with "//"; false for text that is not a route.
bool ParseRoute(const std::string& text, std::vector<std::uint8_t>& route);
