// From the command line to a running game: the files named, the data folder, the first mode.
#pragma once

// The whole process: reads the command line, finds the data, runs the game; the exit status.
int RunFromCommandLine(int argc, char* argv[]);
