// Shows the game's 640x480 picture on the real display at a whole scale and maps the pointer back.
#include "platform/display/presenter.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <chrono>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/display/notice.h"
#include "platform/run/quit_request.h"
#include "platform/run/test_events.h"

BITMAP* backBuffer = nullptr;

namespace {

// The game's picture, owned here; it trades places with the back buffer on every presented frame.
BITMAP* gamePicture = nullptr;
BITMAP* display = nullptr;
BITMAP* picture = nullptr;
// The picture enlarged, ready for one copy to the display; only needed above 1x.
BITMAP* scaledPicture = nullptr;
// Between two whole scales: the enlarged picture reduced to the layout's size.
BITMAP* fittedPicture = nullptr;
PictureLayout layout;

// While a library dialog runs, its own pointer would be drawn on the 640x480 picture at the
// display's coordinates; it is made invisible and the presenter draws the pointer instead.
bool inDialog = false;
// The first frame loop shows its frame whatever its mode says.
std::atomic<bool> pictureStale{true};
bool dialogCancelSent = false;
// A dialog opened while the close button's request waits is the question it asks (unsaved work
// in the editor): that one is answered, not cancelled.
bool closePendingAtEntry = false;
BITMAP* invisiblePointer = nullptr;
BITMAP* dialogArrow = nullptr;
int arrowFocusX = 0;
int arrowFocusY = 0;
std::chrono::steady_clock::time_point lastDialogFrame;
// A dialog asks for the mouse many times per pass; about 60 pictures a second are enough.
constexpr auto DIALOG_FRAME_INTERVAL = std::chrono::milliseconds(16);

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// Test-only: where the mouse stood as a picture went up, in display pixels, once per change; a
// test that moves the pointer waits for it, and for one picture more, before it looks or clicks.
void ReportPointer()
{
    static int reportedX = INT_MIN;
    static int reportedY = INT_MIN;
    const int x = mouse_x;
    const int y = mouse_y;
    if (x == reportedX && y == reportedY) {
        return;
    }
    reportedX = x;
    reportedY = y;
    char detail[32];
    std::snprintf(detail, sizeof(detail), "%d %d", x, y);
    EmitEvent("pointer", detail);
}

void ReleaseScaledPicture()
{
    if (scaledPicture != nullptr) {
        destroy_bitmap(scaledPicture);
        scaledPicture = nullptr;
    }
    if (fittedPicture != nullptr) {
        destroy_bitmap(fittedPicture);
        fittedPicture = nullptr;
    }
}

// Display pixels from picture pixels, along one axis.
int ToDisplayX(int pictureX)
{
    return pictureX * layout.width / PICTURE_WIDTH;
}

int ToDisplayY(int pictureY)
{
    return pictureY * layout.height / PICTURE_HEIGHT;
}

// One channel pair of a packed pixel (0x00RR00BB or 0x0000GG00) blended by weight/256.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight, std::uint32_t mask)
{
    return (((a & mask) * (256 - weight) + (b & mask) * weight) >> 8) & mask;
}

inline std::uint32_t BlendPixel(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    // Pixel art is mostly flat areas: a pair of equal pixels needs no arithmetic.
    if (a == b) {
        return a;
    }
    return Blend(a, b, weight, 0x00FF00FFu) | Blend(a, b, weight, 0x0000FF00u);
}

// Where each target column or row samples the picture enlarged by a whole scale: the two picture
// pixels under the enlarged pair it falls between, and the second one's weight in 256ths (0
// when both are the same picture pixel, which is most of them).
struct Tap {
    int first;
    int second;
    std::uint32_t weight;
};

void ComputeTaps(int sourceSize, int scale, int targetSize, std::vector<Tap>& taps)
{
    const long long enlarged = static_cast<long long>(sourceSize) * scale;
    taps.resize(static_cast<std::size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        // Centre of the target pixel in enlarged coordinates, in 256ths.
        const long long centre = ((2LL * i + 1) * enlarged * 256) / (2LL * targetSize) - 128;
        long long at = std::max(0LL, centre) >> 8;
        std::uint32_t weight = centre < 0 ? 0 : static_cast<std::uint32_t>(centre & 255);
        if (at >= enlarged - 1) {
            at = enlarged - 1;
            weight = 0;
        }
        const int first = static_cast<int>(at / scale);
        const int second = static_cast<int>(std::min(at + 1, enlarged - 1) / scale);
        taps[static_cast<std::size_t>(i)] = {first, second, first == second ? 0 : weight};
    }
}

// Rows of the picture already resampled to the target's width, reused by every target row.
std::vector<std::uint32_t> wideRows;
std::vector<Tap> columnTaps;
std::vector<Tap> rowTaps;

void DrawDialogPointer()
{
    if (dialogArrow == nullptr) {
        return;
    }
    int x = layout.x + ToDisplayX(PointerX() - mouse_x_focus);
    int y = layout.y + ToDisplayY(PointerY() - mouse_y_focus);
    // Only inside the picture: the black border is never redrawn, so a pointer there would smear.
    set_clip_rect(display, std::max(0, layout.x), std::max(0, layout.y), layout.x + layout.width - 1,
                  layout.y + layout.height - 1);
    stretch_sprite(display, dialogArrow, x, y, ToDisplayX(dialogArrow->w), ToDisplayY(dialogArrow->h));
    set_clip_rect(display, 0, 0, display->w - 1, display->h - 1);
}

void ShowPicture()
{
    if (display == nullptr || picture == nullptr) {
        return;
    }
    acquire_bitmap(display);
    if (fittedPicture != nullptr) {
        FitPicture(picture, fittedPicture, layout.scale);
        blit(fittedPicture, display, 0, 0, layout.x, layout.y, layout.width, layout.height);
    } else if (layout.scale == 1) {
        blit(picture, display, 0, 0, layout.x, layout.y, PICTURE_WIDTH, PICTURE_HEIGHT);
    } else if (scaledPicture != nullptr) {
        ScalePicture(picture, scaledPicture, 0, 0, layout.scale);
        blit(scaledPicture, display, 0, 0, layout.x, layout.y, scaledPicture->w, scaledPicture->h);
    }
    if (inDialog) {
        DrawDialogPointer();
    }
    release_bitmap(display);
}

void EnterDialog()
{
    if (inDialog) {
        return;
    }
    inDialog = true;
    EmitEvent("dialog", "open");
    dialogCancelSent = false;
    closePendingAtEntry = PendingQuitReason() == QuitReason::CLOSE_BUTTON;
    dialogArrow = mouse_sprite;
    arrowFocusX = mouse_x_focus;
    arrowFocusY = mouse_y_focus;
    if (invisiblePointer == nullptr) {
        invisiblePointer = create_bitmap(1, 1);
    }
    if (invisiblePointer != nullptr) {
        clear_to_color(invisiblePointer, bitmap_mask_color(invisiblePointer));
        set_mouse_sprite(invisiblePointer);
    }
}

// The GUI reads the mouse through these on every pass of a dialog, so they also keep the
// dialog's picture on the display and let a close request cancel it like Esc.
int DialogMouseX()
{
    return PointerX();
}

int DialogMouseY()
{
    return PointerY();
}

int DialogMouseZ()
{
    return mouse_z;
}

int DialogMouseB()
{
    EnterDialog();
    auto now = std::chrono::steady_clock::now();
    if (now - lastDialogFrame >= DIALOG_FRAME_INTERVAL) {
        lastDialogFrame = now;
        ShowPicture();
        ReportPointer();
        EmitEvent("frame", "dialog");
    }
    const bool askedByThisRequest = closePendingAtEntry && PendingQuitReason() == QuitReason::CLOSE_BUTTON;
    if (QuitRequested() && !askedByThisRequest && !dialogCancelSent) {
        dialogCancelSent = true;
        simulate_keypress((KEY_ESC << 8) | 27);
    }
    return mouse_b;
}

}  // namespace

PictureLayout CentredLayout(int displayWidth, int displayHeight, int scale)
{
    PictureLayout result;
    result.scale = scale;
    result.x = (displayWidth - PICTURE_WIDTH * scale) / 2;
    result.y = (displayHeight - PICTURE_HEIGHT * scale) / 2;
    result.width = PICTURE_WIDTH * scale;
    result.height = PICTURE_HEIGHT * scale;
    return result;
}

bool CreateBackBuffer(int width, int height)
{
    DestroyBackBuffer();
    backBuffer = create_bitmap(width, height);
    if (backBuffer == nullptr) {
        return false;
    }
    clear_bitmap(backBuffer);
    return true;
}

void DestroyBackBuffer()
{
    if (backBuffer != nullptr) {
        destroy_bitmap(backBuffer);
        backBuffer = nullptr;
    }
}

BITMAP* GamePicture()
{
    if (gamePicture == nullptr) {
        gamePicture = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT);
        if (gamePicture != nullptr) {
            clear_bitmap(gamePicture);
        }
    }
    return gamePicture;
}

void ReleaseGamePicture()
{
    if (gamePicture != nullptr) {
        if (picture == gamePicture) {
            picture = nullptr;
        }
        destroy_bitmap(gamePicture);
        gamePicture = nullptr;
    }
}

PictureLayout FittedLayout(int displayWidth, int displayHeight, int width, int height)
{
    PictureLayout result;
    // The next whole scale at or above the size: enlarged sharp, then only ever reduced.
    result.scale = (width + PICTURE_WIDTH - 1) / PICTURE_WIDTH;
    result.width = width;
    result.height = height;
    result.x = (displayWidth - width) / 2;
    result.y = (displayHeight - height) / 2;
    return result;
}

bool LayoutIsFitted(const PictureLayout& candidate)
{
    return candidate.width != PICTURE_WIDTH * candidate.scale || candidate.height != PICTURE_HEIGHT * candidate.scale;
}

void AttachDisplay(BITMAP* newDisplay, BITMAP* newPicture, const PictureLayout& newLayout)
{
    MarkPictureStale();
    ReleaseScaledPicture();
    display = newDisplay;
    picture = newPicture;
    layout = newLayout;
    if (display == nullptr) {
        return;
    }
    if (layout.scale > 1) {
        if (LayoutIsFitted(layout)) {
            fittedPicture = create_bitmap(layout.width, layout.height);
        } else {
            scaledPicture = create_bitmap(PICTURE_WIDTH * layout.scale, PICTURE_HEIGHT * layout.scale);
        }
        if (scaledPicture == nullptr && fittedPicture == nullptr) {
            // Too little memory for the enlarged picture: show it unscaled rather than not at all.
            ReleaseScaledPicture();
            layout = CentredLayout(display->w, display->h, 1);
        }
    }
    clear_to_color(display, makecol(0, 0, 0));
}

BITMAP* AttachedDisplay()
{
    return display;
}

const PictureLayout& CurrentLayout()
{
    return layout;
}

void PresentFrame(BITMAP* frame)
{
    DrawNotices(frame);
    const bool swappable = frame == backBuffer && backBuffer != nullptr && gamePicture != nullptr &&
                           picture == gamePicture && screen == gamePicture && !inDialog &&
                           backBuffer->w == gamePicture->w && backBuffer->h == gamePicture->h &&
                           bitmap_color_depth(backBuffer) == bitmap_color_depth(gamePicture);
    if (swappable) {
        std::swap(backBuffer, gamePicture);
        picture = gamePicture;
        screen = gamePicture;
    } else if (frame != screen) {
        blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }
    PresentScreen();
}

void MarkPictureStale()
{
    pictureStale.store(true);
}

bool TakePictureStale()
{
    return pictureStale.exchange(false);
}

void PresentScreen()
{
    if (inDialog) {
        LeaveLibraryDialog();
    }
    ShowPicture();
    ReportPointer();
    EmitEvent("frame", "shown");
}

int PointerX()
{
    if (display == nullptr) {
        return mouse_x;
    }
    return Clamp((mouse_x - layout.x) * PICTURE_WIDTH / layout.width, 0, PICTURE_WIDTH - 1);
}

int PointerY()
{
    if (display == nullptr) {
        return mouse_y;
    }
    return Clamp((mouse_y - layout.y) * PICTURE_HEIGHT / layout.height, 0, PICTURE_HEIGHT - 1);
}

void ScalePicture(BITMAP* source, BITMAP* target, int x, int y, int scale)
{
    const int width = source->w;
    const int height = source->h;
    if (scale == 1 || bitmap_color_depth(source) != 32 || bitmap_color_depth(target) != 32) {
        stretch_blit(source, target, 0, 0, width, height, x, y, width * scale, height * scale);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale) * 4;
    for (int sy = 0; sy < height; ++sy) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(source->line[sy]);
        const int firstRow = y + sy * scale;
        auto* out = reinterpret_cast<std::uint32_t*>(target->line[firstRow]) + x;
        for (int sx = 0; sx < width; ++sx) {
            const std::uint32_t pixel = in[sx];
            for (int i = 0; i < scale; ++i) {
                *out++ = pixel;
            }
        }
        // The other rows of the block are copies of the first.
        for (int i = 1; i < scale; ++i) {
            std::memcpy(reinterpret_cast<std::uint32_t*>(target->line[firstRow + i]) + x,
                        reinterpret_cast<std::uint32_t*>(target->line[firstRow]) + x, rowBytes);
        }
    }
}

void FitPicture(BITMAP* source, BITMAP* target, int scale)
{
    if (bitmap_color_depth(source) != 32 || bitmap_color_depth(target) != 32) {
        stretch_blit(source, target, 0, 0, source->w, source->h, 0, 0, target->w, target->h);
        return;
    }
    const std::size_t width = static_cast<std::size_t>(target->w);
    ComputeTaps(source->w, scale, target->w, columnTaps);
    ComputeTaps(source->h, scale, target->h, rowTaps);
    wideRows.resize(width * static_cast<std::size_t>(source->h));
    for (int sy = 0; sy < source->h; ++sy) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(source->line[sy]);
        std::uint32_t* out = &wideRows[width * static_cast<std::size_t>(sy)];
        for (std::size_t tx = 0; tx < width; ++tx) {
            const Tap& tap = columnTaps[tx];
            out[tx] = tap.weight == 0 ? in[tap.first] : BlendPixel(in[tap.first], in[tap.second], tap.weight);
        }
    }
    for (int ty = 0; ty < target->h; ++ty) {
        const Tap& tap = rowTaps[static_cast<std::size_t>(ty)];
        const std::uint32_t* upper = &wideRows[width * static_cast<std::size_t>(tap.first)];
        auto* out = reinterpret_cast<std::uint32_t*>(target->line[ty]);
        if (tap.weight == 0) {
            std::memcpy(out, upper, width * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* lower = &wideRows[width * static_cast<std::size_t>(tap.second)];
        for (std::size_t tx = 0; tx < width; ++tx) {
            out[tx] = BlendPixel(upper[tx], lower[tx], tap.weight);
        }
    }
}

void InstallDialogHooks()
{
    gui_mouse_x = DialogMouseX;
    gui_mouse_y = DialogMouseY;
    gui_mouse_z = DialogMouseZ;
    gui_mouse_b = DialogMouseB;
}

void LeaveLibraryDialog()
{
    if (!inDialog) {
        return;
    }
    inDialog = false;
    MarkPictureStale();
    EmitEvent("dialog", "closed");
    // The same arrow again: the library's default one would be made anew, and the editor's
    // dialogs are open in translucent drawing mode, which would blend it.
    set_mouse_sprite(dialogArrow);
    set_mouse_sprite_focus(arrowFocusX, arrowFocusY);
}
