// The contact sheet: every object of the ten datafiles, labelled with its file and index.
#pragma once

#include <string>

// levelPicture, when given, is a 640x480 picture of a level shown with the HUD at the end.
bool DrawContactSheet(const std::string& dataDir, const std::string& outPath, const std::string& levelPicture);
