// The command line: GNU-style long options read into the launch options of the run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/launch_options.h"

enum class CommandLineAction {
    RUN,          // start the game with the options read
    SHOW_HELP,    // --help: usage on standard output, status 0
    SHOW_VERSION, // --version: version on standard output, status 0
    CONVERT,      // --convert IN OUT: one level file to the other kind, with no display
    VERIFY,       // --verify FILE...: replays played again with no display, each said to match or not
    INSTALL_PACK, // --install-pack FILE, with no display
    MAKE_PACK,    // --make-pack FOLDER [OUT], with no display
    USAGE_ERROR,  // message and usage on standard error, status 2
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::RUN;
    LaunchOptions options;
    // For USAGE_ERROR: what was wrong, without the program name.
    std::string error;
    // --install-pack FILE; --make-pack FOLDER [OUT] (OUT empty when not given).
    std::string packArchive;
    std::string packFolder;
    // For VERIFY: the replays named.
    std::vector<std::string> replayFiles;
};

// Reads argv[1..argc-1]. Keeps no state between calls, so tests may call it again and again.
// Long options may be given as "--name value" or "--name=value" and shortened to any unique
// prefix; "--" ends the options.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

// The program's name as the user typed it, without its folder, for messages.
std::string ProgramName(const char* argv0);

void PrintUsage(std::FILE* stream, const std::string& programName);
void PrintVersion(std::FILE* stream, const std::string& programName);
// The game's version, as --version prints it.
const char* GameVersion();

// Handles everything but a plain run: prints help, version or the usage error. Returns the exit
// status to end with, or -1 when the game should start.
int AnswerCommandLine(const CommandLine& commandLine, const std::string& programName, std::FILE* out = stdout,
                      std::FILE* err = stderr);
