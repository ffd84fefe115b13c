// A stand-in for the menus datafile: every picture a solid block of its own size and colour.
#include "support/fake_menus.h"

#include <allegro.h>

#include <cstdlib>

namespace {

// Builds an in-memory datafile whose pictures can be told apart by size and colour, and checks
// bitmaps for them. The object index alone fixes width, height and colour, so ShowsPicture and
// ContainsPictureColour work out what to expect without seeing the datafile. The colours are
// packed for Allegro's current colour depth, so that must be set before any picture is made.
bool IsTune(int index)
{
    return index >= 23 && index <= 31;
}

int FakeColour(int index)
{
    // For indexes 0 to 37 the components stay between 0 and 255: index 0 gives (20, 250, 100) and
    // index 37 gives (242, 28, 200).
    return makecol(20 + 6 * index, 250 - 6 * index, 100 + (index % 2) * 100);
}

bool SameColour(int a, int b)
{
    // Comparing components rather than whole pixel values ignores any bits of a pixel that hold no
    // colour.
    return getr(a) == getr(b) && getg(a) == getg(b) && getb(a) == getb(b);
}

}  // namespace

int FakePictureWidth(int index)
{
    return 40 + 3 * index;
}

int FakePictureHeight(int index)
{
    return 20 + index;
}

DATAFILE* MakeFakeMenusData()
{
    // The extra entry is for the DAT_END mark, which is how unload_datafile finds the end of the
    // array.
    auto* data = static_cast<DATAFILE*>(std::calloc(FAKE_MENUS_OBJECT_COUNT + 1, sizeof(DATAFILE)));
    for (int i = 0; i < FAKE_MENUS_OBJECT_COUNT; ++i) {
        if (i == 7) {
            data[i].type = DAT_FONT;
            // The range -1 to -1 copies the whole font, so unloading the datafile destroys the
            // copy and not Allegro's global font.
            data[i].dat = extract_font_range(font, -1, -1);
        } else if (IsTune(i)) {
            data[i].type = DAT_MIDI;
            data[i].dat = nullptr;
        } else {
            BITMAP* picture = create_bitmap(FakePictureWidth(i), FakePictureHeight(i));
            clear_to_color(picture, FakeColour(i));
            data[i].type = DAT_BITMAP;
            data[i].dat = picture;
        }
    }
    data[FAKE_MENUS_OBJECT_COUNT].type = DAT_END;
    return data;
}

bool ShowsPicture(BITMAP* bitmap, int index, int x, int y)
{
    int colour = FakeColour(index);
    // The last covered column, hence the -1: object 0 is 40 wide, so at x = 10 it covers columns
    // 10 to 49.
    int right = x + FakePictureWidth(index) - 1;
    int bottom = y + FakePictureHeight(index) - 1;
    bool inside = SameColour(getpixel(bitmap, x, y), colour) && SameColour(getpixel(bitmap, right, y), colour) &&
                  SameColour(getpixel(bitmap, (x + right) / 2, (y + bottom) / 2), colour);
    // At the bitmap's left edge there is no neighbour to compare, so that side passes; the same
    // goes for the top edge.
    bool leftOutside = x == 0 || !SameColour(getpixel(bitmap, x - 1, y), colour);
    bool aboveOutside = y == 0 || !SameColour(getpixel(bitmap, x, y - 1), colour);
    return inside && leftOutside && aboveOutside;
}

bool ContainsPictureColour(BITMAP* bitmap, int index)
{
    int colour = FakeColour(index);
    for (int y = 0; y < bitmap->h; ++y) {
        for (int x = 0; x < bitmap->w; ++x) {
            if (SameColour(getpixel(bitmap, x, y), colour)) {
                return true;
            }
        }
    }
    return false;
}

bool IsBlack(BITMAP* bitmap)
{
    for (int y = 0; y < bitmap->h; ++y) {
        for (int x = 0; x < bitmap->w; ++x) {
            int c = getpixel(bitmap, x, y);
            if (getr(c) != 0 || getg(c) != 0 || getb(c) != 0) {
                return false;
            }
        }
    }
    return true;
}
