// Crash signals: one line in the run log, then the signal's default action (a core dump and its status).
#pragma once

// Replaces the library's handlers of SIGSEGV, SIGABRT, SIGFPE and SIGILL, which can hang instead of
// ending the process, and handles SIGBUS, SIGTRAP and SIGSYS the same way. The log gets one line
// first, unless a line is being written.
void InstallCrashHandlers();
