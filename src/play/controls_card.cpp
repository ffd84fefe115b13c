// The controls as bound, shown under the pause overlay and once as a card over a first game's start.
#include "play/controls_card.h"

#include <allegro.h>

#include <string>

#include "platform/input/control_names.h"
#include "platform/input/key_bindings.h"
#include "platform/input/play_input.h"
#include "session/progress.h"

namespace {

// The default font is 8 pixels high; twice that reads over play.
constexpr int TEXT_SCALE = 2;
constexpr int FONT_CELL = 8;
constexpr int LINE_SPACING = 22;
// A second of play: frames are drawn at most once a tick, 30 a second. Frames rather than ticks,
// since the ticks that pass during the game's opening fade are run at once after it.
constexpr int CARD_FRAMES = 30;
constexpr int CARD_MARGIN = 12;
constexpr int CARD_TOP = 300;

int cardFramesLeft = 0;
// Keys already down when the card came (the Enter that started the game): they end it only
// after being let go and pressed again.
bool heldAtStart[KEY_MAX];

void DrawScaledLine(BITMAP* bitmap, const std::string& text, int y)
{
    const int width = text_length(font, text.c_str());
    BITMAP* line = create_bitmap(width, FONT_CELL);
    if (line == nullptr) {
        return;
    }
    clear_to_color(line, bitmap_mask_color(line));
    textout_ex(line, font, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    stretch_sprite(bitmap, line, (bitmap->w - width * TEXT_SCALE) / 2, y, width * TEXT_SCALE, FONT_CELL * TEXT_SCALE);
    destroy_bitmap(line);
}

bool AnyNewKeyDown()
{
    bool pressed = false;
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        if (!PlayKeyHeld(scancode)) {
            heldAtStart[scancode] = false;
        } else if (!heldAtStart[scancode]) {
            pressed = true;
        }
    }
    return pressed;
}

}  // namespace

void DrawControlsLines(BITMAP* bitmap, int y, bool resumeLine)
{
    DrawScaledLine(bitmap, WalkControlName() + " walk   " + JumpControlName() + " jumps", y);
    const std::string pause = PauseControlName();
    DrawScaledLine(bitmap, resumeLine ? pause + " resumes" : pause + " pauses", y + LINE_SPACING);
}

void StartControlsCard()
{
    cardFramesLeft = !ProgressKept() || PlayerProgress().controlsShown ? 0 : CARD_FRAMES;
    for (int scancode = 0; scancode < KEY_MAX; ++scancode) {
        heldAtStart[scancode] = PlayKeyHeld(scancode);
    }
}

void TickControlsCard()
{
    if (cardFramesLeft > 0 && AnyNewKeyDown()) {
        ControlsSeen();
    }
}

bool ControlsCardShowing()
{
    return cardFramesLeft > 0;
}

void DrawControlsCard(BITMAP* bitmap)
{
    rectfill(bitmap, CARD_MARGIN * 4, CARD_TOP - CARD_MARGIN, bitmap->w - 1 - CARD_MARGIN * 4,
             CARD_TOP + LINE_SPACING + FONT_CELL * TEXT_SCALE + CARD_MARGIN, makecol(0, 0, 0));
    DrawControlsLines(bitmap, CARD_TOP, false);
    cardFramesLeft -= 1;
    if (cardFramesLeft == 0) {
        ControlsSeen();
    }
}

void StopControlsCard()
{
    cardFramesLeft = 0;
}

void ControlsSeen()
{
    cardFramesLeft = 0;
    ProgressControlsShown();
}
