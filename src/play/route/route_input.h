// Routes of held keys, one input a tick, and their text: what the route search finds and plays.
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

// The command of a tick whose held keys are these bits.
PlayInput InputOf(std::uint8_t input);

// A route as text, run-length coded: "12R 1RJ 30. 4LJ" ('.' for no key).
std::string RouteText(const std::vector<std::uint8_t>& route);
// Reads RouteText back, skipping lines that start with "//"; false for text that is not a route.
bool ParseRoute(const std::string& text, std::vector<std::uint8_t>& route);
