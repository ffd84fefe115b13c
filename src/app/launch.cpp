// From the command line to a running game: the files named, the data folder, the first mode.
#include "app/launch.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/file_places.h"
#include "app/level_convert.h"
#include "app/pack_commands.h"
#include "app/replay_commands.h"
#include "app/run_keeping.h"
#include "app/startup.h"
#include "play/level_list.h"
#include "frontend/level_chooser.h"
#include "frontend/options_screen.h"
#include "play/game_effects.h"
#include "play/ghost_run.h"
#include "play/level_state.h"

namespace {

// Files named on the command line are meant from where the user stands, and the run moves to
// the data folder: they are made absolute first, and checked while an error can still go to
// the terminal.
bool SettleNamedFile(std::string& path, const std::string& programName)
{
    if (path.empty()) {
        return true;
    }
    std::error_code ignored;
    path = std::filesystem::absolute(path, ignored).lexically_normal().string();
    if (access(path.c_str(), R_OK) != 0) {
        std::fprintf(stderr, "%s: cannot read the level file '%s': %s\n", programName.c_str(), path.c_str(),
                     std::strerror(errno));
        return false;
    }
    // A FIFO or a device would be refused by the level reader anyway; say so while a terminal listens.
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        std::fprintf(stderr, "%s: cannot read the level file '%s': it is not a regular file\n", programName.c_str(),
                     path.c_str());
        return false;
    }
    return true;
}

// The effects live in level play's datafile; Options borrows it until the next game loads its own.
void PlayOptionsEffect()
{
    if (interfaceData == nullptr && !LoadInterfaceData()) {
        return;
    }
    PlayGameSound(SFX_COIN);
}

std::string ChooserLevelFile(int index)
{
    return GameLevelFile(index);
}

std::string ChooserBestRun(const ChooserEntry& entry)
{
    return WatchableBestRun(entry.path, entry.shippedIndex);
}

std::string PackBestRun(const ChooserPack& pack, std::size_t level)
{
    return WatchableBestRun(pack.levelFiles[level], -1, pack.id);
}

void ReportNoData(const std::string& text, const std::string& programName)
{
    std::fprintf(stderr, "%s: %s", programName.c_str(), text.c_str());
    // A player who started the game from a menu sees no terminal; the box needs a display.
    if (allegro_init() == 0) {
        allegro_message("%s", text.c_str());
    }
}

}  // namespace

int RunFromCommandLine(int argc, char* argv[])
{
    const std::string programName = ProgramName(argc > 0 ? argv[0] : nullptr);
    CommandLine commandLine = ParseCommandLine(argc, argv);
    const int status = AnswerCommandLine(commandLine, programName);
    if (status >= 0) {
        return status;
    }
    if (commandLine.action == CommandLineAction::INSTALL_PACK || commandLine.action == CommandLineAction::MAKE_PACK) {
        return RunPackCommand(commandLine, programName);
    }
    LaunchOptions& options = commandLine.options;
    if (commandLine.action == CommandLineAction::VERIFY) {
        return VerifyReplays(commandLine.replayFiles, programName);
    }
    if (commandLine.action == CommandLineAction::CONVERT) {
        return ConvertLevel(options, FindOwnFilePlaces().dataFolder);
    }
    if (!options.recordFile.empty()) {
        std::error_code ignored;
        options.recordFile = std::filesystem::absolute(options.recordFile, ignored).lexically_normal().string();
    }
    if (!SettleNamedFile(options.levelFile, programName) || !SettleNamedFile(options.editFile, programName)) {
        return 1;
    }
    const FilePlaces places = FindOwnFilePlaces();
    std::string error;
    if (!SettleFilePlaces(places, error)) {
        ReportNoData(error, programName);
        return 1;
    }
    if (!options.replayFile.empty()) {
        // The replay is read and its level found while a refusal can still go to the terminal.
        if (!PrepareReplayToWatch(options.replayFile, options.levelFile, programName)) {
            return 1;
        }
    }
    PlaySingleLevel(options.levelFile);
    recordPath = options.recordFile;
    optionsEffectSound = PlayOptionsEffect;
    chooserLevelFile = ChooserLevelFile;
    chooserBestRun = ChooserBestRun;
    packBestRun = PackBestRun;
    ghostBestRun = GhostBestRun;
    return RunProgram(options);
}
