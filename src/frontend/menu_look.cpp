// The look the menus' own screens share (Options, Levels): backdrop, lines of text, the footer.
#include "frontend/menu_look.h"

#include <allegro.h>


#include "frontend/menus_data.h"
#include "platform/display/presenter.h"

namespace {

constexpr int FRAME_MARGIN = 3;

// The fallback to Allegro's built-in font covers only an object without data. The datafile itself
// must be loaded already, since MenusFont indexes menusData unchecked.
FONT* MenuFont()
{
    FONT* menuFont = MenusFont(TABLE_FONT);
    return menuFont != nullptr ? menuFont : font;
}

}  // namespace

void DrawMenuBackdrop(BITMAP* target)
{
    // The main menu's black, framed in the title's gold.
    clear_to_color(target, makecol(0, 0, 0));
    // Both corners of rect are drawn, hence the extra 1: on a target 640 wide the sides fall on
    // columns 3 and 636, with three black pixels outside each.
    rect(target, FRAME_MARGIN, FRAME_MARGIN, target->w - 1 - FRAME_MARGIN, target->h - 1 - FRAME_MARGIN,
         makecol(200, 140, 50));
}

void DrawMenuHeading(BITMAP* target, const std::string& text, int y)
{
    textout_centre_ex(target, MenuFont(), text.c_str(), target->w / 2, y, makecol(255, 220, 90), -1);
}

void DrawMenuText(BITMAP* target, const std::string& text, int x, int y, bool highlighted)
{
    const int colour = highlighted ? makecol(255, 255, 120) : makecol(230, 230, 230);
    if (highlighted) {
        // The marker goes left of x by the width of "> ", so the text keeps its place when the
        // highlight comes and goes.
        textout_ex(target, MenuFont(), ">", x - MenuTextWidth("> "), y, colour, -1);
    }
    textout_ex(target, MenuFont(), text.c_str(), x, y, colour, -1);
}

void DrawMenuHint(BITMAP* target, const std::string& text, int x, int y)
{
    textout_ex(target, MenuFont(), text.c_str(), x, y, makecol(140, 140, 150), -1);
}

int MenuTextWidth(const std::string& text)
{
    return text_length(MenuFont(), text.c_str());
}

void ShowMenuPicture()
{
    PresentFrame(backBuffer);
    clear_bitmap(backBuffer);
}
