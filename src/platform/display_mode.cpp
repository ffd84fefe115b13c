// Choosing and setting the display mode; the game always draws on its own 640x480 picture.
#include "platform/display_mode.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/log.h"
#include "platform/presenter.h"
#include "platform/test_events.h"

namespace {

constexpr int COLOR_DEPTH = 32;
// Room a window leaves on the desktop for a panel and its own title bar and frame.
constexpr int DESKTOP_MARGIN_WIDTH = 16;
constexpr int DESKTOP_MARGIN_HEIGHT = 80;

bool fullScreen = false;
int preferredScale = 0;
DisplayChoice preferredDisplay = DisplayChoice::BUILD_DEFAULT;
// The library's own screen and size, given back to it before a mode change and at the end.
BITMAP* libraryScreen = nullptr;
int libraryWidth = 0;
int libraryHeight = 0;

std::atomic<int> focusLost{0};

// A new mode gives the window the library's default title; the one shown last is put back.
std::string windowTitle = WINDOW_TITLE;

void OnSwitchOut()
{
    NoteFocusLoss();
}

bool RequestedScaleValid()
{
    return preferredScale >= 1 && preferredScale <= MAX_WINDOW_SCALE;
}

bool WantsFullScreen()
{
    switch (preferredDisplay) {
    case DisplayChoice::WINDOWED:
        return false;
    case DisplayChoice::FULL_SCREEN:
        return true;
    default:
        return FULL_SCREEN == 1;
    }
}

bool TryMode(int card, int width, int height)
{
    return set_gfx_mode(card, width, height, 0, 0) == 0;
}

// Larger windows first; 640x480 last.
bool SetWindowMode()
{
    int scale = 1;
    int desktopWidth = 0;
    int desktopHeight = 0;
    if (RequestedScaleValid()) {
        scale = preferredScale;
    } else if (get_desktop_resolution(&desktopWidth, &desktopHeight) == 0) {
        scale = WindowScale(desktopWidth, desktopHeight, 0);
    }
    for (; scale > 1; --scale) {
        if (TryMode(GFX_AUTODETECT_WINDOWED, PICTURE_WIDTH * scale, PICTURE_HEIGHT * scale)) {
            return true;
        }
    }
    return TryMode(GFX_AUTODETECT_WINDOWED, PICTURE_WIDTH, PICTURE_HEIGHT);
}

// The desktop's own resolution: no video mode switch that the monitor might not offer.
bool SetDesktopMode()
{
    int width = 0;
    int height = 0;
    if (get_desktop_resolution(&width, &height) != 0 || width < PICTURE_WIDTH || height < PICTURE_HEIGHT) {
        return false;
    }
    return TryMode(GFX_AUTODETECT_FULLSCREEN, width, height);
}

void WatchFocus()
{
    if (set_display_switch_callback(SWITCH_OUT, OnSwitchOut) != 0) {
        set_display_switch_mode(SWITCH_BACKGROUND);
        set_display_switch_callback(SWITCH_OUT, OnSwitchOut);
    }
}

// After a successful set_gfx_mode: the game's picture becomes `screen`, at 640x480.
void AttachPicture(bool askedFullScreen)
{
    libraryScreen = screen;
    libraryWidth = SCREEN_W;
    libraryHeight = SCREEN_H;
    fullScreen = askedFullScreen && !is_windowed_mode();
    BITMAP* gamePicture = GamePicture();
    if (gamePicture == nullptr) {
        // Without memory for it the game draws on the library's screen directly.
        libraryScreen = nullptr;
        return;
    }
    int scale = fullScreen ? FullScreenScale(libraryWidth, libraryHeight, preferredScale)
                           : std::max(1, std::min(libraryWidth / PICTURE_WIDTH, libraryHeight / PICTURE_HEIGHT));
    AttachDisplay(libraryScreen, gamePicture, CentredLayout(libraryWidth, libraryHeight, scale));
    // Everything that reads SCREEN_W and SCREEN_H, or draws on `screen`, now sees the picture.
    screen = gamePicture;
    gfx_driver->w = PICTURE_WIDTH;
    gfx_driver->h = PICTURE_HEIGHT;
    WatchFocus();
    PresentScreen();
}

void DetachPicture()
{
    if (libraryScreen == nullptr) {
        return;
    }
    show_mouse(nullptr);
    screen = libraryScreen;
    if (gfx_driver != nullptr) {
        gfx_driver->w = libraryWidth;
        gfx_driver->h = libraryHeight;
    }
    libraryScreen = nullptr;
    AttachDisplay(nullptr, nullptr, PictureLayout{});
}

}  // namespace

int LargestScaleThatFits(int width, int height, int maxScale)
{
    int scale = std::min(width / PICTURE_WIDTH, height / PICTURE_HEIGHT);
    return std::max(1, std::min(scale, maxScale));
}

int WindowScale(int desktopWidth, int desktopHeight, int requested)
{
    if (requested >= 1 && requested <= MAX_WINDOW_SCALE) {
        return requested;
    }
    return LargestScaleThatFits(desktopWidth - DESKTOP_MARGIN_WIDTH, desktopHeight - DESKTOP_MARGIN_HEIGHT,
                                MAX_WINDOW_SCALE);
}

int FullScreenScale(int displayWidth, int displayHeight, int requested)
{
    // A full screen has no panel or title bar, and no cap: the picture fills what it can.
    int largest = LargestScaleThatFits(displayWidth, displayHeight, displayWidth);
    if (requested >= 1 && requested <= MAX_WINDOW_SCALE) {
        return std::min(requested, largest);
    }
    return largest;
}

bool OpenDisplay()
{
    const bool askedFullScreen = WantsFullScreen();
    bool set = askedFullScreen ? SetDesktopMode() || TryMode(GFX_AUTODETECT, PICTURE_WIDTH, PICTURE_HEIGHT)
                               : SetWindowMode();
    if (!set) {
        if (askedFullScreen) {
            allegro_message("Error setting default screen mode %dx%d at %d! Switching to SAFE_MODE 320x200",
                            PICTURE_WIDTH, PICTURE_HEIGHT, COLOR_DEPTH);
        } else {
            allegro_message(
                "Error setting default screen mode %dx%d at %d (windowed)! Switching to SAFE_MODE 320x200",
                PICTURE_WIDTH, PICTURE_HEIGHT, COLOR_DEPTH);
        }
        if (!TryMode(GFX_SAFE, PICTURE_WIDTH, PICTURE_HEIGHT)) {
            allegro_message("Unable to set any screen resolution!  Quiting...");
            return false;
        }
    }
    AttachPicture(askedFullScreen);
    return true;
}

bool DisplayIsFullScreen()
{
    return fullScreen;
}

int DisplayWidth()
{
    return libraryScreen != nullptr ? libraryWidth : SCREEN_W;
}

int DisplayHeight()
{
    return libraryScreen != nullptr ? libraryHeight : SCREEN_H;
}

void CloseDisplay()
{
    DetachPicture();
    if (screen != GamePicture()) {
        ReleaseGamePicture();
    }
}

bool ToggleFullScreen()
{
    const bool toFullScreen = !fullScreen;
    DetachPicture();
    bool set = toFullScreen ? SetDesktopMode() : SetWindowMode();
    bool switched = set;
    if (!set) {
        set = toFullScreen ? SetWindowMode() : SetDesktopMode();
    }
    if (!set) {
        // No mode at all: the game goes on drawing on its picture until the run ends.
        screen = GamePicture();
        return false;
    }
    AttachPicture(switched ? toFullScreen : !toFullScreen);
    set_window_title(windowTitle.c_str());
    EmitEvent("display", fullScreen ? "full_screen" : "window");
    return true;
}

void ShowWindowTitle(const std::string& title)
{
    windowTitle = title;
    set_window_title(windowTitle.c_str());
}

void NoteFocusLoss()
{
    focusLost.store(1);
}

bool TakeFocusLoss()
{
    return focusLost.exchange(0) != 0;
}

void SetDisplayPreference(int scale, DisplayChoice display)
{
    preferredScale = scale;
    preferredDisplay = display;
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
