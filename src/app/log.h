// The run log "data//log.txt": truncated at start, opened and closed for every line.
#pragma once

#include <cstdio>

extern FILE* logFile;

// Path of the run log, relative to the working directory.
extern const char* const LOG_PATH;

// English name of a month, 0 = January.
const char* MonthName(int month);

void OpenLog();
int WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
