// What a watched replay shows of itself: that it is one, its time and its speed.
#pragma once

#include <cstdint>
#include <string>

struct BITMAP;

struct WatchState {
    bool watching = false;
    std::uint32_t playTicks = 0;
    // The speed as a power of two: -2 is a quarter, 3 is eight times.
    int speedShift = 0;
    bool paused = false;
    // The last tick was paused and changed nothing: the picture stands still.
    bool still = false;
};
extern WatchState watchState;

bool Watching();
// The caption: "REPLAY", the run's time and the speed.
void DrawWatchCaption(BITMAP* bitmap);
// Where the caption of a watch in `state` is drawn, edges included: all it covers of the frame.
struct CaptionBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
CaptionBox WatchCaptionBox(const WatchState& state);
// The time of `ticks` ticks of play as the caption shows it: "1:02.3".
std::string RunTimeText(std::uint32_t ticks);
