// What the log and the player are told about the player's own files: the lines a reader could not
// use, a file put aside, the file a link led a save to, a save that failed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PlayerFileSave;

// At most this many complaints of one file go to the log, then their count: a file of junk would
// otherwise fill it with a line for each of its lines.
constexpr std::size_t MAX_LOGGED_COMPLAINTS = 20;

// "\tSettings file 'PATH', line 3: unknown key 'x': default used" for each complaint, up to the cap.
void LogFileComplaints(const char* kind, const std::string& path, const std::vector<std::string>& complaints,
                       const char* outcome);

// After a save of the `kind` file ("Settings", "Progress") at `path`: a file put aside is said in
// the log and, once a run, on screen; a link followed names the file written; a failure is said on
// screen and in the log as an error of the run. True when the file was stored.
bool ReportPlayerFileSave(const char* kind, const std::string& path, const PlayerFileSave& save);
