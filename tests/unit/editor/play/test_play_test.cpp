// Test play from the editor: level play's tick on the edited level, ended by an exit, a lost life,
// T, F6 or Esc, and the level, its actors, markers and view put back exactly whatever ended it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "actors/player.h"
#include "editor/play/test_play.h"
#include "editor/view/drawing.h"
#include "platform/display/display_mode.h"
#include "unit/editor/editor_fixture.h"
#include "support/held_command.h"

namespace {

using namespace editor_test;

// The floor's top edge is at 10 * 32 = 320, so ON_FLOOR_Y is 9 * 32 = 288, the top of the row
// above it, where the start, checkpoint, coin and walking enemy are placed.
constexpr std::int32_t FLOOR_ROW = 10;
constexpr float ON_FLOOR_Y = (FLOOR_ROW - 1) * TILE_SIZE;

// The helpers are static and work on the global level, pools and input. A test that loops over
// cases therefore has to call DoEditInit and then PrepareLevel for each one, or actors and tiles
// of the last case would carry over.
class EditorTestPlayTest : public EditorTest {
protected:
    // A floor with the start at its left, a coin and the checkpoint on the way to an exit, an
    // enemy that wakes in view and walks, and one far off. Made without the history: clean.
    static void PrepareLevel(std::int32_t typeUnderStart = TILE_SOLID)
    {
        for (std::int32_t column = 0; column < 30; ++column) {
            // Only columns 0 to 3 take typeUnderStart. The start at x 64 is in column 2, so a case
            // can hurt or drop the figure there while the rest of the floor stays solid.
            tileMap.SetType(column, FLOOR_ROW, column < 4 ? typeUnderStart : TILE_SOLID);
            tileMap.SetTile(1, column, FLOOR_ROW, 2);
        }
        tileMap.SetType(12, FLOOR_ROW - 1, TILE_EXIT);
        tileMap.startX = 64.0f;
        tileMap.startY = ON_FLOOR_Y;
        tileMap.checkpointX = 160.0f;
        tileMap.checkpointY = ON_FLOOR_Y;
        // The coin is spawned first, into an empty pool, because the tests read it as items[0]. At
        // x 128 it lies between the start at 64 and the exit at column 12, x 384.
        SpawnItem(128.0f, ON_FLOOR_Y, ITEM_COIN);
        SpawnItem(2000.0f, ON_FLOOR_Y, ITEM_HEALTH);
        SpawnEnemy(320.0f, ON_FLOOR_Y, 0, false);
        SpawnEnemy(2500.0f, 900.0f, 11, true);
        tileMap.camera.x = 64;
        tileMap.camera.y = 32;
    }

    static void Walk(int ticks)
    {
        // The command stays held until it is replaced, so it is set back to NO_INPUT after the
        // ticks; otherwise the figure would walk on through whatever the caller does next.
        HoldCommand(WALK_RIGHT);
        Tick(ticks);
        HoldCommand(NO_INPUT);
    }

    // Ticks until the test play ends; false when it did not within the limit.
    static bool TickUntilEnded(int limit)
    {
        // The running state is checked before each tick, so no editor tick follows the one that
        // ended the play.
        for (int i = 0; i < limit && TestPlayRunning(); ++i) {
            Tick();
        }
        return !TestPlayRunning();
    }
};

TEST_F(EditorTestPlayTest, WhateverEndsTheTestTheLevelComesBackExactly)
{
    // Each play function only sets up input; the ticks that finish the play come from
    // TickUntilEnded below. The two "life lost" cases need no input, since the tile type under the
    // start is enough to end them.
    const struct {
        const char* name;
        std::int32_t typeUnderStart;
        std::function<void()> play;
        std::string message;  // the start of the line shown afterwards
    } cases[] = {
        {"exit", TILE_SOLID, [] { HoldCommand(WALK_RIGHT); }, "exit reached in "},
        {"lost life", TILE_HURT, [] {}, "life lost"},
        {"fall out of the map", TILE_EMPTY, [] {}, "life lost"},
        {"Esc",
         TILE_SOLID,
         [] {
             Walk(6);
             Hold({KEY_ESC});
         },
         "test ended"},
        {"T",
         TILE_SOLID,
         [] {
             Walk(6);
             Hold({KEY_T});
         },
         "test ended"},
        {"F6",
         TILE_SOLID,
         [] {
             Walk(6);
             Hold({KEY_F6});
         },
         "test ended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DoEditInit());
        PrepareLevel(c.typeUnderStart);
        // What was recorded before this case is dropped, so the list compared at the end holds
        // just the start and stop of this play.
        music.clear();
        const LevelState before = CaptureLevel();
        Press({KEY_T});
        ASSERT_TRUE(TestPlayRunning());
        EXPECT_EQ(player.health, FULL_HEALTH);
        EXPECT_EQ(player.lives, STARTING_LIVES);
        EXPECT_EQ(player.score, 0);
        Tick(3);
        // Without this check the comparison after the play could pass merely because nothing had
        // ever changed.
        EXPECT_NE(CaptureLevel().rest, before.rest) << "play has moved the view and the actors";
        c.play();
        EXPECT_TRUE(TickUntilEnded(400));
        // Some cases end with a key or the walk command still held, which must not reach the next
        // case.
        ClearInput();
        ExpectSameLevel(before);
        // rfind with position 0 matches only at the beginning, so this is a prefix test; the exit
        // message goes on with a time that the table leaves out.
        EXPECT_EQ(editorMessage.rfind(c.message, 0), 0u) << editorMessage;
        EXPECT_EQ(music, (std::vector<std::string>{"play 0", "stop"}));
        EXPECT_FALSE(editHistory.IsDirty()) << "a test play changes nothing of the level";
    }
}

TEST_F(EditorTestPlayTest, TheWalkToTheExitTakesTheCoinAndTheCheckpointAndIsTimed)
{
    PrepareLevel();
    Press({KEY_T});  // its release is the test's first tick
    HoldCommand(WALK_RIGHT);
    int ticks = 1;
    bool coinTaken = false;
    bool checkpointTouched = false;
    while (TestPlayRunning() && ticks < 400) {
        Tick();
        ++ticks;
        // Both flags are gathered tick by tick and kept once true, because the end of the play
        // restores the coin and clears the checkpoint before the loop can look again.
        coinTaken = coinTaken || !items[0].active;
        checkpointTouched = checkpointTouched || tileMap.checkpointReached;
    }
    EXPECT_TRUE(coinTaken);
    EXPECT_TRUE(checkpointTouched);
    EXPECT_TRUE(items[0].active) << "put back";
    EXPECT_FALSE(tileMap.checkpointReached);
    char expected[40];
    // Play runs at 30 ticks a second, so 75 ticks would read "2.5 s". The count has to include the
    // release tick to agree with the message.
    std::snprintf(expected, sizeof(expected), "exit reached in %.1f s", ticks / 30.0);
    EXPECT_EQ(editorMessage, expected);
}

TEST_F(EditorTestPlayTest, ATestStandsStillAndUndrawnWhileTheWindowHasLostTheFocus)
{
    PrepareLevel();
    Press({KEY_T});
    HoldCommand(WALK_RIGHT);
    Tick(3);
    const int ticksBefore = TestPlayTicks();
    const float xBefore = player.x;
    NoteFocusLoss();
    Tick(30);
    EXPECT_EQ(TestPlayTicks(), ticksBefore);
    EXPECT_EQ(player.x, xBefore);
    EXPECT_FALSE(EditorPictureMoving()) << "an unfocused test play draws no frames";
    NoteFocusGain();
    Tick(3);
    // Exactly three more ticks: the 30 that passed without focus are not caught up, and the walk
    // command still held takes effect again.
    EXPECT_EQ(TestPlayTicks(), ticksBefore + 3);
    EXPECT_GT(player.x, xBefore);
    EXPECT_TRUE(EditorPictureMoving());
    HoldCommand(NO_INPUT);
}

TEST_F(EditorTestPlayTest, ShiftTStartsAtThePointerAndTheStartStaysWhereItWas)
{
    PrepareLevel();
    // The pointer is in view coordinates, so the camera is subtracted: 384 - 64 + 3 = 323 and 160
    // - 32 + 3 = 131. The extra 3 pixels put it inside the cell, and the start must still snap to
    // the cell's left edge at 384.
    Mouse(384 - tileMap.camera.x + 3, 160 - tileMap.camera.y + 3);
    Press({KEY_LSHIFT, KEY_T});
    ASSERT_TRUE(TestPlayRunning());
    EXPECT_NEAR(player.x, 384.0f, 1.0f);
    // Only a lower bound, as the cell is in row 5, well above the floor, and the figure may
    // already have begun to fall.
    EXPECT_GE(player.y, 160.0f);
    StopTestPlay("test ended");
    EXPECT_EQ(tileMap.startX, 64.0f);
    EXPECT_EQ(tileMap.startY, ON_FLOOR_Y);
}

TEST_F(EditorTestPlayTest, TheEscThatEndsATestDoesNotAlsoLeaveTheEditor)
{
    PrepareLevel();
    Hold({KEY_T});
    ASSERT_TRUE(GameLogicLoop());
    Release({KEY_T});
    ASSERT_TRUE(GameLogicLoop());
    ASSERT_TRUE(TestPlayRunning());
    Hold({KEY_ESC});
    // Esc stays down for several passes: one ends the play, and the later ones would leave the
    // editor if a held key counted as a new press.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(GameLogicLoop());
    }
    EXPECT_FALSE(TestPlayRunning());
    EXPECT_EQ(currentMode, MODE_EDIT);
    EXPECT_FALSE(leaveFrameLoop);
    Release({KEY_ESC});
    // The editor needs a pass with Esc up, or the next Hold would not be a new press.
    ASSERT_TRUE(GameLogicLoop());
    Hold({KEY_ESC});
    ASSERT_TRUE(GameLogicLoop());
    EXPECT_EQ(currentMode, MODE_MENU) << "a new Esc leaves a clean editor without a question";
    EXPECT_TRUE(questions.empty());
}

TEST_F(EditorTestPlayTest, KeysHeldAsTheTestEndsDoNotActInTheEditor)
{
    PrepareLevel();
    Press({KEY_T});
    Hold({KEY_SPACE, KEY_A, KEY_RIGHT});
    Mouse(200, 200, 1);
    Tick(2);
    Hold({KEY_T});
    Tick();
    ASSERT_FALSE(TestPlayRunning());
    // These ticks run in the editor with the keys and the mouse button still down, which is when a
    // leftover press would act.
    Tick(3);
    EXPECT_TRUE(placeFacingRight) << "the jump's Space flips nothing";
    EXPECT_EQ(tileMap.camera.x, 64) << "the walking arrow scrolls nothing";
    EXPECT_EQ(selectedTile, 1);
    // With the view back at (64, 32), the pointer at (200, 200) is over cell (6 + 2, 6 + 1) = (8,
    // 7).
    EXPECT_EQ(tileMap.GetCode(1, 200 / 32 + 2, 200 / 32 + 1), 0) << "the held button paints nothing";
    EXPECT_EQ(editHistory.UndoSteps(), 0u);
    Release({KEY_RIGHT});
    Tick();
    Hold({KEY_RIGHT});
    Tick();
    EXPECT_EQ(tileMap.camera.x, 70) << "pressed again, it scrolls";
}

TEST_F(EditorTestPlayTest, TheTestFrameIsPlayWithATestMark)
{
    PrepareLevel();
    Press({KEY_T});
    BITMAP* frame = create_bitmap(640, 480);
    ASSERT_TRUE(DoEditGraphics(frame));
    int yellow = 0;
    for (int y = 0; y < 16; ++y) {
        // The scanned strip is 40 pixels wide around the middle of the 640-pixel frame. Counting
        // pure yellow pixels avoids tying the test to the exact shape of the letters.
        for (int x = 300; x < 340; ++x) {
            const int pixel = getpixel(frame, x, y);
            yellow += getr(pixel) == 255 && getg(pixel) == 255 && getb(pixel) == 0 ? 1 : 0;
        }
    }
    destroy_bitmap(frame);
    EXPECT_GT(yellow, 10) << "the TEST mark at the top";
}

// Warned, then played all the same.
TEST_F(EditorTestPlayTest, AMissingExitOrGroundUnderTheStartIsWarnedAndTheTestStillRuns)
{
    const struct {
        const char* what;
        std::function<void()> change;
        // An empty string means that no warning is expected.
        const char* warning;
    } cases[] = {
        {"a playable level", [] {}, ""},
        {"no exit", [] { tileMap.SetType(12, FLOOR_ROW - 1, TILE_EMPTY); }, "Warning: the level has no exit"},
        {"the start over a gap", [] { tileMap.startX = 40.0f * TILE_SIZE; }, "Warning: no ground under the start"},
        {"ground a screen and more below",
         [] {
             tileMap.startY = 0.0f;
             tileMap.SetType(12, FLOOR_ROW - 1, TILE_EMPTY);
             for (std::int32_t column = 0; column < 30; ++column) {
                 tileMap.SetType(column, FLOOR_ROW, TILE_EMPTY);
                 // Row 16 begins at y 512, more than a 480-pixel screen below the start at y 0, so
                 // this ground does not count. The exit is removed too, which makes both warnings
                 // join into one line.
                 tileMap.SetType(column, 16, TILE_SOLID);
             }
         },
         "Warning: no exit, and no ground under the start"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        DoEditInit();
        PrepareLevel();
        test.change();
        EXPECT_EQ(TestPlayWarning(tileMap.startX, tileMap.startY), test.warning);
        Press({KEY_T});
        EXPECT_TRUE(TestPlayRunning());
        StopTestPlay("test ended");
    }
}

}  // namespace

namespace {

// The last item slot comes back like every other: a coin there is taken on the walk to the exit.
TEST_F(EditorTestPlayTest, TheLastItemSlotComesBackAfterTheTest)
{
    ASSERT_TRUE(DoEditInit());
    PrepareLevel();
    // The whole item is copied, position included, so the coin still lies on the walk but now in
    // the array's final slot. Slot 0 is switched off so that only one coin is there.
    items[MAX_ITEMS - 1] = items[0];
    items[0].active = false;
    const LevelState before = CaptureLevel();
    ASSERT_TRUE(items[MAX_ITEMS - 1].active);
    Press({KEY_T});
    ASSERT_TRUE(TestPlayRunning());
    HoldCommand(WALK_RIGHT);
    EXPECT_TRUE(TickUntilEnded(400));
    ClearInput();
    EXPECT_EQ(editorMessage.rfind("exit reached in ", 0), 0u) << editorMessage;
    // Reaching the exit means the figure passed the coin, so the slot can be active here only
    // because it was restored.
    EXPECT_TRUE(items[MAX_ITEMS - 1].active);
    ExpectSameLevel(before);
}

}  // namespace
