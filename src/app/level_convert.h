// --convert: one level written as the other kind of file (.map to Tiled's .tmx or back), headless.
#pragma once

#include <string>

#include "app/launch_options.h"

// Reads options.convertFrom and writes options.convertTo, each by its name's ending, with the
// game's tilesets found in the data folder's tiled/ under `dataFolder`. Warnings and a refusal go
// to stderr, one line each naming the file; nothing is written on a refusal. The exit status: 0,
// or 1 for a refusal.
int ConvertLevel(const LaunchOptions& options, const std::string& dataFolder);
