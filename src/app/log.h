// The run log "data//log.txt": truncated at start, opened and closed for every line.
#pragma once

#include <cstdio>

extern FILE* logFile;

// Path of the run log, relative to the working directory.
extern const char* const LOG_PATH;

#include <ctime>

// Writes "<lead> h:m:s " and "on d of Month, yyyy.<lineEnd>" as two log lines-in-one.
void WriteLogTime(const char* lead, const std::tm& local, const char* lineEnd);

void OpenLog();
int WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
