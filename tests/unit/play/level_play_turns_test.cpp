// The turning points of a game: start, level exit, lost life, game over with continue or not, the ending.
#include "level_play_fixture.h"

#include <filesystem>

using namespace play_test;

namespace {

// The effects of play are noted as text in the events list, such as "rest 800", so these tests can
// compare the order of sounds, pauses, fades and prompts as plain strings.
class LevelPlayTurnsTest : public LevelPlayTest {};

// Gives the first active item at exactly this position, or null when there is none or it has been
// taken. Comparing floats with == works because the items are looked for at the very coordinates
// written to the level file.
Item* ItemAt(float x, float y)
{
    for (Item& item : items) {
        if (item.active && item.x == x && item.y == y) {
            return &item;
        }
    }
    return nullptr;
}

TEST_F(LevelPlayTurnsTest, NewGameStartsOnTheFirstLevelWhateverTheMapHeldBefore)
{
    WriteLevel(0, FloorLevel(30, 128.0f));
    // As the editor leaves things: another map, its view, a reached checkpoint, a score.
    BuildTinyMap({"#####", "#...#", "#####"});
    // Each leftover differs from what a new game must show, so a value that was not reset fails
    // below. The map is 5 cells wide against the level's 30.
    tileMap.editorView = true;
    tileMap.checkpointReached = true;
    levelExitReached = true;
    player.score = 900;

    ASSERT_TRUE(DoGameInit());

    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(tileMap.width, 30);
    EXPECT_FALSE(tileMap.editorView);
    EXPECT_FALSE(tileMap.checkpointReached);
    EXPECT_FALSE(levelExitReached);
    EXPECT_EQ(player.x, 128.0f);
    EXPECT_EQ(player.y, FLOOR_Y);
    EXPECT_EQ(player.health, 2);
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(player.score, 0);
    EXPECT_TRUE(player.active);
    EXPECT_NE(interfaceData, nullptr);
    // The whole list is compared, so an additional message or a fade before the music would fail
    // as well.
    EXPECT_EQ(events, (std::vector<std::string>{"music 0", "fadeIn 32"}));
}

TEST_F(LevelPlayTurnsTest, MissingInterfaceDatafileFailsTheStartWithItsLogLine)
{
    WriteLevel(0, FloorLevel());
    std::filesystem::remove("data/misc/interface.dat");

    EXPECT_FALSE(DoGameInit());

    EXPECT_NE(dir.Read("data/log.txt").find("*** ERROR : Couldn't load 'data/interface.dat'! ***\n"),
              std::string::npos);
    // The first level and its music were set up before the datafile was asked for.
    EXPECT_EQ(tileMap.width, 30);
    // Find gives the position of the first match and -1 when there is none, so 0 means the music
    // was the very first event.
    EXPECT_EQ(Find("music 0"), 0);
}

TEST_F(LevelPlayTurnsTest, LevelExitMovesToTheNextFileKeepingHealthLivesAndScore)
{
    WriteLevel(0, ExitLevel());
    TinyLevelFile second = FloorLevel(40, 96.0f);
    second.AddItem(500.0f, FLOOR_Y, ITEM_COIN);
    WriteLevel(1, second);
    StartGame();
    // A new game would have 2 health, 2 lives and no score. Other values here show that they are
    // carried over and not set afresh.
    player.health = 1;
    player.lives = 4;
    player.score = 700;
    tileMap.checkpointReached = true;
    HoldCommand(WALK_RIGHT);

    // TickUntil gives up after 60 ticks, so a figure that never reaches the exit fails the test
    // instead of hanging it.
    ASSERT_TRUE(TickUntil("music 1", 60));

    EXPECT_EQ(events, (std::vector<std::string>{"sound 11", "rest 800", "fadeOut 14", "levelComplete", "music 1"}));
    EXPECT_EQ(levelIndex, 1);
    EXPECT_EQ(tileMap.width, 40);
    EXPECT_NE(ItemAt(500.0f, FLOOR_Y), nullptr);
    EXPECT_EQ(player.x, 96.0f);
    EXPECT_EQ(player.y, FLOOR_Y);
    EXPECT_EQ(player.health, 1);
    EXPECT_EQ(player.lives, 4);
    EXPECT_EQ(player.score, 700);
    EXPECT_FALSE(levelExitReached);
    // Were the flag kept, a life lost on the new level would restart at its checkpoint, though the
    // player had not reached it.
    EXPECT_FALSE(tileMap.checkpointReached);
    EXPECT_EQ(currentMode, MODE_GAME);
    EXPECT_FALSE(leaveFrameLoop);
}

TEST_F(LevelPlayTurnsTest, MissingNextLevelFileEndsTheTickWithItsZeroBasedIndex)
{
    WriteLevel(0, ExitLevel());
    StartGame();
    HoldCommand(WALK_RIGHT);

    // DoGameLogic is called directly because its false return is what is being tested. The loop
    // stops at the first failure, so the message should be noted just once.
    bool failed = false;
    for (int i = 0; i < 60 && !failed; ++i) {
        failed = !DoGameLogic();
    }

    EXPECT_TRUE(failed);
    // The log counts levels from 0 while the file names count from 1, so level 1 here is
    // level002.map in the message.
    EXPECT_NE(dir.Read("data/log.txt").find("*** ERROR : Couldn't load level 1! ***\n"), std::string::npos);
    EXPECT_EQ(Count("message Couldn't load the level file 'data//levels//level002.map'!"), 1);
    EXPECT_EQ(Find("music 1"), -1);
}

TEST_F(LevelPlayTurnsTest, AnUnreadableFirstLevelEndsTheRunAsAMissingNextLevelDoes)
{
    const struct {
        const char* name;
        std::size_t keepBytes;  // of a whole level file; 0 leaves no file at all
    } cases[] = {{"missing", 0}, {"cut short", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level file and the log of the previous case are removed first. Otherwise an old log
        // line could satisfy the check for this one.
        std::filesystem::remove(levelFiles[0]);
        std::filesystem::remove("data/log.txt");
        if (c.keepBytes > 0) {
            FloorLevel().WriteTo(levelFiles[0], c.keepBytes);
        }
        events.clear();

        EXPECT_FALSE(DoGameInit());

        EXPECT_NE(dir.Read("data/log.txt").find("*** ERROR : Couldn't load level 0! ***\n"), std::string::npos);
        EXPECT_EQ(events, (std::vector<std::string>{"message Couldn't load the level file "
                                                    "'data//levels//level001.map'!"}))
            << "no music, no fade into an empty map";
    }
}

// One place to lose a life, with the position expected after the restart and how often the
// checkpoint's sound is due.
struct LostLifeCase {
    const char* name;
    float checkpointX;  // the jumper stands at 320: a checkpoint before it is passed on the way
    float restartX;
    int checkpointSounds;
};

TEST_F(LevelPlayTurnsTest, LostLifeRestartsTheLevelAtTheCheckpointOnceReachedElseAtTheStart)
{
    // The figure walks right until it meets the jumper at 320. It passes a checkpoint at 160 and
    // restarts there, but never gets to one at 600 and goes back to START_X.
    const LostLifeCase cases[] = {
        {"checkpoint passed", 160.0f, 160.0f, 1},
        {"checkpoint ahead", 600.0f, START_X, 0},
    };
    for (const LostLifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TinyLevelFile level = FloorLevel();
        level.checkpointX = c.checkpointX;
        // The coin lies before the jumper, so it is taken in both cases. The score must keep its
        // 100 points even though the restart puts the coin back.
        level.AddItem(224.0f, FLOOR_Y, ITEM_COIN);
        level.AddEnemy(320.0f, FLOOR_Y, 3, false);  // "jump low": hops on the spot
        WriteLevel(0, level);
        StartGame();
        // With one point of health left, the jumper's first touch costs the life.
        player.health = 1;
        HoldCommand(WALK_RIGHT);

        ASSERT_TRUE(TickUntil("fadeIn 30", 80));

        EXPECT_EQ(Count("sound 8"), c.checkpointSounds);
        EXPECT_EQ(Count("sound 5"), 1);
        EXPECT_EQ(Count("sound 9"), 1);
        // The pause, the fades, and no new music: the level's tune goes on.
        int rest = Find("rest 1500");
        // Asserted because the next two checks count from this position, and -1 would make them
        // compare against the wrong places.
        ASSERT_GE(rest, 0);
        EXPECT_EQ(Find("fadeOut 14"), rest + 1);
        EXPECT_EQ(Find("fadeIn 30"), rest + 2);
        EXPECT_EQ(Find("music 0"), -1);

        EXPECT_TRUE(player.active);
        EXPECT_EQ(player.health, 2);
        EXPECT_EQ(player.lives, 1);
        EXPECT_EQ(player.score, 100);
        EXPECT_EQ(player.invulnerableTicks, 0);
        EXPECT_EQ(player.x, c.restartX);
        EXPECT_EQ(player.y, FLOOR_Y);
        EXPECT_EQ(levelIndex, 0);
        // The level is as its file has it: the coin taken is back, the jumper asleep where it was placed.
        EXPECT_NE(ItemAt(224.0f, FLOOR_Y), nullptr);
        EXPECT_TRUE(enemies[0].active);
        EXPECT_FALSE(enemies[0].awake);
        EXPECT_EQ(enemies[0].x, 320.0f);
        EXPECT_EQ(enemies[0].y, FLOOR_Y);

        // Standing on the reached checkpoint again does not sound it again.
        HoldCommand(NO_INPUT);
        Tick(3);
        EXPECT_EQ(Count("sound 8"), c.checkpointSounds);
        DoGameExit();
    }
}

// Both fields are zero-based level indexes.
struct GameOverCase {
    std::int32_t lostOn;
    std::int32_t restartsOn;
};

TEST_F(LevelPlayTurnsTest, GameOverAndContinueRestartsOneLevelBackWithTwoHealthTwoLivesAndTheOldScore)
{
    for (std::int32_t index = 0; index < 5; ++index) {
        // Width and start both depend on the index, so they tell which file was loaded. Level
        // index 3 is 33 cells wide and starts 96 pixels right of START_X.
        TinyLevelFile level = FloorLevel(30 + index, START_X + 32.0f * static_cast<float>(index));
        // The enemy stands on the start itself, so with one point of health the single tick below
        // is enough to lose the game.
        level.AddEnemy(START_X + 32.0f * static_cast<float>(index), FLOOR_Y, 3, false);
        WriteLevel(index, level);
    }
    // Losing on index 4 goes back to 3. On index 0 there is no earlier level, so the game restarts
    // there.
    const GameOverCase cases[] = {{4, 3}, {0, 0}};
    for (const GameOverCase& c : cases) {
        SCOPED_TRACE("lost on level " + std::to_string(c.lostOn + 1));
        StartGame();
        JumpToLevel(c.lostOn);
        player.lives = 0;
        player.health = 1;
        player.score = 4200;
        tileMap.checkpointReached = true;

        Tick();

        // The high score table is given the level counted from 1: a game lost on index 4 enters it
        // with 5.
        std::string table = "highScores 4200 " + std::to_string(c.lostOn + 1);
        std::string music = "music " + std::to_string(c.restartsOn);
        EXPECT_EQ(events, (std::vector<std::string>{"sound 9", "showFrame", "sound 9", "fadeOut 14", table, "continuePrompt",
                                                    music, "fadeIn 32"}));
        EXPECT_EQ(levelIndex, c.restartsOn);
        EXPECT_EQ(tileMap.width, 30 + c.restartsOn);
        EXPECT_EQ(player.x, START_X + 32.0f * static_cast<float>(c.restartsOn));
        EXPECT_TRUE(player.active);
        EXPECT_EQ(player.health, 2);
        EXPECT_EQ(player.lives, 2);
        EXPECT_EQ(player.score, 4200);
        EXPECT_EQ(player.invulnerableTicks, 0);
        EXPECT_FALSE(tileMap.checkpointReached);
        EXPECT_EQ(currentMode, MODE_GAME);
        EXPECT_FALSE(leaveFrameLoop);
        DoGameExit();
        events.clear();
    }
}

TEST_F(LevelPlayTurnsTest, DecliningToContinueReturnsToTheMenuAndTheNextStartBeginsANewGame)
{
    TinyLevelFile level = FloorLevel();
    level.AddEnemy(START_X, FLOOR_Y, 3, false);
    WriteLevel(0, level);
    StartGame();
    // Sets the answer the continue prompt will give.
    continueAnswer = false;
    player.lives = 0;
    player.health = 1;
    player.score = 4200;

    Tick();

    // No music or fade follows the prompt, since no level is loaded once the player declines.
    EXPECT_EQ(events, (std::vector<std::string>{"sound 9", "showFrame", "sound 9", "fadeOut 14", "highScores 4200 1",
                                                "continuePrompt", "stopMusic"}));
    EXPECT_EQ(currentMode, MODE_MENU);
    EXPECT_EQ(previousMode, MODE_NONE);
    EXPECT_TRUE(leaveFrameLoop);
    EXPECT_EQ(interfaceData, nullptr);
    EXPECT_EQ(levelIndex, 0);

    // Ticks still pending in the burst do nothing.
    HoldCommand(WALK_RIGHT);
    // Walking right is held during these ticks, so a tick that still ran the game would move the
    // figure.
    float x = player.x;
    Tick(5);
    EXPECT_EQ(player.x, x);
    HoldCommand(NO_INPUT);

    // The menu's start entry, then the frame loop's next tick.
    RequestMode(MODE_GAME);
    // Leaving the game set leaveFrameLoop. It has to be withdrawn before the loop can tick again.
    ResumeFrameLoop();
    events.clear();
    ASSERT_TRUE(GameLogicLoop());
    EXPECT_EQ(Find("music 0"), 0);
    EXPECT_NE(interfaceData, nullptr);
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(previousMode, MODE_GAME);
}

TEST_F(LevelPlayTurnsTest, TheSeventhLevelsExitLeadsToTheLastLevelAndOnlyItsExitToTheEnding)
{
    // StartGame begins on level 0, so that file must exist even though the test plays only the
    // last two.
    WriteLevel(0, FloorLevel());
    WriteLevel(6, ExitLevel());
    WriteLevel(7, ExitLevel(96.0f));
    StartGame();
    JumpToLevel(6);
    player.score = 1000;
    HoldCommand(WALK_RIGHT);

    ASSERT_TRUE(TickUntil("music 7", 60));
    EXPECT_EQ(Find("ending"), -1);
    EXPECT_EQ(levelIndex, 7);
    // Checked in the tick that changed the level, before the held walk moves the figure off its
    // start.
    EXPECT_EQ(player.x, 96.0f) << "on the last level's start";
    EXPECT_EQ(currentMode, MODE_GAME);
    // Cleared so that the list below holds only what the last level's exit sets off. The walk
    // command stays held and carries the figure there.
    events.clear();

    ASSERT_TRUE(TickUntil("ending", 60));
    // Two lives left earn 24000 on top of the 1000 set above, which makes 25000.
    EXPECT_EQ(events, (std::vector<std::string>{"ending", "highScores 25000 9", "stopMusic"}));
    EXPECT_EQ(currentMode, MODE_MENU);
}

struct EndingCase {
    std::int32_t lives;
    std::int32_t finalScore;
};

TEST_F(LevelPlayTurnsTest, FinishingTheLastLevelAddsTheBonusForEachLifeAndEntersLevelNine)
{
    WriteLevel(0, FloorLevel());
    WriteLevel(7, ExitLevel());
    // The bonus is 8000 for each life left plus the one being played: 3 * 8000 = 24000 with two
    // left, and 8000 with none.
    const EndingCase cases[] = {{2, 1000 + 24000}, {0, 1000 + 8000}};
    for (const EndingCase& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        StartGame();
        JumpToLevel(7);
        player.lives = c.lives;
        player.score = 1000;
        tileMap.checkpointReached = true;
        HoldCommand(WALK_RIGHT);

        ASSERT_TRUE(TickUntil("ending", 60));

        EXPECT_EQ(events, (std::vector<std::string>{"ending", "highScores " + std::to_string(c.finalScore) + " 9",
                                                    "stopMusic"}));
        EXPECT_EQ(player.score, c.finalScore);
        EXPECT_EQ(levelIndex, 0);
        EXPECT_FALSE(tileMap.checkpointReached);
        EXPECT_EQ(currentMode, MODE_MENU);
        EXPECT_EQ(previousMode, MODE_NONE);
        EXPECT_TRUE(leaveFrameLoop);
        // The ending leaves the mode on the menu and the frame loop asked to end. Both are put
        // back, and the walk is released, so the next case starts like the first.
        HoldCommand(NO_INPUT);
        RequestMode(MODE_GAME);
        ResumeFrameLoop();
        events.clear();
    }
}

}  // namespace
