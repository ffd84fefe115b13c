// The pause of level play: its key, its music and its picture.
#include "play/level_pause.h"

#include <allegro.h>

#include <cstdint>

#include "platform/display/display_mode.h"
#include "platform/run/frame_clock.h"
#include "play/controls_card.h"
#include "play/watch_state.h"
#include "platform/run/test_events.h"

namespace {

constexpr const char* PAUSED_TEXT = "PAUSED";
// The default font is 8 pixels high; four times that reads well over the game.
constexpr int PAUSED_TEXT_SCALE = 4;
constexpr int FONT_CELL = 8;
constexpr const char* EDIT_HINT = "Shift+F6: edit this level";
constexpr int HINT_GAP = 16;
// The controls as bound, below the word and the edit hint.
constexpr int CONTROLS_BELOW_CENTRE = 60;

bool paused = false;
// The last tick began and ended paused: it changed nothing in the picture.
bool stillTick = false;

// midi_pause and midi_resume need the library's timer, which a driverless start lacks.
void PauseMusic()
{
    if (timer_driver != nullptr) {
        midi_pause();
    }
}

void ResumeMusic()
{
    if (timer_driver != nullptr) {
        midi_resume();
    }
}

// Halves every colour channel: a darker copy of the frame that keeps its pixels sharp.
void Dim(BITMAP* bitmap)
{
    if (bitmap_color_depth(bitmap) != 32 || !is_memory_bitmap(bitmap)) {
        return;
    }
    for (int y = 0; y < bitmap->h; ++y) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(bitmap->line[y]);
        for (int x = 0; x < bitmap->w; ++x) {
            pixel[x] = (pixel[x] >> 1) & 0x7F7F7F7Fu;
        }
    }
}

}  // namespace

bool RunPauseTick(bool pausePressed)
{
    const bool focusLost = TakeFocusLoss();
    stillTick = paused && !pausePressed;
    if (!paused) {
        if (pausePressed || focusLost) {
            paused = true;
            EmitEvent("pause", "on");
            PauseMusic();
            ControlsSeen();
        }
        return paused;
    }
    if (pausePressed) {
        paused = false;
        EmitEvent("pause", "off");
        ResumeMusic();
        // Play goes on from the frozen moment: the ticks of the pause are not caught up.
        DropElapsedTicks();
    }
    return true;
}

bool GamePaused()
{
    return paused;
}

bool GamePictureMoving()
{
    // A paused watch stands as still as a paused game.
    return !(paused && stillTick) && !(Watching() && watchState.still);
}

void DrawPauseOverlay(BITMAP* bitmap)
{
    Dim(bitmap);
    const int width = text_length(font, PAUSED_TEXT);
    BITMAP* text = create_bitmap(width, FONT_CELL);
    if (text == nullptr) {
        return;
    }
    clear_to_color(text, bitmap_mask_color(text));
    textout_ex(text, font, PAUSED_TEXT, 0, 0, makecol(255, 255, 255), -1);
    const int scaledWidth = width * PAUSED_TEXT_SCALE;
    const int scaledHeight = FONT_CELL * PAUSED_TEXT_SCALE;
    const int top = (bitmap->h - scaledHeight) / 2;
    stretch_sprite(bitmap, text, (bitmap->w - scaledWidth) / 2, top, scaledWidth, scaledHeight);
    destroy_bitmap(text);
    textout_centre_ex(bitmap, font, EDIT_HINT, bitmap->w / 2, top + scaledHeight + HINT_GAP, makecol(255, 255, 255),
                      -1);
    DrawControlsLines(bitmap, bitmap->h / 2 + CONTROLS_BELOW_CENTRE, true);
}

void ResetPause()
{
    paused = false;
    stillTick = false;
    TakeFocusLoss();
}
