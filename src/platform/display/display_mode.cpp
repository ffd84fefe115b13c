// Choosing and setting the display mode; the game always draws on its own 640x480 picture.
#include "platform/display/display_mode.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <string>

#include "platform/run/log.h"
#include "platform/display/presenter.h"
#include "platform/run/test_events.h"
#include "platform/run/wake.h"
#include "platform/display/window_place.h"

namespace {

constexpr int COLOR_DEPTH = 32;
// Room a window leaves on the desktop for a panel and its own title bar and frame.
constexpr int DESKTOP_MARGIN_WIDTH = 16;
constexpr int DESKTOP_MARGIN_HEIGHT = 80;
// A fitted window may take at most two thirds of the desktop.
constexpr long long WINDOW_AREA_SHARE = 2;
constexpr long long WINDOW_AREA_PARTS = 3;

bool fullScreen = false;
int preferredScale = 0;
DisplayChoice preferredDisplay = DisplayChoice::BUILD_DEFAULT;
// The library's own screen and size, given back to it before a mode change and at the end.
BITMAP* libraryScreen = nullptr;
int libraryWidth = 0;
int libraryHeight = 0;

std::atomic<int> focusLost{0};
// Whether the window has the input focus, as the switch callbacks last said.
std::atomic<bool> windowFocused{true};

// Where the last window stood: read when it gives way to full screen or a new size, and given to
// the next window.
WindowPlace lastWindowPlace;

// A new mode gives the window the library's default title; the one shown last is put back.
std::string windowTitle = WINDOW_TITLE;

// Setting a new mode takes the focus from the old window for a moment; that is not the player
// leaving the game, so play does not pause for it.
constexpr auto MODE_SWITCH_FOCUS_GRACE = std::chrono::milliseconds(700);
std::atomic<std::chrono::steady_clock::rep> focusIgnoredUntil{0};

void IgnoreFocusLossFor(std::chrono::steady_clock::duration span)
{
    focusIgnoredUntil.store((std::chrono::steady_clock::now() + span).time_since_epoch().count());
}

void OnSwitchOut()
{
    WakeWaiters();
    if (std::chrono::steady_clock::now().time_since_epoch().count() < focusIgnoredUntil.load()) {
        return;
    }
    MarkPictureStale();
    NoteFocusLoss();
}

void OnSwitchIn()
{
    NoteFocusGain();
}

// Around a switch between modes: losses of the focus are ignored from now until a moment after
// the new mode is set.
struct ModeSwitchFocus {
    ModeSwitchFocus() { IgnoreFocusLossFor(std::chrono::hours(1)); }
    ~ModeSwitchFocus()
    {
        IgnoreFocusLossFor(MODE_SWITCH_FOCUS_GRACE);
        TakeFocusLoss();
    }
};

// The settings' display, used where the command line gave none; once the player changes the
// display in Options, the command line no longer counts.
DisplaySetting settingDisplay = DisplaySetting::BUILD_DEFAULT;
int settingScale = SCALE_AUTO;
bool commandLineCounts = true;

int RequestedScale()
{
    if (commandLineCounts && preferredScale != 0) {
        return preferredScale;
    }
    return settingScale;
}

bool RequestedScaleValid()
{
    return RequestedScale() >= 1 && RequestedScale() <= MAX_WINDOW_SCALE;
}

bool WantsFullScreen()
{
    if (commandLineCounts && preferredDisplay != DisplayChoice::BUILD_DEFAULT) {
        return preferredDisplay == DisplayChoice::FULL_SCREEN;
    }
    switch (settingDisplay) {
    case DisplaySetting::WINDOW:
        return false;
    case DisplaySetting::WHOLE_SCREEN:
        return true;
    default:
        return FULL_SCREEN == 1;
    }
}

bool TryMode(int card, int width, int height)
{
    return set_gfx_mode(card, width, height, 0, 0) == 0;
}

// A whole scale asked for that the desktop cannot show is lowered, and the player told why.
void ReportLoweredScale(int desktopWidth, int desktopHeight, bool window)
{
    const int asked = RequestedScale();
    if (asked < 1 || asked > MAX_WINDOW_SCALE) {
        return;
    }
    const PictureSize size = ChosenPictureSize(desktopWidth, desktopHeight, asked, window);
    const int given = size.width / PICTURE_WIDTH;
    if (given >= asked) {
        return;
    }
    std::fprintf(stderr, "brellox: scale %d does not fit the %dx%d desktop; scale %d is used\n", asked,
                 desktopWidth, desktopHeight, given);
    WriteLog("\tScale %d does not fit the %dx%d desktop, scale %d used\n", asked, desktopWidth, desktopHeight,
             given);
}

// Larger windows first; 640x480 last.
bool SetWindowMode()
{
    int scale = 1;
    int desktopWidth = 0;
    int desktopHeight = 0;
    if (get_desktop_resolution(&desktopWidth, &desktopHeight) == 0) {
        const PictureSize size = ChosenPictureSize(desktopWidth, desktopHeight, RequestedScale(), true);
        ReportLoweredScale(desktopWidth, desktopHeight, true);
        scale = size.width / PICTURE_WIDTH;
        if (size.width % PICTURE_WIDTH != 0 && TryMode(GFX_AUTODETECT_WINDOWED, size.width, size.height)) {
            return true;
        }
    } else if (RequestedScaleValid()) {
        scale = RequestedScale();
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
    ReportLoweredScale(width, height, false);
    return TryMode(GFX_AUTODETECT_FULLSCREEN, width, height);
}

void WatchFocus()
{
    if (set_display_switch_callback(SWITCH_OUT, OnSwitchOut) != 0) {
        set_display_switch_mode(SWITCH_BACKGROUND);
        set_display_switch_callback(SWITCH_OUT, OnSwitchOut);
    }
    set_display_switch_callback(SWITCH_IN, OnSwitchIn);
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
    // A window is the picture's own size; a full screen shows it centred at the chosen size.
    const PictureSize size = fullScreen ? ChosenPictureSize(libraryWidth, libraryHeight, RequestedScale(), false)
                                        : FitSize(libraryWidth, libraryHeight);
    AttachDisplay(libraryScreen, gamePicture, FittedLayout(libraryWidth, libraryHeight, size.width, size.height));
    // Everything that reads SCREEN_W and SCREEN_H, or draws on `screen`, now sees the picture.
    screen = gamePicture;
    gfx_driver->w = PICTURE_WIDTH;
    gfx_driver->h = PICTURE_HEIGHT;
    WatchFocus();
    PresentScreen();
}

void RememberWindowPlace()
{
    if (!fullScreen && libraryScreen != nullptr) {
        lastWindowPlace = ReadWindowPlace();
    }
}

void PutWindowBack()
{
    int width = 0;
    int height = 0;
    if (!fullScreen && get_desktop_resolution(&width, &height) == 0) {
        RestoreWindowPlace(lastWindowPlace, width, height);
    }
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
    const int largest = LargestScaleThatFits(desktopWidth - DESKTOP_MARGIN_WIDTH,
                                             desktopHeight - DESKTOP_MARGIN_HEIGHT, MAX_WINDOW_SCALE);
    if (requested >= 1 && requested <= MAX_WINDOW_SCALE) {
        return std::min(requested, largest);
    }
    return largest;
}

PictureSize FitSize(int areaWidth, int areaHeight)
{
    // 4:3 by whole steps of 4x3 pixels, so that both sides stay exact.
    const int steps = std::min(areaWidth / 4, areaHeight / 3);
    const int minimumSteps = PICTURE_WIDTH / 4;
    return PictureSize{std::max(steps, minimumSteps) * 4, std::max(steps, minimumSteps) * 3};
}

PictureSize ChosenPictureSize(int desktopWidth, int desktopHeight, int choice, bool window)
{
    const int areaWidth = window ? desktopWidth - DESKTOP_MARGIN_WIDTH : desktopWidth;
    const int areaHeight = window ? desktopHeight - DESKTOP_MARGIN_HEIGHT : desktopHeight;
    const int whole = window ? WindowScale(desktopWidth, desktopHeight, choice)
                             : FullScreenScale(desktopWidth, desktopHeight, choice);
    const PictureSize wholeSize{PICTURE_WIDTH * whole, PICTURE_HEIGHT * whole};
    if (choice == SCALE_FIT) {
        return FitSize(areaWidth, areaHeight);
    }
    if (choice != SCALE_AUTO || whole >= 2) {
        return wholeSize;
    }
    const PictureSize fit = FitSize(areaWidth, areaHeight);
    const long long fitArea = static_cast<long long>(fit.width) * fit.height;
    const long long desktopArea = static_cast<long long>(desktopWidth) * desktopHeight;
    if (window && fitArea * WINDOW_AREA_PARTS > desktopArea * WINDOW_AREA_SHARE) {
        return wholeSize;
    }
    return fit;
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

int LargestUsableScale()
{
    int width = 0;
    int height = 0;
    if (get_desktop_resolution(&width, &height) != 0 || width <= 0 || height <= 0) {
        return MAX_WINDOW_SCALE;
    }
    return fullScreen ? FullScreenScale(width, height, MAX_WINDOW_SCALE) : WindowScale(width, height, MAX_WINDOW_SCALE);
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
    ModeSwitchFocus keepPlaying;
    const bool toFullScreen = !fullScreen;
    RememberWindowPlace();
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
    PutWindowBack();
    set_window_title(windowTitle.c_str());
    EmitEvent("display", fullScreen ? "full_screen" : "window");
    return true;
}

void ChooseDisplay(DisplaySetting display, int scale)
{
    settingDisplay = display;
    settingScale = scale;
}

bool ApplyDisplayChoice(DisplaySetting display, int scale)
{
    ModeSwitchFocus keepPlaying;
    const bool wasFullScreen = fullScreen;
    ChooseDisplay(display, scale);
    commandLineCounts = false;
    const bool toFullScreen = WantsFullScreen();
    RememberWindowPlace();
    DetachPicture();
    bool set = toFullScreen ? SetDesktopMode() : SetWindowMode();
    bool asked = toFullScreen;
    if (!set) {
        asked = wasFullScreen;
        set = wasFullScreen ? SetDesktopMode() : SetWindowMode();
    }
    if (!set) {
        screen = GamePicture();
        return false;
    }
    AttachPicture(asked);
    PutWindowBack();
    set_window_title(windowTitle.c_str());
    return true;
}

void ShowWindowTitle(const std::string& title)
{
    windowTitle = title;
    set_window_title(windowTitle.c_str());
}

const std::string& ShownWindowTitle()
{
    return windowTitle;
}

void NoteFocusLoss()
{
    windowFocused.store(false);
    focusLost.store(1);
}

void NoteFocusGain()
{
    windowFocused.store(true);
    MarkPictureStale();
    WakeWaiters();
}

bool WindowFocused()
{
    return windowFocused.load();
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
        if (LayoutIsFitted(layout)) {
            WriteLog("\tPicture shown at %dx%d at (%d, %d)\n", layout.width, layout.height, layout.x, layout.y);
        } else {
            WriteLog("\tPicture shown at %dx scale at (%d, %d)\n", layout.scale, layout.x, layout.y);
        }
    }
}
