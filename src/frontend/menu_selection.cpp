// The selection of the two-key menus (main menu, continue prompt) and their pass loop.
#include "frontend/menu_selection.h"

#include <allegro.h>

#include "frontend/screen_wait.h"
#include "platform/input/input.h"
#include "platform/display/notice.h"
#include "platform/display/presenter.h"
#include "platform/run/test_events.h"

namespace {

// Equal to no entry's index, so the first pass that gets as far as drawing paints the menu and
// reports its selection.
constexpr int NOTHING_SHOWN = -1;

}  // namespace

int StepMenuSelection(int selection, int lastEntry)
{
    if (KeyPressed(KEY_UP)) {
        if (selection > 0) {
            --selection;
        }
    } else if (KeyPressed(KEY_DOWN)) {
        if (selection < lastEntry) {
            ++selection;
        }
    }
    return selection;
}

int RunMenuPasses(int selection, int lastEntry, MenuPainter paint)
{
    int pressed = 0;
    return RunMenuPassesWithKeys(selection, lastEntry, paint, {}, pressed);
}

int RunMenuPassesWithKeys(int selection, int lastEntry, MenuPainter paint, std::initializer_list<int> extraKeys,
                          int& pressed)
{
    int shown = NOTHING_SHOWN;
    // A notice that comes or goes is drawn at once, as a new selection is.
    unsigned noticesShown = NoticeStamp();
    pressed = 0;
    while (true) {
        PollScreenInput();
        // This tests whether the key is down, before anything is painted: with Space already held
        // on entry, the starting selection comes back and no picture is shown.
        if (key[KEY_SPACE]) {
            return selection;
        }
        for (int extra : extraKeys) {
            if (KeyPressed(extra)) {
                // The selection returned is the one from the previous pass, as Up and Down are
                // looked at only after the extra keys.
                pressed = extra;
                return selection;
            }
        }
        selection = StepMenuSelection(selection, lastEntry);
        bool drawn = false;
        if (selection != shown || NoticeStamp() != noticesShown) {
            // The stamp is taken before painting, so a notice that changes while the picture is
            // drawn still differs on the next pass and causes another one.
            noticesShown = NoticeStamp();
            paint(backBuffer, selection);
            PresentFrame(backBuffer);
            clear_bitmap(backBuffer);
            // A picture redrawn only for a notice reports no selection, so each event stands for a
            // first picture or a real move.
            if (selection != shown) {
                EmitEvent("menu_selection", selection);
            }
            shown = selection;
            drawn = true;
        }
        if (key[KEY_ENTER]) {
            return selection;
        }
        if (!drawn) {
            IdleUntilNextPoll();
        }
    }
}
