// The mouse pointer comes off the back buffer when the editor is left and before the buffer is
// freed: the editor shows it there, and the library's mouse thread would otherwise go on drawing it
// into play, the menus, or the freed bitmap.
#include <allegro.h>
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/display/presenter.h"
#include "support/frame_loop_modes.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

BITMAP* pointerBitmap = nullptr;
bool pointerHiddenWhileBufferLived = false;

}  // namespace

// Stands in for the library's show_mouse, which needs a mouse driver the headless tests lack.
extern "C" void show_mouse(BITMAP* bitmap)
{
    if (bitmap == nullptr && pointerBitmap != nullptr && backBuffer == pointerBitmap) {
        pointerHiddenWhileBufferLived = true;
    }
    pointerBitmap = bitmap;
}

TEST(ShutdownPointerTest, PointerLeavesTheBackBufferBeforeItIsFreed)
{
    StartHeadlessAllegro();
    ScratchDir dir;
    // As the editor's last frame leaves it.
    show_mouse(backBuffer);
    ASSERT_TRUE(ShutdownAllegro());
    EXPECT_EQ(backBuffer, nullptr);
    EXPECT_EQ(pointerBitmap, nullptr);
    EXPECT_TRUE(pointerHiddenWhileBufferLived);
}

TEST(ShutdownPointerTest, LeavingTheEditorTakesThePointerOffTheBackBuffer)
{
    StartHeadlessAllegro();
    ScratchDir dir;
    ClearInput();
    BITMAP* frame = create_bitmap(640, 480);
    for (int leavingKey : {KEY_ESC, KEY_F5}) {
        SCOPED_TRACE(leavingKey);
        show_mouse(frame);  // as the editor's last frame leaves it
        ResetModes(MODE_EDIT, MODE_EDIT);
        const ModeFunctions savedGame = gameMode;
        gameMode = {[] { return true; }, [] { return true; }, [](BITMAP*) { return true; }, [] { return true; }, nullptr};
        key[leavingKey] = -1;
        EXPECT_TRUE(GameLogicLoop());
        key[leavingKey] = 0;
        gameMode = savedGame;
        EXPECT_EQ(pointerBitmap, nullptr);
    }
    destroy_bitmap(frame);
    ResetModes(MODE_GAME, MODE_NONE);
    ClearInput();
}
