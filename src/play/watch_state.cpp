// The watched replay's caption in the corner of play.
#include "play/watch_state.h"

#include <allegro.h>

#include <cstdio>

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

void DrawWatchCaption(BITMAP* bitmap)
{
    std::string caption = "REPLAY  " + RunTimeText(watchState.playTicks);
    if (watchState.speedShift > 0) {
        caption += "  x" + std::to_string(1 << watchState.speedShift);
    } else if (watchState.speedShift < 0) {
        caption += "  x1/" + std::to_string(1 << -watchState.speedShift);
    }
    if (watchState.paused) {
        caption += "  paused";
    }
    const int width = text_length(font, caption.c_str());
    const int left = CAPTION_CENTRE_X - width / 2;
    rectfill(bitmap, left - 6, CAPTION_Y - 4, left + width + 5, CAPTION_Y + text_height(font) + 3, makecol(20, 16, 40));
    textout_ex(bitmap, font, caption.c_str(), left, CAPTION_Y, makecol(255, 220, 90), -1);
}

std::string RunTimeText(std::uint32_t ticks)
{
    const std::uint32_t tenths = ticks * 10 / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof(text), "%u:%02u.%u", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}
