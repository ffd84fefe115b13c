// Start-up and shutdown of the library, the display, the back buffer and the two timers.
#include "app/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/display_mode.h"
#include "platform/gamepad.h"
#include "platform/log.h"
#include "app/main_loop.h"
#include "platform/presenter.h"
#include "platform/quit_request.h"

BITMAP* backBuffer = nullptr;
std::atomic<std::int32_t> tickCount{0};
std::atomic<std::int32_t> frameCount{0};
std::atomic<std::int32_t> fpsShown{0};

namespace {

constexpr int COLOR_DEPTH = 32;
constexpr int TICKS_PER_SECOND = 30;

}  // namespace

void TickTimerProc()
{
    tickCount.fetch_add(1);
}
END_OF_FUNCTION(TickTimerProc)

void FpsTimerProc()
{
    fpsShown.store(frameCount.exchange(0));
}
END_OF_FUNCTION(FpsTimerProc)

bool InitAllegro()
{
    // Without a display the library cannot start its system driver, and the input and timer
    // installers would crash on the missing driver; start the driverless system instead, skip
    // them, and let the display mode fail in the ordinary way below.
    bool systemUp = allegro_init() == 0;
    if (!systemUp) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
    } else {
        // At once: the library's own signal handlers, which these replace, can hang the process.
        InstallQuitHandlers();
    }
    OpenLog();
    WriteLog("Entering InitAllegro()\n");
    WriteLog("\tAllegro library opened\n");
    if (systemUp) {
        install_keyboard();
    }
    WriteLog("\tKeyboard handler installed\n");
    if (systemUp) {
        install_timer();
    }
    WriteLog("\tTimer handler installed\n");
    if (systemUp) {
        install_mouse();
    }
    WriteLog("\tMouse handler installed\n");
    if (systemUp) {
        install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    }
    WriteLog("\tSound handler installed\n");
    InstallGamepad(systemUp);
    // All text is drawn without a background; the drawing code passes -1 to the *_ex calls as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    text_mode(-1);
#pragma GCC diagnostic pop
    set_color_depth(COLOR_DEPTH);
    if (!OpenDisplay()) {
        return false;
    }
    LogDisplayMode();
    InstallDialogHooks();
    backBuffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (backBuffer == nullptr) {
        WriteLog("*** ERROR : Couldn't create main backbuffer!  Exiting... ***\n");
        return false;
    }
    clear_bitmap(backBuffer);
    WriteLog("\tBackbuffer created at %dx%dx%d\n", SCREEN_W, SCREEN_H, COLOR_DEPTH);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LOCK_FUNCTION(TickTimerProc);
    LOCK_FUNCTION(FpsTimerProc);
    install_int_ex(TickTimerProc, BPS_TO_TIMER(TICKS_PER_SECOND));
    install_int(FpsTimerProc, 1000);
    WriteLog("\tTimer installed\n");
    set_trans_blender(0, 0, 0, 128);
    WriteLog("\tTransparency Enabled\n");
    set_window_title(WINDOW_TITLE);
    WriteLog("Leaving InitAllegro()\n\n");
    return true;
}

bool ShutdownAllegro()
{
    WriteLog("Entering ShutdownAllegro()\n");
    if (backBuffer != nullptr) {
        // The editor leaves the pointer shown on the back buffer; the library's mouse thread would
        // go on drawing into it, and its exit handler restore the pixels under it, after the free.
        show_mouse(nullptr);
        destroy_bitmap(backBuffer);
        backBuffer = nullptr;
    }
    // The library's exit handler shuts down its own screen, not the game's picture.
    CloseDisplay();
    WriteLog("\tBackbuffer destroyed\n");
    // The library's own exit handler closes the timers, the display and the library.
    WriteLog("\tAllegro library closed\n");
    WriteLog("Leaving ShutdownAllegro()\n\n");
    return true;
}

void LogDisplayMode()
{
    WriteLog("\tGraphics mode set at %dx%dx%d in %s mode\n", DisplayWidth(), DisplayHeight(), COLOR_DEPTH,
             DisplayIsFullScreen() ? "fullscreen" : "windowed");
    const PictureLayout& layout = CurrentLayout();
    // Only when the display is not simply the 640x480 picture itself.
    if (AttachedDisplay() != nullptr &&
        (layout.scale != 1 || DisplayWidth() != PICTURE_WIDTH || DisplayHeight() != PICTURE_HEIGHT)) {
        WriteLog("\tPicture shown at %dx scale at (%d, %d)\n", layout.scale, layout.x, layout.y);
    }
}

void DrawFps(BITMAP* bitmap)
{
    textprintf_ex(bitmap, font, 0, 0, makecol(255, 255, 255), -1, "FPS : %d", fpsShown.load());
}

int RunProgram()
{
    if (!InitAllegro()) {
        WriteLog("*** ERROR : Error in InitAllegro() ***\n");
        ShutdownAllegro();
        return 1;
    }
    if (!GameMain()) {
        WriteLog("*** ERROR : Error in GameMain() ***\n");
        ShutdownAllegro();
        return 1;
    }
    ShutdownAllegro();
    WriteLog("No errors in game detected by log.\n");
    std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    WriteLogTime("Log ended at", local, "\n\n");
    return 0;
}
