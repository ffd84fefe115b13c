// The Levels screen's small pictures of levels: a file's tile types as colours, drawn when the
// level comes into view and let go when it is far from it.
#pragma once

#include <cstddef>
#include <map>
#include <string>

struct BITMAP;

constexpr int LEVEL_PICTURE_WIDTH = 128;
constexpr int LEVEL_PICTURE_HEIGHT = 96;

// The whole level drawn small into `target`; false when the file cannot be read as a level (or is
// far larger than any level), and `target` then shows a cross.
bool DrawLevelPicture(const std::string& path, BITMAP* target);

// Pictures by the index of their entry on the screen.
class LevelPictureCache {
public:
    LevelPictureCache() = default;
    ~LevelPictureCache();
    LevelPictureCache(const LevelPictureCache&) = delete;
    LevelPictureCache& operator=(const LevelPictureCache&) = delete;

    bool Has(int index) const { return pictures.count(index) != 0; }
    // Null until drawn, and when there was no memory for the picture.
    BITMAP* Find(int index) const;
    // Reads the file and draws its picture; false when it cannot be read.
    bool Draw(int index, const std::string& path);
    // Lets go of every picture whose index is outside [first, last] and not below `alwaysBelow`.
    void KeepOnly(int alwaysBelow, int first, int last);
    std::size_t Count() const { return pictures.size(); }

private:
    std::map<int, BITMAP*> pictures;
};
