// Saving and loading through the editor's file selector: round trip, Cancel (also with Esc),
// failures shown in a message box without ending the editor, the path buffer, once per press,
// dropped ticks.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "app/main_loop.h"
#include "editor/editor.h"
#include "editor/view/dialogs.h"
#include "editor/model/state.h"
#include "map/tile_map.h"
#include "platform/run/frame_clock.h"
#include "support/frame_loop_modes.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

// What the test's stand-in for the file selector saw and how it answers.
struct SelectorCall {
    std::string title;
    std::string extensions;
    int size;
    // All `size` bytes as they were handed in, including those after the terminator, which a plain
    // string would lose.
    std::vector<char> startBuffer;
    int screenPixel;  // what the screen shows under the dialog at (70, 38)
};
std::vector<SelectorCall> selectorCalls;
std::vector<std::string> messages;
bool confirmChoice = true;
std::string chosenPath;
// Added to tickCount while the selector is open, as if the timer had gone on running behind it.
int ticksSpentInDialog = 0;
// Cancels with Esc still marked as held in key[], and takes precedence over confirmChoice.
bool cancelWithEscape = false;

// Records the call before deciding on an answer, so cancelled selectors are counted too. It
// returns 0 for a cancel and leaves path as it came; otherwise it copies chosenPath in and returns
// 1.
int FakeFileSelect(const char* title, char* path, const char* extensions, int size)
{
    selectorCalls.push_back({title, extensions, size, std::vector<char>(path, path + size), getpixel(screen, 70, 38)});
    tickCount += ticksSpentInDialog;
    if (cancelWithEscape) {
        // The dialog closes on the key going down; the user lets go of it when the test says.
        key[KEY_ESC] = -1;
        return 0;
    }
    if (!confirmChoice) {
        return 0;
    }
    std::strncpy(path, chosenPath.c_str(), static_cast<std::size_t>(size) - 1);
    // strncpy writes no terminator when the text fills its limit. A chosenPath longer than the
    // buffer therefore arrives cut to size - 1 characters.
    path[size - 1] = '\0';
    return 1;
}

void FakeMessage(const char* text)
{
    messages.emplace_back(text);
}

// Loading over unsaved work asks first; these tests discard it.
bool DiscardChanges(const char*)
{
    return true;
}

// Everything a level file keeps of the pools, slot by slot.
struct ActorSnapshot {
    bool active;
    float x, y;
    std::int32_t kind;
    bool facingRight;
    // Positions are compared exactly, and inactive slots by their leftover values as well, so a
    // match means the pools are equal field by field.
    bool operator==(const ActorSnapshot& other) const
    {
        return active == other.active && x == other.x && y == other.y && kind == other.kind &&
               facingRight == other.facingRight;
    }
};

// Lists enemies and then items, empty slots included. Two snapshots are thus equal only when each
// actor sits in the same slot as before.
std::vector<ActorSnapshot> Pools()
{
    std::vector<ActorSnapshot> snapshot;
    for (const Enemy& enemy : enemies) {
        snapshot.push_back({enemy.active, enemy.x, enemy.y, enemy.kind, enemy.facingRight});
    }
    for (const Item& item : items) {
        // The fixed false keeps facing from making a difference between items.
        snapshot.push_back({item.active, item.x, item.y, item.kind, false});
    }
    return snapshot;
}

class EditorFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartHeadlessAllegro();
        // Taken once, before the first SetUp points levelDirectory elsewhere; TearDown restores
        // from it.
        startupDirectory = levelDirectory;
    }

    void SetUp() override
    {
        ClearInput();
        selectorCalls.clear();
        messages.clear();
        confirmChoice = true;
        chosenPath = dir.Path() + "/made.map";
        ticksSpentInDialog = 0;
        cancelWithEscape = false;
        // The two null entries are the map size dialog and the text question, so a test here must
        // not trigger either.
        editorDialogs = {FakeFileSelect, FakeMessage, DiscardChanges, [](const char*) { return UNSAVED_DISCARD; }, nullptr,
                         nullptr};
        levelDirectory = dir.Path() + "/";
        editLayer = 1;
        selectedTile = 1;
        selectedType = 1;
        placeFacingRight = true;
        ASSERT_TRUE(DoEditInit());
        // With the camera at 0,0 a mouse position is also a position in the level: x 620 and y 420
        // fall in column 19, row 13.
        tileMap.camera.x = 0;
        tileMap.camera.y = 0;
    }

    void TearDown() override
    {
        editorDialogs = LIBRARY_DIALOGS;
        levelDirectory = startupDirectory;
        ClearInput();
    }

    static void Tick() { ASSERT_TRUE(DoEditLogic()); }

    // Holds the button for one tick and releases it for the next, so a following click is seen as
    // a new press.
    static void Click(int x, int y, int button)
    {
        mouse_x = x;
        mouse_y = y;
        mouse_b = button;
        Tick();
        mouse_b = 0;
        Tick();
    }

    // The second tick runs with the keys up. The editor acts once per press, so without it the
    // same chord given again would count as still held.
    static void Chord(std::initializer_list<int> scancodes)
    {
        for (int scancode : scancodes) {
            key[scancode] = -1;
        }
        Tick();
        for (int scancode : scancodes) {
            key[scancode] = 0;
        }
        Tick();
    }

    // A level built with the mouse and keys as a user would.
    static void MakeLevel()
    {
        editLayer = TYPE_LAYER;
        selectedType = TILE_SOLID;
        // y 448 is row 14, and x from 0 to 608 covers columns 0 to 19, a floor as wide as the
        // 640-pixel screen.
        for (int x = 0; x < 640; x += 32) {
            Click(x, 448, 1);
        }
        selectedType = TILE_EXIT;
        Click(620, 420, 1);
        editLayer = 1;
        selectedTile = 3;
        // Column 1 of row 14, a cell that already has a solid type, so this cell carries both a
        // tile and a type.
        Click(40, 448, 1);
        editLayer = 2;
        selectedTile = 45;
        Click(300, 200, 1);
        editLayer = EDIT_ENEMIES;
        selectedEnemyKind = 13;
        Click(200, 416, 1);
        Chord({KEY_SPACE});
        selectedEnemyKind = 4;
        Click(400, 416, 1);
        editLayer = EDIT_ITEMS;
        selectedItemKind = 2;
        Click(100, 300, 1);
        selectedItemKind = 1;
        Click(500, 300, 1);
        mouse_x = 40;
        mouse_y = 416;
        // P puts the start at the mouse, brought down to a tile edge: x 40 becomes 32, the startX
        // that the tests expect.
        Chord({KEY_P});
        mouse_x = 330;
        Chord({KEY_R});
        tileMap.camera.x = 64;  // and a scrolled view while saving
    }

    static std::string startupDirectory;
    ScratchDir dir;
};

std::string EditorFilesTest::startupDirectory;

// Answers the selector by adding a file name to the folder it starts in.
int PickFileInStartFolder(const char* title, char* path, const char* extensions, int size)
{
    // With confirmChoice false the fake only records the call and leaves the start folder in path.
    // With true it would overwrite the folder with chosenPath before the name is added.
    FakeFileSelect(title, path, extensions, size);
    // The limit is the room left after the text already there, less one byte for the terminator
    // that strncat adds.
    std::strncat(path, "mine.map", static_cast<std::size_t>(size) - std::strlen(path) - 1);
    return 1;
}

TEST_F(EditorFilesTest, ALevelMadeInTheEditorComesBackIdentical)
{
    MakeLevel();
    const std::vector<std::int32_t> cells = tileMap.layers;
    const std::vector<ActorSnapshot> pools = Pools();
    const float start[4] = {tileMap.startX, tileMap.startY, tileMap.checkpointX, tileMap.checkpointY};
    // Fixed numbers are checked first, since a start and checkpoint left at their defaults could
    // survive the round trip unnoticed.
    ASSERT_EQ(start[0], 32.0f);
    ASSERT_EQ(start[3], 416.0f);

    Chord({KEY_LCONTROL, KEY_S});
    ASSERT_EQ(selectorCalls.size(), 1u);
    EXPECT_EQ(selectorCalls[0].title, "Save Map File");
    EXPECT_EQ(selectorCalls[0].extensions, "MAP;TMX");
    ASSERT_TRUE(std::filesystem::exists(chosenPath));
    EXPECT_TRUE(messages.empty());

    // Replaces the level with a new one, so what matches after the load must have come from the
    // file. The check on the cells below makes sure they really differ in between.
    ASSERT_TRUE(DoEditInit());
    ASSERT_NE(tileMap.layers, cells);
    // The save used the left Control key and the load uses the right one, so both are covered.
    Chord({KEY_RCONTROL, KEY_L});
    ASSERT_EQ(selectorCalls.size(), 2u);
    EXPECT_EQ(selectorCalls[1].title, "Load Map File");
    EXPECT_EQ(selectorCalls[1].extensions, "MAP;TMX");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tileMap.layerCount, 3);
    EXPECT_EQ(tileMap.width, 100);
    EXPECT_EQ(tileMap.height, 100);
    EXPECT_EQ(tileMap.layers, cells);
    EXPECT_TRUE(Pools() == pools) << "the editor fills the lowest slots, so even the slots match";
    EXPECT_EQ(tileMap.startX, start[0]);
    EXPECT_EQ(tileMap.startY, start[1]);
    EXPECT_EQ(tileMap.checkpointX, start[2]);
    EXPECT_EQ(tileMap.checkpointY, start[3]);
}

TEST_F(EditorFilesTest, TheSelectorOpensOverTheCurrentEditorPicture)
{
    // The frame loop last showed another picture; the dialog must sit over the level as it is now.
    clear_to_color(screen, makecol(0, 0, 0));
    // The cell covers screen x 64 to 95 and y 32 to 63, so the probed pixel lies 6 in and 6 down,
    // on the cross's diagonal. No frame is drawn between this change and the key press; only a
    // redraw made for the dialog can show it.
    tileMap.SetType(2, 1, TILE_BOUNCE);  // its yellow cross passes through screen (70, 38)
    confirmChoice = false;
    Chord({KEY_LCONTROL, KEY_S});
    ASSERT_EQ(selectorCalls.size(), 1u);
    const int pixel = selectorCalls[0].screenPixel;
    EXPECT_EQ(getr(pixel), 255);
    EXPECT_EQ(getg(pixel), 255);
    EXPECT_EQ(getb(pixel), 0);
}

TEST_F(EditorFilesTest, TheSelectorStartsAtTheLevelFolderInABufferOfItsRealSize)
{
    confirmChoice = false;
    Chord({KEY_LCONTROL, KEY_S});
    Chord({KEY_LCONTROL, KEY_L});
    ASSERT_EQ(selectorCalls.size(), 2u);
    for (const SelectorCall& call : selectorCalls) {
        EXPECT_EQ(call.size, PATH_BUFFER_SIZE);
        EXPECT_STREQ(call.startBuffer.data(), levelDirectory.c_str());
        // Starts at the terminator itself, directly after the folder's last character.
        for (std::size_t i = levelDirectory.size(); i < call.startBuffer.size(); ++i) {
            ASSERT_EQ(call.startBuffer[i], '\0') << "the rest of the buffer is zero, at " << i;
        }
    }
}

TEST_F(EditorFilesTest, TheSelectorStartsInTheGamesLevelFolderMadeAbsolute)
{
    levelDirectory = startupDirectory;
    confirmChoice = false;  // the stand-in only records; the file name is added below
    editorDialogs.fileSelect = PickFileInStartFolder;
    // The relative path lands in the scratch folder, the working directory of this test. That is
    // why the absolute folder expected below begins with dir.Path().
    std::filesystem::create_directories("data/levels");
    TinyLevelFile level(100, 100);
    // A single marked cell, enough to tell that mine.map was the file loaded.
    level.SetCell(2, 1, 1, 21);
    level.WriteTo("data/levels/mine.map");
    Chord({KEY_LCONTROL, KEY_L});
    ASSERT_EQ(selectorCalls.size(), 1u);
    EXPECT_EQ(std::string(selectorCalls[0].startBuffer.data()), dir.Path() + "/data/levels/");
    EXPECT_EQ(tileMap.GetCode(2, 1, 1), 21);
    EXPECT_TRUE(messages.empty());
}

// A game folder whose path is too long for the selector: nothing is saved or loaded anywhere else.
TEST_F(EditorFilesTest, APathTooLongForTheSelectorIsShownAndNothingIsSavedOrLoaded)
{
    MakeLevel();
    const std::vector<std::int32_t> cells = tileMap.layers;
    const std::vector<ActorSnapshot> pools = Pools();
    const std::string saved = "Path too long for the file selector! The map was not saved.";
    const std::string loaded = "Path too long for the file selector! No map was loaded.";
    const struct {
        const char* what;
        std::string folder;
        std::string chosen;  // what the selector hands back, when it is opened at all
        // How often each of the two commands opens the selector: a folder that is too long is
        // refused before the selector opens, a cut choice only after it returns.
        int selectors;
    } cases[] = {
        {"a folder of a thousand characters", dir.Path() + "/" + std::string(1000, 'd') + "/", "", 0},
        {"a choice cut at the selector's limit", levelDirectory, dir.Path() + "/" + std::string(1100, 'n') + ".MAP",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        levelDirectory = c.folder;
        // The fake cuts the long name at size - 1 characters. The editor must refuse that result,
        // because using it would save or load under a different name from the chosen one.
        chosenPath = c.chosen;
        selectorCalls.clear();
        messages.clear();
        Chord({KEY_LCONTROL, KEY_S});
        Chord({KEY_LCONTROL, KEY_L});
        // One save and one load per case: 2 * 0 = 0 calls for the long folder, 2 * 1 = 2 for the
        // cut choice.
        EXPECT_EQ(selectorCalls.size(), 2u * static_cast<std::size_t>(c.selectors));
        EXPECT_EQ(messages, (std::vector<std::string>{saved, loaded}));
        EXPECT_EQ(tileMap.layers, cells) << "the level being edited stays";
        EXPECT_TRUE(Pools() == pools);
    }
    // Looks through the whole scratch folder for a level written under some other name. Text files
    // are let through because the run log is kept there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        EXPECT_FALSE(entry.is_regular_file() && entry.path().extension() != ".txt") << entry.path();
    }
}

TEST_F(EditorFilesTest, EachPressOfControlSOrLSavesOrLoadsOnce)
{
    key[KEY_LCONTROL] = -1;
    key[KEY_S] = -1;
    for (int i = 0; i < 4; ++i) {
        Tick();
    }
    EXPECT_EQ(selectorCalls.size(), 1u);
    // Control stays down while S gives way to L; the new letter alone makes it a new press.
    key[KEY_S] = 0;
    key[KEY_L] = -1;
    for (int i = 0; i < 4; ++i) {
        Tick();
    }
    EXPECT_EQ(selectorCalls.size(), 2u) << "L still held after the load must not open the selector again";
    // Both keys up together, then down again: a second press.
    key[KEY_LCONTROL] = 0;
    key[KEY_L] = 0;
    Tick();
    Chord({KEY_LCONTROL, KEY_L});
    EXPECT_EQ(selectorCalls.size(), 3u);
    Chord({KEY_S});
    Chord({KEY_L});
    EXPECT_EQ(selectorCalls.size(), 3u) << "without Control the letters do nothing";
}

TEST_F(EditorFilesTest, CancelledSelectorsChangeNothing)
{
    MakeLevel();
    const std::vector<std::int32_t> cells = tileMap.layers;
    const std::vector<ActorSnapshot> pools = Pools();
    confirmChoice = false;
    Chord({KEY_LCONTROL, KEY_S});
    Chord({KEY_LCONTROL, KEY_L});
    EXPECT_EQ(selectorCalls.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(chosenPath));
    EXPECT_EQ(tileMap.layers, cells);
    EXPECT_TRUE(Pools() == pools);
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorFilesTest, TheEscapeThatCancelsTheSelectorNeverLeavesTheEditorHoweverLongItIsHeld)
{
    MakeLevel();
    cancelWithEscape = true;
    // This test goes through GameLogicLoop instead of DoEditLogic, because the change of mode on
    // Esc shows only there.
    ResetModes(MODE_EDIT, MODE_EDIT);
    key[KEY_LCONTROL] = -1;
    key[KEY_S] = -1;
    // This tick opens the selector, and the fake returns from it with Esc held down.
    EXPECT_TRUE(GameLogicLoop());
    key[KEY_LCONTROL] = 0;
    key[KEY_S] = 0;
    // Five seconds of ticks with Esc still down.
    for (int tick = 0; tick < 150; ++tick) {
        ASSERT_TRUE(GameLogicLoop());
        ASSERT_EQ(currentMode, MODE_EDIT) << "left the editor at tick " << tick;
    }
    // Column 0 of row 14 belongs to MakeLevel's floor, so the level outlived the long hold.
    EXPECT_EQ(tileMap.GetType(0, 14), TILE_SOLID);
    // Let go and pressed again, Esc is Esc.
    key[KEY_ESC] = 0;
    // One tick with Esc up lets the release be seen; the press after it counts as new and leads to
    // the menu.
    EXPECT_TRUE(GameLogicLoop());
    EXPECT_EQ(currentMode, MODE_EDIT);
    key[KEY_ESC] = -1;
    EXPECT_TRUE(GameLogicLoop());
    EXPECT_EQ(currentMode, MODE_MENU);
    ClearInput();
}

TEST_F(EditorFilesTest, AFailedSaveIsShownAndKeepsTheMapAndTheOldFile)
{
    MakeLevel();
    const std::vector<std::int32_t> cells = tileMap.layers;
    const std::vector<ActorSnapshot> pools = Pools();
    // The old level, and a file-size limit that fails the save part way, as a full disk would.
    const std::vector<std::uint8_t> oldLevel = TinyLevelFile(20, 15).Bytes();
    // The target already exists, so the test can tell whether a save that breaks off damages the
    // level it was meant to replace.
    WriteFileBytes(chosenPath, oldLevel);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 1000;

    key[KEY_LCONTROL] = -1;
    key[KEY_S] = -1;
    // P is held in the same tick with the mouse at 0,0. If the tick went on after the failed save,
    // the start would move away from 32.
    key[KEY_P] = -1;
    mouse_x = 0;
    mouse_y = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ticked = DoEditLogic();
    // Restored before the first check, since the limit holds for each file the process writes and
    // not just for the level.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(ticked) << "a failed save does not end the program";
    ClearInput();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error saving map file!");
    // Byte for byte the old level: the failed save left nothing of the new one in it.
    EXPECT_EQ(ReadFileBytes(chosenPath), oldLevel);
    EXPECT_EQ(tileMap.layers, cells);
    EXPECT_TRUE(Pools() == pools);
    EXPECT_EQ(tileMap.startX, 32.0f) << "the failed tick ends before the start keys";

    // The editor goes on: the next save to a good place works.
    chosenPath = dir.Path() + "/second.map";
    Chord({KEY_LCONTROL, KEY_S});
    EXPECT_TRUE(std::filesystem::exists(chosenPath));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(EditorFilesTest, AFailedLoadIsShownAndKeepsTheLevelBeingEdited)
{
    MakeLevel();
    const std::vector<std::int32_t> cells = tileMap.layers;
    const std::vector<ActorSnapshot> pools = Pools();
    const std::string brokenLevel = dir.Path() + "/short.map";
    TinyLevelFile(100, 100).WriteTo(brokenLevel, 500);
    // One path has no file at all, the other has a file that the load must reject after opening
    // it.
    for (const std::string& path : {dir.Path() + "/missing.map", brokenLevel}) {
        SCOPED_TRACE(path);
        messages.clear();
        chosenPath = path;
        key[KEY_LCONTROL] = -1;
        key[KEY_L] = -1;
        EXPECT_TRUE(DoEditLogic()) << "a failed load does not end the program";
        key[KEY_LCONTROL] = 0;
        key[KEY_L] = 0;
        // A tick with the keys up, so that Control and L for the next path count as a new press.
        Tick();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Error loading map file!");
        EXPECT_EQ(tileMap.layers, cells);
        EXPECT_TRUE(Pools() == pools);
    }
}

TEST_F(EditorFilesTest, ALoadReplacesEverythingAndCentresOnTheStart)
{
    MakeLevel();
    TinyLevelFile level(100, 100);
    // The half pixel shows what becomes of a fraction when the camera is placed.
    level.startX = 900.5f;
    level.startY = 600.0f;
    level.SetCell(1, 7, 7, 44);
    level.AddEnemy(96.0f, 64.0f, 15, true);
    level.AddItem(128.0f, 64.0f, 0);
    chosenPath = dir.Path() + "/other.map";
    level.WriteTo(chosenPath);
    Chord({KEY_LCONTROL, KEY_L});
    EXPECT_EQ(tileMap.GetCode(1, 7, 7), 44);
    // MakeLevel drew tile 3 in this cell, and the loaded file leaves it empty.
    EXPECT_EQ(tileMap.GetCode(1, 1, 14), 0) << "nothing of the level made before";
    EXPECT_EQ(tileMap.GetType(0, 14), TILE_EMPTY);
    int enemyCount = 0;
    for (const Enemy& enemy : enemies) {
        enemyCount += enemy.active ? 1 : 0;
    }
    int itemCount = 0;
    for (const Item& item : items) {
        itemCount += item.active ? 1 : 0;
    }
    // MakeLevel placed two enemies and two items. One of each means the pools were emptied and not
    // added to, and the loaded enemy sits in slot 0 again.
    EXPECT_EQ(enemyCount, 1);
    EXPECT_EQ(itemCount, 1);
    EXPECT_EQ(enemies[0].kind, 15);
    // 900.5 - 320 is 580.5, kept as 580, which puts the start at half the 640-pixel width. Down
    // the screen it sits 340 pixels from the top: 600 - 340 = 260.
    EXPECT_EQ(tileMap.camera.x, 580);
    EXPECT_EQ(tileMap.camera.y, 260);
    EXPECT_TRUE(tileMap.editorView);
}

TEST_F(EditorFilesTest, TicksSpentInTheSelectorAndTheMessageBoxAreDropped)
{
    int logicCalls = 0;
    // A static pointer can be used inside the lambda without a capture, and it gives access to
    // this run's local counter.
    static int* calls = nullptr;
    calls = &logicCalls;
    const ModeFunctions saved = editMode;
    editMode.logic = [] {
        ++*calls;
        // Asks for the end in the first logic call, so a second call could only come from the
        // ticks that were already due.
        RequestFrameLoopEnd();
        return DoEditLogic();
    };
    editMode.graphics = [](BITMAP*) { return true; };
    ResetModes(MODE_EDIT, MODE_EDIT);
    ticksSpentInDialog = 100;
    chosenPath = dir.Path() + "/no/such/folder/x.map";  // the save fails: selector and message box
    key[KEY_LCONTROL] = -1;
    key[KEY_S] = -1;
    // Three ticks are due when the loop starts, and the selector adds 100 more during the first of
    // them. Only that first one may run.
    tickCount = TicksDone() + 3;
    EXPECT_TRUE(RunFrameLoop());
    // editMode is global, so the real functions go back before the checks.
    editMode = saved;
    EXPECT_EQ(logicCalls, 1) << "the rest of the burst and the selector's 100 ticks are not played back";
    // The loop counts the dropped ticks as done, so none of them is left to be played later.
    EXPECT_EQ(TicksDone(), tickCount.load());
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
