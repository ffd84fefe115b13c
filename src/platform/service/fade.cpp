// Fades: a picture in from black, the screen out to black, one frame per display refresh.
#include "platform/service/fade.h"

#include <allegro.h>

#include "platform/display/presenter.h"
#include "platform/run/frame_clock.h"
#include "platform/service/run_service.h"
#include "platform/run/test_events.h"

// Blends a picture over black at a changing alpha, one presented frame per step. Both fades send
// each step through ShowFadeFrame, which calls the observer, waits for the display and then serves
// F11 and quit requests, so a fade can end midway by an exception. Both finish with a present
// outside the loop, which happens even when a work bitmap could not be made.
void (*fadeFrameObserver)(BITMAP* frame, int alpha) = nullptr;

namespace {

constexpr int DEFAULT_FADE_STEP = 16;

// A work bitmap released however the fade is left: a close request unwinds out of its frames.
class ScopedBitmap {
public:
    ScopedBitmap(int width, int height) : bitmap(create_bitmap(width, height)) {}
    ~ScopedBitmap()
    {
        if (bitmap != nullptr) {
            destroy_bitmap(bitmap);
        }
    }
    ScopedBitmap(const ScopedBitmap&) = delete;
    ScopedBitmap& operator=(const ScopedBitmap&) = delete;
    BITMAP* get() const { return bitmap; }

private:
    BITMAP* bitmap;
};

void ShowFadeFrame(BITMAP* frame, int alpha)
{
    if (fadeFrameObserver != nullptr) {
        fadeFrameObserver(frame, alpha);
    }
    UseFullTickRate();
    vsync();
    PresentFrame(frame);
    ServiceDisplay();
}

}  // namespace

void FadeIn(BITMAP* bitmap, int step)
{
    // A step of zero or less would never end the loop. With 16, alpha runs from 0 to 240 in 16
    // frames, and the whole picture follows.
    int s = step > 0 ? step : DEFAULT_FADE_STEP;
    ScopedBitmap work(SCREEN_W, SCREEN_H);
    if (work.get() != nullptr) {
        for (int alpha = 0; alpha < 256; alpha += s) {
            clear_bitmap(work.get());
            set_trans_blender(0, 0, 0, alpha);
            draw_trans_sprite(work.get(), bitmap, 0, 0);
            ShowFadeFrame(work.get(), alpha);
        }
    }
    PresentFrame(bitmap);
    EmitEvent("fade", "in");
}

void FadeOut(int step)
{
    int s = step > 0 ? step : DEFAULT_FADE_STEP;
    ScopedBitmap copy(SCREEN_W, SCREEN_H);
    ScopedBitmap canvas(SCREEN_W, SCREEN_H);
    if (copy.get() != nullptr && canvas.get() != nullptr) {
        // Each frame blends from this one snapshot, so the darkening does not compound.
        blit(screen, copy.get(), 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        // With 16, alpha falls from 239 to 15 in 15 frames; a step of 255 or more goes straight to
        // black.
        for (int alpha = 255 - s; alpha > 0; alpha -= s) {
            clear_bitmap(canvas.get());
            set_trans_blender(0, 0, 0, alpha);
            draw_trans_sprite(canvas.get(), copy.get(), 0, 0);
            ShowFadeFrame(canvas.get(), alpha);
        }
    }
    rectfill(screen, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0));
    PresentScreen();
}
