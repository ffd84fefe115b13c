// A person's route through a level: decisions tied to where the hero is, not a tape of ticks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// When a decision is taken. Positions are the hero's top-left corner in pixels, as the game holds it.
enum class When {
    START,         // at once, in the first tick
    X_AT_LEAST,    // x >= value
    X_AT_MOST,     // x <= value
    Y_AT_LEAST,    // y >= value (lower on the screen)
    Y_AT_MOST,     // y <= value
    LANDED,        // standing on the ground
    AFTER,         // value ticks after the decision before was acted on
    ENEMY_X_AT_LEAST,  // the enemy that starts in cell (column, row) has x >= value
    ENEMY_X_AT_MOST,
};

enum class Walk { STOP, LEFT, RIGHT };

struct Decision {
    When when = When::START;
    std::int32_t value = 0;
    // The enemy's starting cell, for the ENEMY_ conditions.
    std::int32_t column = 0;
    std::int32_t row = 0;
    Walk walk = Walk::STOP;
    // Tap the jump key as the decision is acted on.
    bool jump = false;
    // What the line says it is for; kept when the route is written back.
    std::string note;
};

struct PersonRoute {
    // Comment lines at the top of the file.
    std::vector<std::string> header;
    std::vector<Decision> decisions;
};

// "x>=1230 right jump // over the crates": one decision per line, "//" comments.
// False, with the line and the reason in error, for text that is not a route.
bool ParsePersonRoute(const std::string& text, PersonRoute& route, std::string& error);
std::string PersonRouteText(const PersonRoute& route);
std::string DecisionText(const Decision& decision);
