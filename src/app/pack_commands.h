// The command line's pack commands, run with no display: --install-pack and --make-pack.
#pragma once

#include <string>

#include "app/command_line.h"

// Runs the pack command the command line holds; the exit status: 0 done, 1 refused or failed.
int RunPackCommand(const CommandLine& commandLine, const std::string& programName);
