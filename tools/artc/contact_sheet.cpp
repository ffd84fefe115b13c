// The contact sheet: every object of the ten datafiles, labelled with its file and index.
// See-through pixels show as a grey checkerboard; big pictures are shown at half size.
#include "contact_sheet.h"

#include <allegro.h>
#include <algorithm>
#include <cstdio>
#include <string>

#include "bitmap_file.h"

namespace {

// The width is fixed; the height comes from the layout in DrawContactSheet.
constexpr int SHEET_W = 1680;
constexpr int MARGIN = 12;
// The strip below each object for its caption. CellSize adds it to the height and DrawObject takes
// it off again, so the two must agree.
constexpr int LABEL_H = 12;
constexpr int SMALL_LIMIT = 64;  // pictures up to this size are shown doubled
constexpr int BIG_LIMIT = 400;   // wider pictures are shown halved

// Paths below the data folder, in the order they appear on the sheet.
const char* const DATAFILES[] = {"player/dude.dat",   "enemys/reddude.dat",    "enemys/greendude.dat",
                                 "enemys/yellowdude.dat", "enemys/greydude.dat", "items/items.dat",
                                 "sfx/music.dat",     "levels/tiles.dat",      "misc/interface.dat",
                                 "misc/menus.dat"};

// The room one object takes, caption strip included; the index number above it is not, and the
// layout adds 10 pixels for that.
struct Cell {
    int w = 0;
    int h = 0;
};

// Multiplies before dividing, since num / den alone would be 0 for a half: 401 halved gives 200.
int Scale2(int n, int num, int den) { return n * num / den; }

// Measures without drawing, so that the first layout pass can use it too. Doubling needs both
// sides within SMALL_LIMIT, while halving looks at the width alone: 640x480 takes 320 by 240 plus
// the caption.
Cell CellSize(const DATAFILE& d) {
    switch (d.type) {
    case DAT_BITMAP: {
        auto* b = static_cast<BITMAP*>(d.dat);
        int num = 1, den = 1;
        if (b->w <= SMALL_LIMIT && b->h <= SMALL_LIMIT) num = 2;
        else if (b->w > BIG_LIMIT) den = 2;
        // At least 40 wide, to leave room for the caption: a 16x16 picture doubles to only 32, but
        // "16x16" takes 40 in Allegro's 8-pixel font.
        return {std::max(Scale2(b->w, num, den), 40), Scale2(b->h, num, den) + LABEL_H};
    }
    case DAT_FONT: {
        auto* f = static_cast<FONT*>(d.dat);
        // Three lines of text with 2 pixels above, between and below them, as DrawObject spaces
        // them.
        return {std::max(text_length(f, "Brellox 0123456789"), text_length(f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")) + 4,
                3 * text_height(f) + 8 + LABEL_H};
    }
    default:
        return {72, 24 + LABEL_H};
    }
}

void Checker(BITMAP* sheet, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; yy += 4)
        for (int xx = 0; xx < w; xx += 4) {
            int c = ((xx + yy) / 4) % 2 ? makecol(92, 92, 100) : makecol(120, 120, 128);
            // rectfill includes both corners, hence the + 3 and - 1; the min cuts the last squares
            // off at the picture's edge.
            rectfill(sheet, x + xx, y + yy, std::min(x + xx + 3, x + w - 1), std::min(y + yy + 3, y + h - 1), c);
        }
}

// The cell must be CellSize's answer for the same object, because the drawn height is read back
// from it.
void DrawObject(BITMAP* sheet, const DATAFILE& d, int x, int y, const Cell& cell) {
    int white = makecol(255, 255, 255);
    if (d.type == DAT_BITMAP) {
        auto* b = static_cast<BITMAP*>(d.dat);
        // Here w is the drawn height and ww the drawn width. The width is worked out again rather
        // than taken from the cell, which may have been widened to 40, so a change to the scaling
        // rule in CellSize has to be made here as well.
        int w = cell.h - LABEL_H, ww = b->w <= SMALL_LIMIT && b->h <= SMALL_LIMIT ? b->w * 2 : b->w > BIG_LIMIT ? b->w / 2 : b->w;
        BITMAP* scaled = create_bitmap(ww, w);
        // stretch_sprite skips the source's mask pixels, so the copy must start out filled with
        // the mask colour; draw_sprite then skips them in turn and the checkerboard shows through.
        clear_to_color(scaled, bitmap_mask_color(scaled));
        stretch_sprite(scaled, b, 0, 0, ww, w);
        Checker(sheet, x, y, ww, w);
        draw_sprite(sheet, scaled, x, y);
        destroy_bitmap(scaled);
        // Gives the picture's own size, not the scaled one.
        textprintf_ex(sheet, font, x, y + w + 2, makecol(200, 200, 200), -1, "%dx%d", b->w, b->h);
    } else if (d.type == DAT_FONT) {
        auto* f = static_cast<FONT*>(d.dat);
        int th = text_height(f);
        rectfill(sheet, x, y, x + cell.w - 1, y + cell.h - LABEL_H - 1, makecol(24, 24, 40));
        textout_ex(sheet, f, "Brellox 0123456789", x + 2, y + 2, white, -1);
        textout_ex(sheet, f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", x + 2, y + 4 + th, makecol(255, 255, 0), -1);
        textout_ex(sheet, f, "abcdefghijklmnopqrstuvwxyz", x + 2, y + 6 + 2 * th, makecol(196, 196, 196), -1);
        textprintf_ex(sheet, font, x, y + cell.h - LABEL_H + 2, makecol(200, 200, 200), -1, "FONT h%d", th);
    } else {
        const char* kind = d.type == DAT_MIDI ? "MIDI" : d.type == DAT_SAMPLE ? "SAMPLE" : "OTHER";
        rect(sheet, x, y, x + cell.w - 1, y + cell.h - LABEL_H - 1, makecol(160, 160, 160));
        textout_ex(sheet, font, kind, x + 4, y + 8, white, -1);
        if (d.type == DAT_SAMPLE)
            textprintf_ex(sheet, font, x, y + cell.h - LABEL_H + 2, makecol(200, 200, 200), -1, "%lu smp",
                          static_cast<unsigned long>(static_cast<SAMPLE*>(d.dat)->len));
    }
}

// The HUD exactly as level play draws it (hearts, lives, score), over a picture of a level.
BITMAP* PlayMock(const std::string& dataDir, const std::string& levelPicture) {
    BITMAP* level = load_bitmap(levelPicture.c_str(), nullptr);
    DATAFILE* iface = load_datafile((dataDir + "/misc/interface.dat").c_str());
    if (!level || !iface) {
        if (level) destroy_bitmap(level);
        if (iface) unload_datafile(iface);
        return nullptr;
    }
    const int w = 640, h = 480;
    BITMAP* out = create_bitmap_ex(32, w, h);
    blit(level, out, 0, 0, 0, 0, w, h);
    // Objects are taken by index and cast unchecked, so this must follow the order of
    // interface.dat. They belong to the datafile, which is why it is unloaded only after the last
    // draw.
    auto* heart = static_cast<BITMAP*>(iface[1].dat);
    auto* lives = static_cast<BITMAP*>(iface[2].dat);
    auto* panel = static_cast<BITMAP*>(iface[3].dat);
    auto* hud = static_cast<FONT*>(iface[4].dat);
    for (int i = 0; i < 2; ++i) draw_sprite(out, heart, 18 + 32 * i, 10);
    draw_sprite(out, lives, w - lives->w - 30, 10);
    // Each text is drawn twice, grey first and then white one pixel up and to the left, so the
    // grey is left as a shadow.
    textout_ex(out, hud, "2", w - 26, 13, makecol(128, 128, 128), -1);
    textout_ex(out, hud, "2", w - 27, 12, makecol(255, 255, 255), -1);
    draw_sprite(out, panel, 10, h - panel->h - 8);
    textout_ex(out, hud, "12300", panel->w + 21, h - panel->h - 12, makecol(128, 128, 128), -1);
    textout_ex(out, hud, "12300", panel->w + 20, h - panel->h - 13, makecol(255, 255, 255), -1);
    destroy_bitmap(level);
    unload_datafile(iface);
    return out;
}

}  // namespace

bool DrawContactSheet(const std::string& dataDir, const std::string& outPath, const std::string& levelPicture) {
    // A mock that fails to load is treated like one not asked for: the sheet is made without it.
    BITMAP* mock = levelPicture.empty() ? nullptr : PlayMock(dataDir, levelPicture);
    // Lay everything out twice: once to measure the height, once to draw.
    BITMAP* sheet = nullptr;
    // A null sheet marks the measuring pass. Every step of x and y must stay outside the tests for
    // a sheet, or the second pass would outgrow the height measured by the first.
    for (int pass = 0; pass < 2; ++pass) {
        int y = MARGIN;
        for (const char* name : DATAFILES) {
            std::string path = dataDir + "/" + name;
            DATAFILE* data = load_datafile(path.c_str());
            if (sheet) textprintf_ex(sheet, font, MARGIN, y, makecol(255, 255, 0), -1, "%s%s", name, data ? "" : "  (missing)");
            y += 14;
            // A missing file still takes its heading line, but does not fail the sheet.
            if (!data) continue;
            int x = MARGIN, rowH = 0;
            for (int i = 0; data[i].type != DAT_END; ++i) {
                Cell cell = CellSize(data[i]);
                // Starts a new row when the cell would pass the right margin at 1668. Cells 320
                // wide start at 12, 342, 672, 1002 and 1332; a sixth would start at 1662 and
                // wraps.
                if (x + cell.w > SHEET_W - MARGIN) {
                    x = MARGIN;
                    y += rowH + 10;
                    rowH = 0;
                }
                if (sheet) {
                    textprintf_ex(sheet, font, x, y, makecol(255, 255, 255), -1, "%d", i);
                    DrawObject(sheet, data[i], x, y + 10, cell);
                }
                rowH = std::max(rowH, cell.h + 10);
                x += cell.w + 10;
            }
            y += rowH + 18;
            unload_datafile(data);
        }
        if (mock) {
            if (sheet) {
                textout_ex(sheet, font, "level play as the game draws it: a sample level with the HUD", MARGIN, y,
                           makecol(255, 255, 0), -1);
                blit(mock, sheet, 0, 0, MARGIN, y + 14, mock->w, mock->h);
            }
            y += 14 + mock->h + MARGIN;
        }
        if (!sheet) {
            // By now y is the full height. A new bitmap's contents are undefined, so it is cleared
            // before the drawing pass.
            sheet = create_bitmap_ex(32, SHEET_W, y);
            clear_to_color(sheet, makecol(40, 40, 52));
        } else {
            // The result is kept until both bitmaps are freed, so a failed save leaks neither.
            const bool saved = SaveBmpFile("artc", outPath, sheet, nullptr);
            destroy_bitmap(sheet);
            if (mock) destroy_bitmap(mock);
            if (!saved) return false;
        }
    }
    return true;
}
