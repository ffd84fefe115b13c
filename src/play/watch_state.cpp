// The watched replay's caption in the corner of play.
#include "play/watch_state.h"

#include <allegro.h>

#include <cstdio>

// Builds the caption from the watch's time, speed and pause, and measures the box from that same
// text, so box and drawing agree. WatchCaptionBox works on the state it is given, while
// DrawWatchCaption and Watching read the shared watchState.
WatchState watchState;

namespace {

constexpr int TICKS_PER_SECOND = 30;
// Between the hearts and the lives, clear of the score at the bottom.
constexpr int CAPTION_CENTRE_X = 320;
constexpr int CAPTION_Y = 14;

}  // namespace

bool Watching()
{
    return watchState.watching;
}

namespace {

std::string CaptionText(const WatchState& state)
{
    std::string caption = "REPLAY  " + RunTimeText(state.playTicks);
    // A shift of 3 shows x8 and -2 shows x1/4; full speed adds nothing.
    if (state.speedShift > 0) {
        caption += "  x" + std::to_string(1 << state.speedShift);
    } else if (state.speedShift < 0) {
        caption += "  x1/" + std::to_string(1 << -state.speedShift);
    }
    if (state.paused) {
        caption += "  paused";
    }
    return caption;
}

}  // namespace

CaptionBox WatchCaptionBox(const WatchState& state)
{
    const int width = text_length(font, CaptionText(state).c_str());
    const int left = CAPTION_CENTRE_X - width / 2;
    // rectfill paints both edges, hence one less on the right and bottom.
    return {left - 6, CAPTION_Y - 4, left + width + 5, CAPTION_Y + text_height(font) + 3};
}

void DrawWatchCaption(BITMAP* bitmap)
{
    const CaptionBox box = WatchCaptionBox(watchState);
    rectfill(bitmap, box.left, box.top, box.right, box.bottom, makecol(20, 16, 40));
    textout_ex(bitmap, font, CaptionText(watchState).c_str(), box.left + 6, CAPTION_Y, makecol(255, 220, 90), -1);
}

std::string RunTimeText(std::uint32_t ticks)
{
    // 1869 ticks give 623 tenths, shown as 1:02.3; minutes run on past 59.
    const std::uint32_t tenths = ticks * 10 / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof(text), "%u:%02u.%u", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}
