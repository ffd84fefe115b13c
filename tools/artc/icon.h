// The desktop icons: one picture of the art set, cropped and scaled into square RGBA PNGs.
#pragma once

#include "art_set.h"

#include <string>

// Writes OUT_DIR/<n>x<n>/apps/<name>.png for each hicolor size from 16 to 256. Pictures too big
// for a size are averaged down; the others are enlarged by the largest whole factor that fits,
// so pixel art stays sharp. The mask colour becomes transparent.
bool DrawIcons(const ArtSet& art, const std::string& picture, const std::string& outDir, const std::string& name);
