// GameMain: loading, intro, the menu/frame-loop cycle and shutdown; the per-tick mode table.
#include "app/main_loop.h"

#include <allegro.h>

#include <cstdio>
#include <string>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/editor.h"
#include "frontend/intro_menu.h"
#include "frontend/menus_data.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/run/frame_clock.h"
#include "platform/input/input.h"
#include "platform/run/log.h"
#include "platform/display/message_box.h"
#include "platform/display/notice.h"
#include "platform/display/presenter.h"
#include "platform/run/quit_request.h"
#include "platform/service/run_service.h"
#include "play/level_list.h"
#include "play/level_pause.h"
#include "platform/run/test_events.h"
#include "platform/run/wake.h"
#include "play/level_play.h"
#include "play/level_state.h"

namespace {

std::int32_t lastModeRun = MODE_NONE;

}  // namespace

const std::int32_t& previousMode = lastModeRun;
bool showFps = false;
int f1Latch = 0;

ModeFunctions gameMode = {DoGameInit, DoGameLogic, DoGameGraphics, DoGameExit, GamePictureMoving};
ModeFunctions editMode = {DoEditInit, DoEditLogic, DoEditGraphics, DoEditExit, EditorPictureMoving};
void (*frameLoopPassHook)() = nullptr;

namespace {

// A stall (a suspended machine, a stopped process) is not played back unseen: one burst catches up
// at most this many ticks, about a sixth of a second, and the rest are dropped.
constexpr std::int32_t MAX_CATCH_UP_TICKS = 5;

struct DatafileSlot {
    DATAFILE** handle;
    const char* const* path;
    const DatafileLayout* layout;
    const char* errorLine;
};

const DatafileSlot GAME_DATAFILES[] = {
    {&playerData, &PLAYER_DATA_PATH, &PLAYER_DATA_LAYOUT, "*** ERROR : Couldn't open file 'data//player//dude.dat'! ***\n"},
    {&redEnemyData, &RED_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT, "*** ERROR : Couldn't open file 'data//enemys//reddude.dat'! ***\n"},
    {&greenEnemyData, &GREEN_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT,
     "*** ERROR : Couldn't open file 'data//enemys//greendude.dat'! ***\n"},
    {&yellowEnemyData, &YELLOW_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT,
     "*** ERROR : Couldn't open file 'data//enemys//Yellowdude.dat'! ***\n"},
    {&greyEnemyData, &GREY_ENEMY_DATA_PATH, &ENEMY_DATA_LAYOUT, "*** ERROR : Couldn't open file 'data//enemys//greydude.dat'! ***\n"},
    {&itemData, &ITEM_DATA_PATH, &ITEM_DATA_LAYOUT, "*** ERROR : Couldn't open file 'data//items//items.dat'! ***\n"},
    {&musicData, &MUSIC_DATA_PATH, &MUSIC_DATA_LAYOUT, "*** ERROR : Couldn't open file 'data//sfx//music.dat'! ***\n"},
};

// The modes that run inside the frame loop, indexed by GameMode: their functions, the name the
// test events give them, and the log lines of their failures.
struct FrameMode {
    ModeFunctions* functions;
    const char* eventName;
    const char* initFailed;
    const char* logicFailed;
    const char* graphicsFailed;
};

const FrameMode FRAME_MODES[] = {
    {&gameMode, "game", "*** ERROR : Error in DoGameInit()!  Exiting... ***\n",
     "*** ERROR : Error in DoGameLogic()!  Exiting... ***\n", "*** ERROR : Error in DoGameGraphics()!  Exiting... ***\n"},
    {&editMode, "edit", "*** ERROR : Error in DoEditInit()!  Exiting... ***\n",
     "*** ERROR : Error in DoEditLogic()!  Exiting... ***\n", "*** ERROR : Error in DoEditGraphics()!  Exiting... ***\n"},
};
static_assert(MODE_GAME == 0 && MODE_EDIT == 1, "FRAME_MODES is indexed by mode");

// The row of a mode that runs in the loop; null for the menu and for none.
const FrameMode* FrameModeOf(std::int32_t mode)
{
    return mode == MODE_GAME || mode == MODE_EDIT ? &FRAME_MODES[mode] : nullptr;
}

// The MODE_MENU rows of the mode table: the mode that ran is left and the loop ends.
void LeaveForMenu()
{
    if (const FrameMode* left = FrameModeOf(lastModeRun)) {
        left->functions->exit();
    }
    lastModeRun = MODE_NONE;
    RequestFrameLoopEnd();
}

// One tick of a mode: the exit of the one that ran before and its own init when it is entered, then
// its logic. False after a failed step's log line, the mode that ran last unchanged.
bool RunModeTick(GameMode mode)
{
    const FrameMode& entered = FRAME_MODES[mode];
    // Only play's own ticks run at the game speed; play sets it tick by tick.
    if (mode != MODE_GAME) {
        UseFullTickRate();
    }
    if (lastModeRun != mode) {
        if (const FrameMode* left = FrameModeOf(lastModeRun)) {
            left->functions->exit();
        }
        if (!entered.functions->init()) {
            WriteLog("%s", entered.initFailed);
            return false;
        }
    }
    if (!entered.functions->logic()) {
        WriteLog("%s", entered.logicFailed);
        return false;
    }
    lastModeRun = mode;
    // A mode may have ended the game by itself and asked for the menu (level play does): it is left
    // at once, as Esc would leave it.
    if (RequestedMode() == MODE_MENU) {
        LeaveForMenu();
    }
    return true;
}

// --level and --edit go straight to play or the editor; the editor is entered before the first
// tick when a file is to be opened in it, so that the file lands there. False when it cannot start.
bool EnterFirstMode(const LaunchOptions& options)
{
    if (!options.levelFile.empty() || !options.replayFile.empty()) {
        ResetFrameLoopModes(MODE_GAME, MODE_NONE);
        return true;
    }
    ResetFrameLoopModes(MODE_EDIT, MODE_NONE);
    if (options.editFile.empty()) {
        return true;
    }
    const FrameMode& editor = FRAME_MODES[MODE_EDIT];
    if (!editor.functions->init()) {
        WriteLog("%s", editor.initFailed);
        return false;
    }
    lastModeRun = MODE_EDIT;
    if (!EditorOpenLevel(options.editFile.c_str())) {
        WriteLog("*** ERROR : Couldn't load level file '%s'! ***\n", options.editFile.c_str());
        ShowMessageBox("Error loading map file!");
    }
    return true;
}

// Whether the requested mode's picture may change by itself now.
bool ModePictureMoving()
{
    const FrameMode* mode = FrameModeOf(RequestedMode());
    return mode != nullptr && (mode->functions->moving == nullptr || mode->functions->moving());
}

// Once per pass of the frame loop: the pad's keys for play, F11, and a quit request. The close
// button in the editor first asks whether unsaved work may go.
void ServiceFrameLoop()
{
    ForgetKeyTaps();
    PollGamepad(PadContext::PLAY);
    if (PendingQuitReason() == QuitReason::CLOSE_BUTTON && lastModeRun == MODE_EDIT && !EditorMayLeave()) {
        ForgetCloseRequest();
    }
    ServiceDisplay();
}

// After a quit request has unwound whatever ran: leave the mode as Esc would, and release what
// the main menu's quit entry releases, so that shutdown goes on as after that entry.
bool LeaveForQuitRequest()
{
    NoteQuitHandled();
    switch (PendingQuitReason()) {
    case QuitReason::SIGNAL:
        WriteLog("\tClose requested by signal %d\n", PendingQuitSignal());
        // Nobody is there to answer a question: unsaved work goes to the recovery file.
        if (lastModeRun == MODE_EDIT) {
            EditorKeepUnsavedWork();
        }
        break;
    case QuitReason::LOST_DISPLAY:
        return false;
    default:
        WriteLog("\tClose requested by the window's close button\n");
        break;
    }
    RequestMode(MODE_MENU);
    LeaveForMenu();
    if (menusData != nullptr) {
        unload_datafile(menusData);
        menusData = nullptr;
    }
    return true;
}

}  // namespace

bool RunFrameLoop()
{
    ResumeFrameLoop();
    // The loop's first frame replaces whatever the menu or a screen left on the display.
    bool pictureChanged = true;
    std::int32_t modeShown = MODE_NONE;
    unsigned noticesShown = NoticeStamp();
    ForgetHeldReport();
    while (true) {
        if (frameLoopPassHook != nullptr) {
            frameLoopPassHook();
        }
        ServiceFrameLoop();
        if (TickDue()) {
            for (std::int32_t burst = 0; TickDue(); ++burst) {
                if (burst == MAX_CATCH_UP_TICKS) {
                    SkipElapsedTicks();
                    break;
                }
                pictureChanged = ModePictureMoving() || pictureChanged;
                ReportHeldInput();
                if (!GameLogicLoop()) {
                    WriteLog("*** ERROR : Error in GameLogicLoop()! Exiting...***\n");
                    return false;
                }
                CountTickDone();
                // Test-only: the heartbeat, also while no frame is drawn.
                EmitEvent("tick", TicksDone());
                pictureChanged = InputChangedSinceLastLook() || ModePictureMoving() || pictureChanged;
            }
            // A still picture is not drawn again: nothing moved, no input came, nothing else
            // drew over it, no notice came or went. The frame rate's figure, when shown, changes
            // by itself.
            pictureChanged = TakePictureStale() || pictureChanged || showFps || RequestedMode() != modeShown ||
                             NoticeStamp() != noticesShown;
            if (pictureChanged) {
                if (!GameGraphicsLoop()) {
                    WriteLog("*** ERROR : Error in GameGraphicsLoop()! Exiting... ***\n");
                    return false;
                }
                frameCount.fetch_add(1);
                pictureChanged = false;
                modeShown = RequestedMode();
                noticesShown = NoticeStamp();
            }
        } else {
            // Nothing is due: rest until the next tick, or until input comes before it.
            WaitForWake(TICK_MILLISECONDS);
        }
        if (leaveFrameLoop) {
            return true;
        }
    }
}

void ResetFrameLoopModes(GameMode current, GameMode previous)
{
    RequestMode(current);
    lastModeRun = previous;
    ResumeFrameLoop();
}

bool InitGame()
{
    for (const DatafileSlot& slot : GAME_DATAFILES) {
        // A damaged or foreign file is refused as if it were missing.
        *slot.handle = LoadCheckedDatafile(*slot.path, *slot.layout);
        if (*slot.handle == nullptr) {
            // The datafile itself may be whole: say so when it is the list of sums that failed.
            std::string problem;
            if (DatafileManifestProblem(*slot.path, problem)) {
                WriteLog("*** ERROR : %s ***\n", problem.c_str());
                std::fprintf(stderr, "%s\n", problem.c_str());
                ShowMessageBox(problem.c_str());
            }
            WriteLog("%s", slot.errorLine);
            return false;
        }
    }
    for (Enemy& enemy : enemies) {
        enemy.active = false;
    }
    for (Item& item : items) {
        item.active = false;
    }
    return true;
}

bool ShutdownGame()
{
    // Quitting before any game or editor ran leaves no map to release; that is no failure.
    tileMap.UnloadTiles();
    tileMap.FreeLayers();
    for (const DatafileSlot& slot : GAME_DATAFILES) {
        if (*slot.handle != nullptr) {
            unload_datafile(*slot.handle);
            *slot.handle = nullptr;
        }
    }
    return true;
}

bool GameMain(const LaunchOptions& options)
{
    ResetTicksDone();
    WriteLog("Entering GameMain()\n");
    if (!InitGame()) {
        WriteLog("*** ERROR : Error in InitGame()! Exiting... ***\n");
        return false;
    }
    WriteLog("\tInitGame() successful\n");
    WriteLog("\tEntering main game loop\n");
    try {
        // --level, --replay and --edit go straight to play or the editor; the menu follows when
        // they are left (not after a watched replay).
        bool launchMode = !options.levelFile.empty() || !options.replayFile.empty() || options.edit;
        if (launchMode && !EnterFirstMode(options)) {
            return false;
        }
        if (!launchMode) {
            PlayIntro();
        }
        // A watched --replay ends the run when it ends.
        const bool menuAfter = options.replayFile.empty();
        while (launchMode || (menuAfter && MainMenu())) {
            launchMode = false;
            // Loading, the intro and the menu are not played back as ticks.
            DropElapsedTicks();
            ApplyTickDrop();
            if (!RunFrameLoop()) {
                return false;
            }
        }
    } catch (const QuitUnwind&) {
        if (!LeaveForQuitRequest()) {
            return false;
        }
    }
    WriteLog("\tLeaving main game loop\n");
    if (!ShutdownGame()) {
        WriteLog("*** ERROR : Error in ShutdownGame()! Exiting... ***\n");
        return false;
    }
    WriteLog("\tShutdownGame() successful\n");
    WriteLog("Leaving GameMain()\n\n");
    return true;
}

bool GameLogicLoop()
{
    // The editor keeps an Esc that ends its test play or answered its question (asked every
    // tick, so that it sees the key's release); nor does the Esc that closed a dialog count,
    // however long it is held.
    const bool escapeKeptByEditor = EditorHoldsEscape();
    const bool escapeHeld = KeyHeld(KEY_ESC);
    if (escapeHeld && !escapeKeptByEditor) {
        RequestMode(MODE_MENU);
    }
    if (key[KEY_F1]) {
        if (f1Latch == 0) {
            f1Latch = 1;
            showFps = !showFps;
        }
    } else {
        f1Latch = 0;
    }
    const bool shiftHeld = key[KEY_LSHIFT] || key[KEY_RSHIFT];
    if (KeyPressed(KEY_F5)) {
        // Shift+F5 in the editor goes back to the game Shift+F6 left (or plays a test).
        if (lastModeRun == MODE_EDIT && RequestedMode() == MODE_EDIT && shiftHeld) {
            EditorBackToGame();
        } else {
            RequestMode(MODE_GAME);
        }
    } else if (KeyPressed(KEY_F6)) {
        // Shift+F6 in play edits the level being played; F6 alone opens the empty map.
        if (lastModeRun == MODE_GAME && RequestedMode() == MODE_GAME && shiftHeld) {
            EditorOpenOnEntry(GameLevelFile(levelIndex), tileMap.camera.x, tileMap.camera.y);
        }
        RequestMode(MODE_EDIT);
    }
    // Leaving the editor with unsaved changes asks first; No keeps editing.
    if (lastModeRun == MODE_EDIT && RequestedMode() != MODE_EDIT && !EditorMayLeave()) {
        RequestMode(MODE_EDIT);
    }

    const GameMode wanted = RequestedMode();
    if (wanted == MODE_MENU) {
        LeaveForMenu();
    } else if (FrameModeOf(wanted) != nullptr && !RunModeTick(wanted)) {
        return false;
    }
    // Test-only: the mode this tick ended in, once per change.
    const FrameMode* ended = FrameModeOf(RequestedMode());
    EmitModeEntered(ended != nullptr ? ended->eventName : "menu");
    return true;
}

bool GameGraphicsLoop()
{
    // The menu draws nothing here: the screen keeps its last picture.
    const FrameMode* shown = FrameModeOf(RequestedMode());
    if (shown == nullptr) {
        return true;
    }
    if (!shown->functions->graphics(backBuffer)) {
        WriteLog("%s", shown->graphicsFailed);
        return false;
    }
    if (showFps) {
        DrawFps(backBuffer);
    }
    PresentFrame(backBuffer);
    clear_bitmap(backBuffer);
    return true;
}
