// Smaller and dimmed copies of the pictures the editor's view draws, made once and kept.
#include "editor/view/view_pictures.h"

#include <allegro.h>

#include <map>
#include <tuple>

namespace {

// Dimmed colours are pulled halfway towards the editor's background blue.
constexpr int DIM_R = 0;
constexpr int DIM_G = 32;
constexpr int DIM_B = 196;

using PictureKey = std::tuple<BITMAP*, int, bool>;
// Owns the copies until ForgetViewPictures destroys them. The key holds the source's address, not
// its content, so the map must be cleared before a changed picture, or a new one at an old
// address, is looked up.
std::map<PictureKey, BITMAP*> madePictures;

// Each channel is averaged with the dim colour, so white becomes 127, 143, 225.
int Dim(int depth, int colour)
{
    return makecol_depth(depth, (getr_depth(depth, colour) + DIM_R) / 2, (getg_depth(depth, colour) + DIM_G) / 2,
                         (getb_depth(depth, colour) + DIM_B) / 2);
}

BITMAP* MakePicture(BITMAP* source, int zoom, bool dimmed)
{
    const int depth = bitmap_color_depth(source);
    // A side shorter than the zoom still gives one pixel.
    const int width = source->w / zoom > 0 ? source->w / zoom : 1;
    const int height = source->h / zoom > 0 ? source->h / zoom : 1;
    BITMAP* made = create_bitmap_ex(depth, width, height);
    if (made == nullptr) {
        return nullptr;
    }
    const int mask = bitmap_mask_color(source);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            int shown = 0;
            for (int dy = 0; dy < zoom; ++dy) {
                for (int dx = 0; dx < zoom; ++dx) {
                    const int colour = getpixel(source, x * zoom + dx, y * zoom + dy);
                    // Transparent pixels are left out so that the mask colour does not tint the
                    // mean. Allegro's getpixel gives -1 outside the bitmap, which happens where a
                    // side was raised to one pixel.
                    if (colour == mask || colour < 0) {
                        continue;
                    }
                    r += getr_depth(depth, colour);
                    g += getg_depth(depth, colour);
                    b += getb_depth(depth, colour);
                    ++shown;
                }
            }
            int colour = bitmap_mask_color(made);
            // Half the block is enough to show: at zoom 2, two of four pixels give a colour and
            // one leaves the mask.
            if (shown * 2 >= zoom * zoom && shown > 0) {
                colour = makecol_depth(depth, r / shown, g / shown, b / shown);
                // A mean that lands on the mask colour would vanish; one step off it shows.
                if (colour == bitmap_mask_color(made)) {
                    colour = makecol_depth(depth, r / shown, g / shown + 1, b / shown);
                }
                if (dimmed) {
                    colour = Dim(depth, colour);
                }
            }
            putpixel(made, x, y, colour);
        }
    }
    return made;
}

}  // namespace

BITMAP* ViewPicture(BITMAP* source, int zoom, bool dimmed)
{
    // The source itself may come back, so callers must not destroy the result.
    if (source == nullptr || (zoom <= 1 && !dimmed)) {
        return source;
    }
    // A zoom below 1 counts as 1, which keeps the block division valid and shares one key.
    const PictureKey wanted{source, zoom < 1 ? 1 : zoom, dimmed};
    const auto found = madePictures.find(wanted);
    if (found != madePictures.end()) {
        return found->second;
    }
    BITMAP* made = MakePicture(source, std::get<1>(wanted), dimmed);
    // A copy that could not be made is kept as null, and later calls return that null until the
    // map is cleared.
    madePictures.emplace(wanted, made);
    return made;
}

int DimmedColour(int colour)
{
    // The colour is read at Allegro's current colour depth, so it should come from makecol at that
    // depth.
    return Dim(get_color_depth(), colour);
}

// Pointers handed out earlier for copies are dead after this; ViewPicture has to be asked again.
void ForgetViewPictures()
{
    for (auto& entry : madePictures) {
        if (entry.second != nullptr) {
            destroy_bitmap(entry.second);
        }
    }
    madePictures.clear();
}
