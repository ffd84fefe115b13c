// The front-end screens that level play shows at its turning points, passed in by the program.
#pragma once

#include <cstdint>

// The blocking screens that level play calls from inside a tick; tests swap in recorders.
struct GameScreens {
    bool (*levelComplete)();
    bool (*continuePrompt)();
    bool (*ending)();
    bool (*highScores)(std::int32_t score, std::int32_t level);
    // An assisted game's end: the table as it is, with a line saying why the score is not in it.
    bool (*assistedScores)(std::int32_t score, std::int32_t level);
};
extern GameScreens gameScreens;
// The program puts its front-end's screens in here when it starts.
void UseGameScreens(const GameScreens& screens);
