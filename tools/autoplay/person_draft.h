// Helps write a person's route: turns the automated player's tick tape into decisions tied to
// the hero's place, then drops what a person would not do and moves each decision to the middle of
// the ticks in which it still works. The result is a draft to read, play and mend by hand.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "person_model.h"
#include "person_route.h"

// False when the tape does not reach the exit.
bool DraftFromTape(const PersonModel& model, const std::string& levelPath, const std::vector<std::uint8_t>& tape,
                   PersonRoute& route);

// Drops jumps and decisions the route does without, and centres each decision in its window;
// notes what it changed on log. The route still reaches the exit when it did before.
void RelaxRoute(const PersonModel& model, PersonRoute& route, std::ostream& log);

// Tries small changes (a decision moved, a jump added or dropped, a wait put in) near where runs
// under the model fail, keeping each that lets more runs through, until `rounds` pass or none helps.
void ImproveRoute(const PersonModel& model, PersonRoute& route, int rounds, std::ostream& log);
