// Crash signals: one line in the run log, then the signal's default action (a core dump and its status).
#pragma once

// Replaces the library's handlers of SIGSEGV, SIGABRT, SIGFPE, SIGILL and SIGBUS, which can hang
// instead of ending the process. The log gets one line first, unless a line is being written.
void InstallCrashHandlers();
