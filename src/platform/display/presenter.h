// The one place where the game's 640x480 picture reaches the real display: a whole-number
// scale, centred on black, and the pointer mapped back into the picture.
#pragma once

struct BITMAP;

// The size every frame and every screen of the game is drawn at.
constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;

// Where the picture sits on the display: its size there and its top left corner. At a whole
// scale the size is the picture's times `scale`; between two whole scales `scale` is the larger,
// the picture is enlarged by it and then reduced smoothly to the size.
struct PictureLayout {
    int scale = 1;
    int x = 0;
    int y = 0;
    int width = PICTURE_WIDTH;
    int height = PICTURE_HEIGHT;
};

// The picture at `scale`, centred on a display of the given size (negative when it is smaller).
PictureLayout CentredLayout(int displayWidth, int displayHeight, int scale);
// The picture at width x height (4:3, at least 640x480), centred on the display.
PictureLayout FittedLayout(int displayWidth, int displayHeight, int width, int height);
// True when the layout is not a whole scale.
bool LayoutIsFitted(const PictureLayout& layout);

// Shows `source` on the whole of `target` as if enlarged by `scale` with nearest neighbour and
// then reduced smoothly (bilinear) to the target's size, which is no larger than that: every
// source pixel keeps its size within one target pixel. In one pass, without the enlarged copy.
void FitPicture(BITMAP* source, BITMAP* target, int scale);

// The one screen-sized bitmap into which every frame and every front-end screen is drawn.
extern BITMAP* backBuffer;
// Makes and clears the back buffer; false without memory for it.
bool CreateBackBuffer(int width, int height);
void DestroyBackBuffer();

// The game's own 640x480 picture that `screen` points at while a display is attached: made on
// first use (null without memory for it), kept until ReleaseGamePicture.
BITMAP* GamePicture();
void ReleaseGamePicture();

// From now on the game draws on `picture` (the library's `screen` points at it) and
// PresentScreen shows it on `display` at `layout`. A null display detaches: nothing is shown.
void AttachDisplay(BITMAP* display, BITMAP* picture, const PictureLayout& layout);
BITMAP* AttachedDisplay();
const PictureLayout& CurrentLayout();

// Shows a finished frame: `screen` holds it afterwards (for fades, dialogs and frames that draw
// nothing) and the display shows it. The back buffer is swapped in rather than copied, so after
// PresentFrame(backBuffer) the back buffer holds an older frame: draw over it or clear it.
void PresentFrame(BITMAP* frame);
// Shows again what is on `screen`, after drawing on it directly (a fade to black, a dialog).
void PresentScreen();

// Something outside the frame loop's modes changed what the display shows (a new display mode,
// a dialog closed, the focus came or went): the frame loop shows a new frame even when nothing
// in its mode moved. Callable from the library's threads.
void MarkPictureStale();
// True once after MarkPictureStale.
bool TakePictureStale();

// The mouse position in the picture's own 640x480 coordinates, clamped to it.
int PointerX();
int PointerY();

// Copies `source` into `target` at (x, y), every pixel as a scale x scale block: nearest
// neighbour, exact for whole scales. Both bitmaps are memory bitmaps of the same depth.
void ScalePicture(BITMAP* source, BITMAP* target, int x, int y, int scale);

// The library's dialogs (file selector, message boxes) draw on `screen` and read the mouse
// through the GUI hooks; these keep them shown and their pointer in place at any scale.
void InstallDialogHooks();
// Called when a library dialog has returned: the library's own pointer is given back.
void LeaveLibraryDialog();
