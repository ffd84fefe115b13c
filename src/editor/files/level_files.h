// Saving and loading the edited level through the file selector.
#pragma once

#include <string>

#include "editor/view/dialogs.h"

enum FileOutcome {
    FILE_CANCELLED,
    FILE_DONE,
    // Already shown to the user in a message box.
    FILE_FAILED,
};

// Asks for a file, with the edited file's path filled in (Save As: no name, in the player's level
// folder), and saves the map and both pools into it; a bare name gets ".map", and an existing file
// other than the edited one, or a shipped level, is replaced only when the user agrees. A failed
// save leaves the old file as it was.
FileOutcome SaveMapThroughSelector(std::string* chosenPath = nullptr, bool saveAs = false);

// Asks for a file and loads it over the map and both pools. Cancelling changes nothing; a file
// that cannot be read leaves the map and the pools as they were.
FileOutcome LoadMapThroughSelector(std::string* chosenPath = nullptr);

// Loads a level file over the map and both pools without asking, with the view on the level's
// start as far as the map allows; false, with the level as it was, when the file cannot be read.
bool LoadMapFile(const char* path);

constexpr const char* UNSAVED_QUESTION = "Save the changes to this level?";
// Asks whether to save, discard or keep the unsaved changes. Esc answers Cancel.
UnsavedAnswer AskAboutUnsavedChanges();
enum YesNoAnswer { ANSWER_YES, ANSWER_NO, ANSWER_NONE };
// A Yes/No question over the editor's picture; Esc answers No. A close or a signal that shut it
// is told apart from No: that is no answer.
YesNoAnswer AskYesNoAnswer(const std::string& question);

// Asks for a size with the map size dialog, starting from the one in `request`; false when the
// user cancelled or asked for a size outside the limits (a line then says them).
bool AskMapSize(MapSizeRequest& request);

// Ctrl+M: asks for the map's size and resizes it as one undo step; a size outside the limits is
// refused with a line saying them.
void ChangeMapSize();
