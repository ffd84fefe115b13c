// In-memory sprite datafiles for drawing tests.
#include "support/tiny_sprites.h"

#include <allegro.h>

// Builds a datafile array in memory whose pictures are coloured by index, so a drawing test can
// tell from a pixel which object it sees. The object owns its bitmaps from construction to
// destruction.
int TinySpriteColour(std::int32_t index)
{
    return makecol(8 + 7 * index, 100, 50);
}

TinySprites::TinySprites(std::int32_t count, std::int32_t width, std::int32_t height)
{
    for (std::int32_t i = 0; i < count; ++i) {
        BITMAP* bitmap = create_bitmap(width, height);
        clear_to_color(bitmap, bitmap_mask_color(bitmap));
        rectfill(bitmap, 0, 0, width / 2 - 1, height - 1, TinySpriteColour(i));
        DATAFILE object{};
        object.dat = bitmap;
        object.type = DAT_BITMAP;
        object.size = 0;
        object.prop = nullptr;
        objects_.push_back(object);
    }
    // Code walking a datafile stops at this marker; it has no picture, so the destructor passes it
    // over by type.
    DATAFILE end{};
    end.dat = nullptr;
    end.type = DAT_END;
    objects_.push_back(end);
}

TinySprites::~TinySprites()
{
    for (DATAFILE& object : objects_) {
        if (object.type == DAT_BITMAP) {
            destroy_bitmap(static_cast<BITMAP*>(object.dat));
        }
    }
}

DATAFILE* TinySprites::Datafile()
{
    return objects_.data();
}
