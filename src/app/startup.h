// Library start-up and shutdown: the log, input, timers, sound, the display and the back buffer.
#pragma once

#include "app/launch_options.h"

bool InitAllegro();
bool ShutdownAllegro();

// The whole run of the entry function with the settled launch options; returns the exit status.
int RunProgram(const LaunchOptions& options);
