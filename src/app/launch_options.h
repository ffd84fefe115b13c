// What the command line asked for. With no arguments every field keeps its default, and the
// program behaves exactly as it always has.
#pragma once

#include <string>

#include "platform/display/display_mode.h"

struct LaunchOptions {
    // 0: the largest whole scale that fits the desktop; 1 to 4: --scale N.
    int scale = 0;
    DisplayChoice display = DisplayChoice::BUILD_DEFAULT;
    // --level FILE: play that one level file as a whole game.
    std::string levelFile;
    // --edit [FILE]: start in the editor, with FILE loaded when one is given.
    bool edit = false;
    std::string editFile;
    // --convert IN OUT [--with-tilesets]: a level file (.map) to a Tiled map (.tmx) or back.
    std::string convertFrom;
    std::string convertTo;
    // --replay FILE: watch that replay in the window, then end.
    std::string replayFile;
    // --record FILE: every run of this game is written to FILE as well.
    std::string recordFile;
    bool withTilesets = false;
};
