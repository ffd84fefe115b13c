// Fades: a picture in from black, the screen out to black, one frame per display refresh.
#include "platform/fade.h"

#include <allegro.h>

#include "platform/presenter.h"
#include "platform/run_service.h"

// Builds each fade frame off screen by blending a picture over a cleared bitmap at a changing
// alpha, then passes it to ShowFadeFrame, which tells the observer, waits for the refresh and
// presents it. Both fades block until done and leave the library's blender changed.
void (*fadeFrameObserver)(BITMAP* frame, int alpha) = nullptr;

namespace {

constexpr int DEFAULT_FADE_STEP = 16;

void ShowFadeFrame(BITMAP* frame, int alpha)
{
    if (fadeFrameObserver != nullptr) {
        fadeFrameObserver(frame, alpha);
    }
    vsync();
    PresentFrame(frame);
    ServiceDisplay();
}

}  // namespace

void FadeIn(BITMAP* bitmap, int step)
{
    int s = step > 0 ? step : DEFAULT_FADE_STEP;
    BITMAP* work = create_bitmap(SCREEN_W, SCREEN_H);
    if (work != nullptr) {
        // With step 16, alpha runs 0, 16 and so on to 240, never 255, so the full picture comes
        // from the PresentFrame after the loop, which also covers a failed allocation.
        for (int alpha = 0; alpha < 256; alpha += s) {
            clear_bitmap(work);
            set_trans_blender(0, 0, 0, alpha);
            draw_trans_sprite(work, bitmap, 0, 0);
            ShowFadeFrame(work, alpha);
        }
        destroy_bitmap(work);
    }
    PresentFrame(bitmap);
}

void FadeOut(int step)
{
    int s = step > 0 ? step : DEFAULT_FADE_STEP;
    BITMAP* copy = create_bitmap(SCREEN_W, SCREEN_H);
    BITMAP* canvas = create_bitmap(SCREEN_W, SCREEN_H);
    if (copy != nullptr && canvas != nullptr) {
        // Each frame is blended from this untouched snapshot, so the darkening does not compound
        // from frame to frame.
        blit(screen, copy, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        // Step 16 gives 239 down to 15; a step of 255 or more skips straight to black.
        for (int alpha = 255 - s; alpha > 0; alpha -= s) {
            clear_bitmap(canvas);
            set_trans_blender(0, 0, 0, alpha);
            draw_trans_sprite(canvas, copy, 0, 0);
            ShowFadeFrame(canvas, alpha);
        }
    }
    if (copy != nullptr) {
        destroy_bitmap(copy);
    }
    if (canvas != nullptr) {
        destroy_bitmap(canvas);
    }
    rectfill(screen, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0));
    PresentScreen();
}
