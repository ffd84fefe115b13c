// Headless Allegro start shared by the unit tests.
#include "support/headless.h"

#include <allegro.h>

#include <cstdint>
#include <cstdlib>

#include "platform/display/display_mode.h"
#include "support/held_command.h"
#include "platform/input/input.h"
#include "platform/display/presenter.h"
#include "platform/run/headless.h"

// The unit tests link the game library without an entry unit; they stand for the windowed build.
extern const std::uint8_t FULL_SCREEN = 0;

void StartHeadlessAllegro()
{
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    StartHeadless(true);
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
    ReleaseCommand();
}

const char* SourceDir()
{
    const char* dir = std::getenv("BRELLOX_SOURCE_DIR");
    return dir ? dir : ".";
}
