// The palette's layout, the choice under the pointer, and its drawing over the editor frame.
#include "editor/view/palette.h"

#include <allegro.h>

#include <string>

#include "editor/view/choices.h"
#include "editor/model/state.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"

namespace {

constexpr int PANEL_PADDING = 10;
constexpr int TITLE_HEIGHT = 20;
// Tile pictures: a grid of nine columns, the code under each picture.
constexpr int GRID_COLUMNS = 9;
// Nine columns take 396 pixels, which with padding stays under MIN_PANEL_WIDTH, so the picture
// grid's panel is 480 wide.
constexpr int GRID_CELL_WIDTH = 44;
constexpr int GRID_CELL_HEIGHT = 48;
// The other layers: four columns of a picture with its name beside it, wide enough for "smartrun slow".
constexpr int NAMED_COLUMNS = 4;
// Four columns with padding take 612 pixels, so a full row of names sets the panel's width itself.
constexpr int NAMED_CELL_WIDTH = 148;
constexpr int NAMED_CELL_HEIGHT = 40;
constexpr int NAME_GAP = 6;
// Room for the title line whatever the layer.
constexpr int MIN_PANEL_WIDTH = 480;

const char* Title(std::int32_t layer)
{
    switch (layer) {
    case TYPE_LAYER:
        return "Tile types";
    case EDIT_ENEMIES:
        return "Enemies";
    case EDIT_ITEMS:
        return "Items";
    default:
        return "Tile pictures";
    }
}

}  // namespace

// Works only from its arguments and the layer's choice range, and lists the entries in rising
// value, row by row. The drawing and the hit test both read these rectangles, so a change here
// moves both together.
PaletteLayout LayOutPalette(std::int32_t layer, int screenWidth, int screenHeight)
{
    PaletteLayout layout{};
    layout.named = layer == TYPE_LAYER || layer == EDIT_ENEMIES || layer == EDIT_ITEMS;
    const int columns = layout.named ? NAMED_COLUMNS : GRID_COLUMNS;
    const int cellWidth = layout.named ? NAMED_CELL_WIDTH : GRID_CELL_WIDTH;
    const int cellHeight = layout.named ? NAMED_CELL_HEIGHT : GRID_CELL_HEIGHT;
    const ChoiceRange range = PaletteRange(layer);
    // Both ends of the range are choices, hence the + 1.
    const int count = range.highest - range.lowest + 1;
    // Rounds up so that a part-filled last row gets its height: 20 choices in nine columns make
    // (20 + 8) / 9 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // With fewer choices than columns only the used columns count, which keeps the short row
    // centred. Three named choices take 444 pixels in a 480-wide panel and start 18 pixels in.
    const int usedColumns = count < columns ? count : columns;
    const int gridWidth = usedColumns * cellWidth;
    layout.width = gridWidth + 2 * PANEL_PADDING < MIN_PANEL_WIDTH ? MIN_PANEL_WIDTH : gridWidth + 2 * PANEL_PADDING;
    layout.height = rows * cellHeight + TITLE_HEIGHT + 2 * PANEL_PADDING;
    layout.x = (screenWidth - layout.width) / 2;
    layout.y = (screenHeight - layout.height) / 2;
    for (int i = 0; i < count; ++i) {
        layout.entries.push_back({range.lowest + i, layout.x + (layout.width - gridWidth) / 2 + (i % columns) * cellWidth,
                                  layout.y + PANEL_PADDING + TITLE_HEIGHT + (i / columns) * cellHeight, cellWidth,
                                  cellHeight});
    }
    return layout;
}

// The result points into the layout's own entries, so it is valid only while that layout lives
// unchanged. The padding and the title give null.
const PaletteEntry* PaletteEntryAt(const PaletteLayout& layout, int x, int y)
{
    for (const PaletteEntry& entry : layout.entries) {
        // The far edges are left out, so a point on the border of two neighbours belongs to one of
        // them: an entry at 100 and 44 wide covers 100 to 143.
        if (x >= entry.x && x < entry.x + entry.width && y >= entry.y && y < entry.y + entry.height) {
            return &entry;
        }
    }
    return nullptr;
}

void DrawPalette(BITMAP* bitmap)
{
    const PaletteLayout layout = LayOutPalette(editLayer, SCREEN_W, SCREEN_H);
    const int white = makecol(255, 255, 255);
    const int chosenColour = makecol(255, 255, 0);
    rectfill(bitmap, layout.x, layout.y, layout.x + layout.width - 1, layout.y + layout.height - 1,
             makecol(16, 16, 48));
    rect(bitmap, layout.x, layout.y, layout.x + layout.width - 1, layout.y + layout.height - 1, white);
    textprintf_ex(bitmap, font, layout.x + PANEL_PADDING, layout.y + PANEL_PADDING, white, -1,
                  "%s: click to choose; Tab, right button: close", Title(editLayer));
    const std::int32_t chosen = SelectionOf(editLayer);
    // The hovered entry is found in this same layout because the loop below compares addresses;
    // the loop must therefore go over references, not copies.
    const PaletteEntry* under = PaletteEntryAt(layout, PointerX(), PointerY());
    for (const PaletteEntry& entry : layout.entries) {
        // The inset leaves room for the frame round the entry.
        const int pictureX = entry.x + 2;
        const int pictureY = entry.y + 2;
        DrawChoicePicture(bitmap, editLayer, entry.value, pictureX, pictureY);
        if (layout.named) {
            textout_ex(bitmap, font, ChoiceName(editLayer, entry.value).c_str(),
                       pictureX + CHOICE_PICTURE_SIZE + NAME_GAP, pictureY + CHOICE_PICTURE_SIZE / 2 - 4, white, -1);
        } else {
            textprintf_centre_ex(bitmap, font, pictureX + CHOICE_PICTURE_SIZE / 2,
                                 pictureY + CHOICE_PICTURE_SIZE + 3, white, -1, "%d", entry.value);
        }
        // The current choice keeps its yellow frame even under the pointer; white marks only
        // another entry.
        if (entry.value == chosen || &entry == under) {
            // The frame ends one pixel short of the entry's last, so frames of neighbours do not
            // touch.
            rect(bitmap, entry.x, entry.y, entry.x + entry.width - 2, entry.y + entry.height - 2,
                 entry.value == chosen ? chosenColour : white);
        }
    }
}
