// The rules for the name a level is saved under: its extension, and when a replace is asked first.
#pragma once

#include <string>
#include <vector>

// Level files end in ".map"; a name typed without any extension gets it, in lower case.
std::string WithLevelExtension(const std::string& path);

// Whether both paths name the same file (the same file reached by two spellings counts too).
bool SameFile(const std::string& a, const std::string& b);

// A save over an existing file asks first, unless the file is the one being edited; the game's own
// shipped levels always ask, since saving over them changes the game itself.
bool SaveAsksToReplace(const std::string& chosen, const std::string& editedPath,
                       const std::vector<std::string>& shippedLevels);

// "Replace level002.map?"
std::string ReplaceQuestion(const std::string& path);
