// The run log "data//log.txt": truncated at start, opened and closed for every line; never a link.
#pragma once

#include <cstdio>

extern FILE* logFile;

// Path of the run log, relative to the working directory.
extern const char* const LOG_PATH;

#include <ctime>
#include <string>

// Moves the run log, for a player whose data folder is not theirs to write; `folders` (lines,
// each ending in a line feed) follow the log's heading to say which folders are in use.
void SetLogPlace(const std::string& path, const std::string& folders);

// Writes "<lead> h:m:s " and "on d of Month, yyyy.<lineEnd>" as two log lines-in-one.
void WriteLogTime(const char* lead, const std::tm& local, const char* lineEnd);

// The log's path for a signal handler's own write; empty when it is too long to keep.
const char* LogPathForSignals();

// Opens the log for the run, locked until the run ends (or the next OpenLog); only then is it
// emptied. A log that another running copy holds is left to it: this copy writes "log-2.txt" (the
// first number free) beside it and says so on stderr. When no log can be opened, `showFailure`
// (when given) shows the reason to the player.
void OpenLog(void (*showFailure)(const char* text) = nullptr);
int WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A failure the run went on after (a save that failed, said in its own log line): the log's end
// then counts the errors instead of saying there were none.
void NoteRunError();
int RunErrorCount();
// Back to a run without errors (tests).
void ResetRunErrors();
