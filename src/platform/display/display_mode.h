// The display mode of the run: a window at a whole scale that fits the desktop, or full screen
// at the desktop's own resolution, and the switch between the two.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* WINDOW_TITLE = "Brellox!!!1";

enum class DisplayChoice {
    BUILD_DEFAULT,  // the program's own: full screen for brellox, a window for brellox-windowed
    WINDOWED,       // --windowed
    FULL_SCREEN,    // --fullscreen
};

// 1 in the full-screen program, 0 in the windowed one; defined by the entry unit.
extern const std::uint8_t FULL_SCREEN;
// The window's title; the editor shows its file name before it while editing.
// What the command line asked for, before the display is opened: a scale of 0 means the largest
// whole scale that fits.
void SetDisplayPreference(int scale, DisplayChoice display);
// The log lines of the display mode set (at start and after each switch).
void LogDisplayMode();

// The largest scales a window may take.
constexpr int MAX_WINDOW_SCALE = 4;

// Largest whole scale (at least 1, at most maxScale) at which the 640x480 picture fits.
int LargestScaleThatFits(int width, int height, int maxScale);
// The window's scale on a desktop of that size: `requested` when it is 1 to 4, otherwise the
// largest that leaves room for the panel and the title bar.
int WindowScale(int desktopWidth, int desktopHeight, int requested);
// The picture's scale in full screen: `requested` when it fits, otherwise the largest that does.
int FullScreenScale(int displayWidth, int displayHeight, int requested);

// The size the picture is shown at: a whole scale of 640x480, or a size between two whole scales.
struct PictureSize {
    int width;
    int height;
};

// The largest 4:3 picture inside the area, never smaller than 640x480.
PictureSize FitSize(int areaWidth, int areaHeight);
// The picture's size on a desktop for a scale choice (SCALE_AUTO, SCALE_FIT, 1 to 4), in a
// window (the desktop less room for a panel and title bar) or full screen. A whole scale that
// does not fit is lowered to the largest that does. Auto takes the largest whole scale of 2 or
// more; when none fits it fits the picture to the screen, and in a window only when that window
// leaves a third of the desktop free (a larger one is full screen in all but name).
PictureSize ChosenPictureSize(int desktopWidth, int desktopHeight, int choice, bool window);

// The largest whole scale the display in use can show on this desktop (a window leaves room for a
// panel and its title bar); MAX_WINDOW_SCALE when the desktop's size is not known.
int LargestUsableScale();

// Sets the mode the build and the command line ask for, with the specified 640x480 chain and its
// messages as the last resort, and points `screen` at the game's 640x480 picture. False when
// no mode at all could be set (the user has been told).
bool OpenDisplay();
// True when the mode set is full screen; chooses the wording of the log line.
bool DisplayIsFullScreen();
// The size of the mode actually set, for the log.
int DisplayWidth();
int DisplayHeight();
// Hands the library back its own screen (before the library shuts down).
void CloseDisplay();

// Window to full screen and back (F11). When the other mode cannot be set the old one is set
// again; false when neither could be (the run then ends).
bool ToggleFullScreen();

// The player's choice of window or full screen, as the settings file keeps it.
enum class DisplaySetting {
    BUILD_DEFAULT,  // the program's own: full screen for brellox, a window for brellox-windowed
    WINDOW,
    WHOLE_SCREEN,
};
// "scale = auto" and "scale = fit"; 1 to 4 are themselves.
constexpr int SCALE_AUTO = 0;
constexpr int SCALE_FIT = -1;
constexpr int MAX_SETTING_SCALE = 4;

// The settings' window or full screen and scale (SCALE_AUTO, SCALE_FIT, 1 to 4), used at the
// next OpenDisplay where the command line asked for nothing.
void ChooseDisplay(DisplaySetting display, int scale);
// The same, chosen in Options: set at once, over what the command line asked for. On failure
// the old mode comes back; false when neither could be set.
bool ApplyDisplayChoice(DisplaySetting display, int scale);

// Sets the window's title, and keeps it across a switch between window and full screen.
void ShowWindowTitle(const std::string& title);
// The title last set through ShowWindowTitle.
const std::string& ShownWindowTitle();

// True once after the window lost the input focus (the library's switch-out callback).
bool TakeFocusLoss();
// What that callback does (from the library's thread; tests call it too).
void NoteFocusLoss();
// What the switch-in callback does: the window has the focus again and its picture is drawn anew.
void NoteFocusGain();
// False from a loss of the focus until the window has it again (the switch-in callback).
bool WindowFocused();
