// Converting a level between the two kinds of file, with the library started headless (no X server).
#include "app/level_convert.h"

#include <cstdio>

#include "map/level_source.h"
#include "map/tmx_tilesets.h"
#include "platform/run/headless.h"

// Carries the level through memory: the source is read into one LevelData, which is then saved
// under the target name, and a failed step returns 1 before the next begins.
int ConvertLevel(const LaunchOptions& options, const std::string& dataFolder)
{
    // Conversion runs before SettleFilePlaces would set this folder, so it is set here; with no
    // data folder found, the conversion still goes ahead.
    if (!dataFolder.empty()) {
        SetTiledFolder(dataFolder + "/data/tiled");
    }
    if (!StartHeadless()) {
        std::fprintf(stderr, "%s: the game's library could not start\n", options.convertFrom.c_str());
        return 1;
    }
    LevelData level;
    TmxReport report;
    const bool read = ReadAnyLevel(options.convertFrom, level, report);
    // Printed before the result is checked, so a refused file shows its warnings too.
    for (const std::string& warning : report.warnings) {
        std::fprintf(stderr, "%s: warning: %s\n", options.convertFrom.c_str(), warning.c_str());
    }
    if (!read) {
        std::fprintf(stderr, "%s: %s\n", options.convertFrom.c_str(), report.error.c_str());
        return 1;
    }
    std::string reason;
    if (!SaveAnyLevel(options.convertTo, level, options.withTilesets, reason)) {
        std::fprintf(stderr, "%s: %s\n", options.convertTo.c_str(), reason.c_str());
        return 1;
    }
    return 0;
}
