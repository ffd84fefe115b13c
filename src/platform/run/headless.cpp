// The one headless start of the library: no system driver, a stand-in graphics driver of play's size.
#include "platform/run/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The size play's camera and drawing rules are written for.
constexpr int HEADLESS_WIDTH = 640;
constexpr int HEADLESS_HEIGHT = 480;

// No graphics mode is ever set; the driver only answers SCREEN_W and SCREEN_H.
GFX_DRIVER standInDriver;
bool started = false;

}  // namespace

bool StartHeadless(bool withScreen)
{
    if (!started) {
        // Any other system driver wants a display; under SYSTEM_NONE the timer must not be installed.
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
            return false;
        }
        started = true;
        set_color_depth(32);
        set_color_conversion(COLORCONV_TOTAL);
        std::memset(&standInDriver, 0, sizeof(standInDriver));
        standInDriver.name = "headless";
        standInDriver.w = HEADLESS_WIDTH;
        standInDriver.h = HEADLESS_HEIGHT;
        gfx_driver = &standInDriver;
    }
    if (withScreen && screen == nullptr) {
        screen = create_bitmap(HEADLESS_WIDTH, HEADLESS_HEIGHT);
        if (screen == nullptr) {
            return false;
        }
        clear_bitmap(screen);
    }
    return true;
}
