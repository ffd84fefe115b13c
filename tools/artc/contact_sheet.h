// The contact sheet: every object of the ten datafiles, labelled with its file and index.
#pragma once

#include <string>

bool DrawContactSheet(const std::string& dataDir, const std::string& outPath);
