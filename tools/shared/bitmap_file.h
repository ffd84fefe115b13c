// Allegro pictures saved as BMP files through WriteOutputFile: the library's own save does not
// look at its close, where a full disk shows.
#pragma once

#include <string>

struct BITMAP;
struct RGB;

// The BMP that Allegro's save_bitmap writes, stored at `path`; `palette` only for an 8-bit
// picture (null: the current one). False with a message naming the file.
bool SaveBmpFile(const char* tool, const std::string& path, BITMAP* picture, const RGB* palette);
