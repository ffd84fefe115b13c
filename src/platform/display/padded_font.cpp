// Copies of a monochrome font with room above and below its glyphs.
#include "platform/display/padded_font.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdlib>
#include <cstring>

namespace {

// Builds one glyph in a single zeroed block, so the rows not copied into stay blank.
FONT_GLYPH* PaddedGlyph(const FONT_GLYPH* glyph, int above, int below)
{
    // Rows are packed one bit per pixel and rounded up to whole bytes: a glyph 9 wide takes 2
    // bytes per row.
    const int bytesPerRow = (glyph->w + 7) / 8;
    const int height = glyph->h + above + below;
    // Allocated as the library allocates glyphs, since destroy_font frees them with free().
    auto* padded = static_cast<FONT_GLYPH*>(std::calloc(1, sizeof(FONT_GLYPH) + static_cast<std::size_t>(bytesPerRow * height)));
    if (padded == nullptr) {
        return nullptr;
    }
    padded->w = glyph->w;
    padded->h = static_cast<short>(height);
    // Skips `above` rows first; with 2 bytes per row and `above` 3, the bits start at byte 6.
    std::memcpy(padded->dat + bytesPerRow * above, glyph->dat, static_cast<std::size_t>(bytesPerRow * glyph->h));
    return padded;
}

}  // namespace

FONT* MakePaddedFont(FONT* source, int above, int below)
{
    // The casts below hold only for monochrome data, and a negative `above` would put the copy
    // before the glyph's bits.
    if (source == nullptr || !is_mono_font(source) || above < 0 || below < 0) {
        return nullptr;
    }
    auto* padded = static_cast<FONT*>(std::calloc(1, sizeof(FONT)));
    if (padded == nullptr) {
        return nullptr;
    }
    padded->height = source->height + above + below;
    padded->vtable = font_vtable_mono;
    // `tail` is the link to fill next: the font's data first, then each range's `next`, which
    // keeps the source's order.
    FONT_MONO_DATA** tail = reinterpret_cast<FONT_MONO_DATA**>(&padded->data);
    for (auto* range = static_cast<FONT_MONO_DATA*>(source->data); range != nullptr; range = range->next) {
        auto* copy = static_cast<FONT_MONO_DATA*>(std::calloc(1, sizeof(FONT_MONO_DATA)));
        const int count = range->end - range->begin;
        FONT_GLYPH** glyphs =
            count > 0 ? static_cast<FONT_GLYPH**>(std::calloc(static_cast<std::size_t>(count), sizeof(FONT_GLYPH*))) : nullptr;
        // This range is not linked yet, so destroy_font cannot reach it and both pieces are freed
        // here.
        if (copy == nullptr || (count > 0 && glyphs == nullptr)) {
            std::free(copy);
            std::free(glyphs);
            destroy_font(padded);
            return nullptr;
        }
        copy->begin = range->begin;
        copy->end = range->end;
        copy->glyphs = glyphs;
        *tail = copy;
        tail = &copy->next;
        for (int i = 0; i < count; ++i) {
            glyphs[i] = PaddedGlyph(range->glyphs[i], above, below);
            // The range is already linked, so destroy_font frees it too; entries not yet filled
            // are null.
            if (glyphs[i] == nullptr) {
                destroy_font(padded);
                return nullptr;
            }
        }
    }
    return padded;
}
