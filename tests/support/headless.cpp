// Headless Allegro start shared by the unit tests.
#include "support/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/display/display_mode.h"
#include "platform/input/input.h"
#include "platform/display/presenter.h"

// The unit tests link the game library without an entry unit; they stand for the windowed build.
extern const std::uint8_t FULL_SCREEN = 0;

namespace {

GFX_DRIVER fakeDriver;
bool started = false;

}  // namespace

void StartHeadlessAllegro()
{
    if (started) {
        return;
    }
    started = true;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    std::memset(&fakeDriver, 0, sizeof(fakeDriver));
    fakeDriver.name = "fake";
    fakeDriver.w = 640;
    fakeDriver.h = 480;
    gfx_driver = &fakeDriver;
    screen = create_bitmap(640, 480);
    clear_bitmap(screen);
    CreateBackBuffer(640, 480);
}

void ClearInput()
{
    for (int i = 0; i < KEY_MAX; ++i) {
        key[i] = 0;
    }
    mouse_x = 0;
    mouse_y = 0;
    mouse_b = 0;
    ResetInputLatches();
}

const char* SourceDir()
{
    const char* dir = std::getenv("BRELLOX_SOURCE_DIR");
    return dir ? dir : ".";
}
