// The shutdown takes the mouse pointer off the back buffer before freeing it: the editor leaves
// the pointer shown there, and the library would otherwise draw into the freed bitmap.
#include <allegro.h>
#include <gtest/gtest.h>

#include "app/startup.h"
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
