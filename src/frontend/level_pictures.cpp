// The Levels screen's small pictures of levels, drawn from a file's sampled tile types.
#include "frontend/level_pictures.h"

#include <allegro.h>

#include "map/level_preview.h"
#include "map/tile_map.h"

namespace {

// Level files are a few hundred kilobytes; a much larger file is not one worth a picture.
constexpr std::uint64_t MAX_LEVEL_BYTES = 16 * 1024 * 1024;

// A type without a case of its own gets a purple that none of the others use, so it stands out in
// the picture.
int TypeColour(std::int32_t type)
{
    switch (type) {
    case TILE_EMPTY:
        return makecol(24, 28, 60);
    case TILE_SOLID:
        return makecol(150, 140, 120);
    case TILE_HURT:
        return makecol(220, 50, 40);
    case TILE_BOUNCE:
        return makecol(60, 200, 80);
    case TILE_EXIT:
        return makecol(250, 220, 60);
    default:
        return makecol(200, 0, 200);
    }
}

}  // namespace

bool DrawLevelPicture(const std::string& path, BITMAP* target)
{
    // The black stays as the margin around a level whose shape does not fill the target, and as
    // the ground under the cross.
    clear_to_color(target, makecol(0, 0, 0));
    LevelPreview preview;
    if (!ReadLevelPreview(path.c_str(), MAX_LEVEL_BYTES, target->w, target->h, preview)) {
        line(target, 0, 0, target->w - 1, target->h - 1, makecol(200, 40, 40));
        line(target, target->w - 1, 0, 0, target->h - 1, makecol(200, 40, 40));
        return false;
    }
    // Centred: a picture 96 wide in a target of 128 starts at x 16.
    const int left = (target->w - preview.pictureWidth) / 2;
    const int top = (target->h - preview.pictureHeight) / 2;
    for (int y = 0; y < preview.pictureHeight; ++y) {
        for (int x = 0; x < preview.pictureWidth; ++x) {
            putpixel(target, left + x, top + y, TypeColour(preview.Type(x, y)));
        }
    }
    return true;
}

LevelPictureCache::~LevelPictureCache()
{
    // An empty range with nothing kept below 0 destroys every picture from index 0 up.
    KeepOnly(0, 0, -1);
}

BITMAP* LevelPictureCache::Find(int index) const
{
    const auto found = pictures.find(index);
    return found == pictures.end() ? nullptr : found->second;
}

bool LevelPictureCache::Draw(int index, const std::string& path)
{
    // Makes the entry even if no bitmap follows, so Has answers true after one try and the file is
    // not read again and again.
    BITMAP*& picture = pictures[index];
    if (picture == nullptr) {
        picture = create_bitmap(LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT);
    }
    // Without a bitmap the file is still read, so that a lack of memory is not reported as a bad
    // level.
    if (picture == nullptr) {
        LevelPreview preview;
        return ReadLevelPreview(path.c_str(), MAX_LEVEL_BYTES, LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT, preview);
    }
    return DrawLevelPicture(path, picture);
}

void LevelPictureCache::KeepOnly(int alwaysBelow, int first, int last)
{
    // No step in the loop's head: erase already returns the next entry.
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (it->first < alwaysBelow || (it->first >= first && it->first <= last)) {
            ++it;
            continue;
        }
        // Null where the bitmap could not be made.
        if (it->second != nullptr) {
            destroy_bitmap(it->second);
        }
        it = pictures.erase(it);
    }
}
