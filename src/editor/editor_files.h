// Saving and loading the edited level through the file selector.
#pragma once

#include <string>

enum FileOutcome {
    FILE_CANCELLED,
    FILE_DONE,
    // Already shown to the user in a message box.
    FILE_FAILED,
};

// Asks for a file and saves the map and both pools into it. A failed save leaves the old file as
// it was.
FileOutcome SaveMapThroughSelector(std::string* chosenPath = nullptr);

// Asks for a file and loads it over the map and both pools. Cancelling changes nothing; a file
// that cannot be read leaves the map and the pools as they were.
FileOutcome LoadMapThroughSelector(std::string* chosenPath = nullptr);

// Loads a level file over the map and both pools without asking; false, with the level as it
// was, when the file cannot be read.
bool LoadMapFile(const char* path);

// Asks "Discard unsaved changes?"; true for Yes. Esc answers No.
bool AskToDiscardChanges();
