// From the command line to a running game: the files named, the data folder, the first mode.
#pragma once

// The whole process: reads the command line, finds the data, runs the game; the exit status.
int RunFromCommandLine(int argc, char* argv[]);

// Called by GameMain after loading. With --level or --edit the run starts in play or in the
// editor (with the file loaded) and returns true: the intro and the first menu are skipped.
// Without them it returns false and changes nothing.
bool StartInLaunchMode();
