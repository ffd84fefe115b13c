// A lost connection to the display (window killed, X server gone) ends the run in order.
#pragma once

// From now on a lost display connection writes a log line saying so, then the lines `closeLog`
// writes (the log's closing lines for a failed run), and ends the process with status 1 without
// running the library's exit handler, which would wait on the dead connection. A save under way
// is cut before its rename, so the file it replaces stays whole.
void InstallDisplayLossHandler(void (*closeLog)());

// What the handler does, callable from a test in a child process.
[[noreturn]] void EndForLostDisplay();
