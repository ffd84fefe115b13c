// The per-tick mode table: which mode functions run, in which order, for each pair of modes and keys.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "app/main_loop.h"
#include "platform/run/frame_clock.h"
#include "support/frame_loop_modes.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

// The trace of mode functions run so far, as names with a blank after each. It is global because
// the recording functions capture nothing.
std::string calls;
// Indexed by Step; an entry set to true makes that step report failure.
bool failStep[8];
enum Step { GAME_INIT, GAME_LOGIC, GAME_EXIT, EDIT_INIT, EDIT_LOGIC, EDIT_EXIT };

// Writes the name down before it looks at failStep, so a failing step still appears in the trace.
bool Record(Step step, const char* name)
{
    calls += name;
    calls += ' ';
    return !failStep[step];
}

const ModeFunctions RECORDING_GAME = {[] { return Record(GAME_INIT, "gameInit"); },
                                      [] { return Record(GAME_LOGIC, "gameLogic"); },
                                      [](BITMAP*) { return true; },
                                      [] { return Record(GAME_EXIT, "gameExit"); },
                                      nullptr};
const ModeFunctions RECORDING_EDIT = {[] { return Record(EDIT_INIT, "editInit"); },
                                      [] { return Record(EDIT_LOGIC, "editLogic"); },
                                      [](BITMAP*) { return true; },
                                      [] { return Record(EDIT_EXIT, "editExit"); },
                                      nullptr};

// Swaps the real mode functions for the recording ones, so a tick can run without loading or
// playing anything.
class ModeTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
        // The real tables are saved before they are overwritten, so that TearDown can put them
        // back.
        savedGame = gameMode;
        savedEdit = editMode;
        gameMode = RECORDING_GAME;
        editMode = RECORDING_EDIT;
        calls.clear();
        for (bool& f : failStep) {
            f = false;
        }
        ResumeFrameLoop();
        showFps = false;
        // The latch remembers that F1 is held. Left set by an earlier test, it would swallow the
        // first press here.
        f1Latch = 0;
    }
    void TearDown() override
    {
        gameMode = savedGame;
        editMode = savedEdit;
        // Returns to the game mode with nothing entered, so a later user of the loop starts with
        // an init.
        ResetModes(MODE_GAME, MODE_NONE);
        ClearInput();
    }
    ModeFunctions savedGame{};
    ModeFunctions savedEdit{};
    ScratchDir dir;
};

// One tick to run: the current mode, the mode entered before it and a held key, then the calls,
// previous mode and leave flag expected afterwards.
struct ModeCase {
    GameMode current;
    GameMode previous;
    int heldKey;  // 0 for none
    const char* expectedCalls;
    GameMode expectedPrevious;
    bool expectedLeave;
};

// A change of mode runs the old mode's exit, then the new mode's init and logic, all in one tick.
// Game after edit gives "editExit gameInit gameLogic ", and the previous mode becomes game, so the
// next tick would run the logic alone. The menu has no functions here: it runs the old exit, sets
// the previous mode to none and asks to leave the loop.
TEST_F(ModeTableTest, EachPairOfModesRunsItsCallsInOrder)
{
    const ModeCase cases[] = {
        {MODE_GAME, MODE_GAME, 0, "gameLogic ", MODE_GAME, false},
        {MODE_GAME, MODE_EDIT, 0, "editExit gameInit gameLogic ", MODE_GAME, false},
        {MODE_GAME, MODE_NONE, 0, "gameInit gameLogic ", MODE_GAME, false},
        {MODE_EDIT, MODE_EDIT, 0, "editLogic ", MODE_EDIT, false},
        {MODE_EDIT, MODE_GAME, 0, "gameExit editInit editLogic ", MODE_EDIT, false},
        {MODE_EDIT, MODE_NONE, 0, "editInit editLogic ", MODE_EDIT, false},
        {MODE_MENU, MODE_GAME, 0, "gameExit ", MODE_NONE, true},
        {MODE_MENU, MODE_EDIT, 0, "editExit ", MODE_NONE, true},
        {MODE_MENU, MODE_NONE, 0, "", MODE_NONE, true},
        // Keys: Esc goes to the menu, F6 into the editor in the same tick, F5 back to play.
        {MODE_GAME, MODE_GAME, KEY_ESC, "gameExit ", MODE_NONE, true},
        {MODE_EDIT, MODE_EDIT, KEY_ESC, "editExit ", MODE_NONE, true},
        {MODE_GAME, MODE_GAME, KEY_F6, "gameExit editInit editLogic ", MODE_EDIT, false},
        {MODE_EDIT, MODE_EDIT, KEY_F5, "editExit gameInit gameLogic ", MODE_GAME, false},
        {MODE_MENU, MODE_NONE, KEY_F5, "gameInit gameLogic ", MODE_GAME, false},
    };
    for (const ModeCase& c : cases) {
        ClearInput();
        calls.clear();
        ResetModes(c.current, c.previous);
        if (c.heldKey != 0) {
            // Writes straight into Allegro's key table, as if the key were held down during the
            // tick.
            key[c.heldKey] = 1;
        }
        EXPECT_TRUE(GameLogicLoop());
        EXPECT_EQ(calls, c.expectedCalls) << "mode " << c.current << " after " << c.previous << " key " << c.heldKey;
        EXPECT_EQ(previousMode, c.expectedPrevious);
        // The F6 row follows Esc rows that raised this flag and expects false, so the flag must
        // not carry over from one case to the next.
        EXPECT_EQ(leaveFrameLoop, c.expectedLeave);
    }
}

TEST_F(ModeTableTest, FunctionKeysOverrideEscAndF5WinsOverF6)
{
    ResetModes(MODE_GAME, MODE_GAME);
    key[KEY_ESC] = 1;
    key[KEY_F6] = 1;
    // Esc alone would lead to the menu, but F6 on the same tick has the last word.
    EXPECT_TRUE(GameLogicLoop());
    EXPECT_EQ(currentMode, MODE_EDIT);

    // Both held: F5 is reported first; F6 is not polled in that tick, so its press comes next tick.
    ClearInput();
    key[KEY_F5] = 1;
    key[KEY_F6] = 1;
    EXPECT_TRUE(GameLogicLoop());
    EXPECT_EQ(currentMode, MODE_GAME);
    EXPECT_TRUE(GameLogicLoop());
    EXPECT_EQ(currentMode, MODE_EDIT);
    // F6 is still held, but its press was used up in the tick before, so the mode stays.
    EXPECT_TRUE(GameLogicLoop());
    EXPECT_EQ(currentMode, MODE_EDIT) << "each press acts once";
}

TEST_F(ModeTableTest, F1TogglesTheFrameRateOncePerPress)
{
    ResetModes(MODE_MENU, MODE_NONE);
    key[KEY_F1] = 1;
    // Four ticks with the key held must flip the display once. Flipping on each tick would leave
    // it off again after the fourth.
    for (int i = 0; i < 4; ++i) {
        GameLogicLoop();
    }
    EXPECT_TRUE(showFps);
    key[KEY_F1] = 0;
    // The release counts just when a tick sees it. Without this tick the next press would look
    // like the same one still held.
    GameLogicLoop();
    key[KEY_F1] = 1;
    GameLogicLoop();
    EXPECT_FALSE(showFps);
}

// The previous mode must stay as it was, so that a mode whose init failed is not taken as entered.
// In the edit init case the game's exit has already run, yet the previous mode is still the game.
TEST_F(ModeTableTest, AFailedStepEndsTheTickAndKeepsThePreviousMode)
{
    const struct {
        Step failing;
        GameMode current;
        GameMode previous;
        const char* errorLine;
    } cases[] = {
        {GAME_INIT, MODE_GAME, MODE_NONE, "*** ERROR : Error in DoGameInit()!  Exiting... ***\n"},
        {GAME_LOGIC, MODE_GAME, MODE_GAME, "*** ERROR : Error in DoGameLogic()!  Exiting... ***\n"},
        {EDIT_INIT, MODE_EDIT, MODE_GAME, "*** ERROR : Error in DoEditInit()!  Exiting... ***\n"},
        {EDIT_LOGIC, MODE_EDIT, MODE_EDIT, "*** ERROR : Error in DoEditLogic()!  Exiting... ***\n"},
    };
    for (const auto& c : cases) {
        // Clears the step failed by the previous case, so that one step fails at a time.
        for (bool& f : failStep) {
            f = false;
        }
        failStep[c.failing] = true;
        ResetModes(c.current, c.previous);
        EXPECT_FALSE(GameLogicLoop());
        EXPECT_EQ(previousMode, c.previous);
        std::string log = dir.Read("data/log.txt");
        // The log may hold lines from before this tick, so just its tail is compared with the
        // expected line.
        EXPECT_EQ(log.substr(log.size() - std::string(c.errorLine).size()), c.errorLine);
    }
}

}  // namespace

namespace {

int logicCalls = 0;
int frameCalls = 0;
// The number of the logic call that acts as a blocking screen. 0 turns this off, since the count
// is already at least 1 when it is compared.
int dropAtCall = 0;

class FrameLoopTest : public ModeTableTest {
protected:
    void SetUp() override
    {
        // The base must go first: it saves the real tables and installs the recording ones, of
        // which two functions are then replaced.
        ModeTableTest::SetUp();
        logicCalls = 0;
        frameCalls = 0;
        dropAtCall = 0;
        gameMode.logic = [] {
            ++logicCalls;
            // Asks for the end on each tick, so RunFrameLoop returns after one pass. The ticks
            // still owed in that pass run and its frame is drawn, as the tests below count.
            RequestFrameLoopEnd();
            if (logicCalls == dropAtCall) {
                tickCount += 100;  // a blocking screen ran for 100 ticks inside this tick
                DropElapsedTicks();
            }
            return true;
        };
        gameMode.graphics = [](BITMAP*) {
            ++frameCalls;
            return true;
        };
        ResetModes(MODE_GAME, MODE_GAME);
    }
};

TEST_F(FrameLoopTest, PendingTicksRunBackToBackBeforeOneFrame)
{
    // Makes five ticks due. They must all run before the single frame, and the done count must
    // catch up with the clock.
    tickCount = TicksDone() + 5;
    EXPECT_TRUE(RunFrameLoop());
    EXPECT_EQ(logicCalls, 5);
    EXPECT_EQ(frameCalls, 1);
    EXPECT_EQ(TicksDone(), tickCount.load());
}

TEST_F(FrameLoopTest, AStallIsCaughtUpByAFewTicksAndTheRestDropped)
{
    // A short delay is caught up whole; after a stall (a suspended machine) only a sixth of a second.
    const struct {
        int pending;
        int ticksRun;
    } cases[] = {{4, 4}, {5, 5}, {6, 5}, {30 * 60 * 10, 5}};
    // With 6 due, five run and one is dropped. The last case is 18000 ticks, ten minutes at 30 a
    // second, and again five run, which is a sixth of a second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        logicCalls = 0;
        frameCalls = 0;
        tickCount = TicksDone() + c.pending;
        EXPECT_TRUE(RunFrameLoop());
        EXPECT_EQ(logicCalls, c.ticksRun);
        EXPECT_EQ(frameCalls, 1);
        EXPECT_EQ(TicksDone(), tickCount.load()) << "nothing is left owed for the next pass";
    }
}

TEST_F(FrameLoopTest, TicksThatPassedInABlockingScreenAreDropped)
{
    tickCount = TicksDone() + 3;
    // Three ticks are due. The second moves the clock on by 100 and then drops what has passed, so
    // the done count jumps to the clock and the third tick does not run.
    dropAtCall = 2;
    EXPECT_TRUE(RunFrameLoop());
    EXPECT_EQ(logicCalls, 2) << "the burst ends as if no time had passed";
    EXPECT_EQ(frameCalls, 1);
    EXPECT_EQ(TicksDone(), tickCount.load());
}

TEST_F(FrameLoopTest, AFailingTickEndsTheLoopWithItsErrorLine)
{
    tickCount = TicksDone() + 1;
    failStep[GAME_LOGIC] = true;
    // Replaces the whole table, because the logic function set up by this fixture does not look at
    // failStep.
    gameMode = RECORDING_GAME;
    EXPECT_FALSE(RunFrameLoop());
    // Searched for anywhere in the log, since the failed tick writes an error line of its own as
    // well.
    EXPECT_NE(dir.Read("data/log.txt").find("*** ERROR : Error in GameLogicLoop()! Exiting...***\n"), std::string::npos);
}

}  // namespace
