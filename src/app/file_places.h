// Where the game's data lies and where each player's own files go, settled before the library starts.
#pragma once

#include <string>
#include <vector>

#include "session/packs/pack_places.h"

struct FilePlaces {
    // Folders looked at for data/, in the order tried.
    std::vector<std::string> tried;
    // The first of them that holds data/; empty when none does.
    std::string dataFolder;
    // The data was found in an installed share folder: the player's log, table and levels then
    // live in the XDG folders below, never beside data that belongs to the system.
    bool perUser = false;
    std::string stateFolder;     // $XDG_STATE_HOME/brellox
    std::string userDataFolder;  // $XDG_DATA_HOME/brellox
    std::string configFolder;    // $XDG_CONFIG_HOME/brellox, set by FindOwnFilePlaces
};

struct DataFolderCandidate {
    std::string folder;
    // An installed share folder, wherever it was reached from.
    bool installed;
};

// The folders that may hold data/, in order: the working folder, the program's own folder, the
// share folder beside the program's (an install moved elsewhere), the share folder it was built for.
std::vector<DataFolderCandidate> DataFolderCandidates(const std::string& workingFolder,
                                                      const std::string& programFolder);

// An XDG base folder: the variable's value when it is an absolute path, else home + fallback.
std::string XdgFolder(const char* value, const std::string& home, const char* fallback);

// Looks for data/ without changing anything. The XDG variables and HOME are passed in (null when
// unset) so that tests need not touch the environment.
FilePlaces FindFilePlaces(const std::string& workingFolder, const std::string& programFolder, const char* home,
                          const char* stateHome, const char* dataHome);

// The places of this process, from its working folder, /proc/self/exe and its environment.
FilePlaces FindOwnFilePlaces();

// Messages for the per-user folders that SettleFilePlaces could not use, each naming the folder
// and the reason; already written to stderr, shown in a box once the display is up.
extern std::vector<std::string> folderProblems;

// Enters the data folder and points the log, the high-score table, the editor and level play at
// the player's folders when they are in use (making them, and copying the shipped table there on
// the first run), and sweeps the temporaries of saves killed in an earlier run. False, with the
// reason, when the data folder cannot be entered.
bool SettleFilePlaces(const FilePlaces& places, std::string& error);

// Where level packs go: the player's packs folder and each pack's player data beside the high
// scores (data/ in a build tree, $XDG_DATA_HOME/brellox when installed), the game's own packs in
// its data. All absolute, so they hold from any working folder; empty without a data folder.
PackPlaces PackPlacesOf(const FilePlaces& places);

// The lines the run log gives the folders in use; empty when they are the specified ones.
std::string DescribeFilePlaces(const FilePlaces& places);

// The message for a run that found no data, naming the folders tried.
std::string NoDataMessage(const FilePlaces& places);
