// GameMain: loading, intro, the menu/frame-loop cycle and shutdown; the per-tick mode table.
#include "app/main_loop.h"

#include <allegro.h>

#include <utility>

#include "actors/enemy.h"
#include "actors/item.h"
#include "play/level_play.h"
#include "platform/datafiles.h"
#include "platform/input.h"
#include "app/launch.h"
#include "platform/log.h"
#include "platform/presenter.h"
#include "platform/quit_request.h"
#include "platform/run_service.h"
#include "app/startup.h"
#include "editor/editor.h"
#include "frontend/intro_menu.h"
#include "frontend/menus_data.h"
#include "map/tile_map.h"

std::int32_t currentMode = MODE_GAME;
std::int32_t previousMode = MODE_NONE;
bool leaveFrameLoop = false;
bool showFps = false;
int f1Latch = 0;

ModeFunctions gameMode = {DoGameInit, DoGameLogic, DoGameGraphics, DoGameExit};
ModeFunctions editMode = {DoEditInit, DoEditLogic, DoEditGraphics, DoEditExit};

namespace {

// Logic ticks run since GameMain started; the frame loop catches it up with tickCount.
std::int32_t ticksDone = 0;
bool dropTicksRequested = false;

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

// After a tick (or a blocking screen outside the loop): one more tick done, or, when a blocking
// screen asked for it, every tick that passed meanwhile dropped.
void CountTickDone()
{
    if (dropTicksRequested) {
        dropTicksRequested = false;
        ticksDone = tickCount.load();
    } else {
        ++ticksDone;
    }
}

void ApplyTickDrop()
{
    if (dropTicksRequested) {
        dropTicksRequested = false;
        ticksDone = tickCount.load();
    }
}

// Once per pass of the frame loop: the pad's keys for play, F11, and a quit request. The close
// button in the editor first asks whether unsaved work may go.
void ServiceFrameLoop()
{
    PollGamepad(PadContext::PLAY);
    if (PendingQuitReason() == QuitReason::CLOSE_BUTTON && previousMode == MODE_EDIT && !EditorMayLeave()) {
        ForgetCloseRequest();
    }
    ServiceDisplay();
}

// After a quit request has unwound whatever ran: leave the mode as Esc would, and release what
// the main menu's quit entry releases, so that shutdown goes on as after that entry.
bool LeaveForQuitRequest()
{
    switch (PendingQuitReason()) {
    case QuitReason::SIGNAL:
        WriteLog("\tClose requested by signal %d\n", PendingQuitSignal());
        break;
    case QuitReason::LOST_DISPLAY:
        return false;
    default:
        WriteLog("\tClose requested by the window's close button\n");
        break;
    }
    if (previousMode == MODE_GAME) {
        gameMode.exit();
    } else if (previousMode == MODE_EDIT) {
        editMode.exit();
    }
    previousMode = MODE_NONE;
    currentMode = MODE_MENU;
    leaveFrameLoop = true;
    if (menusData != nullptr) {
        unload_datafile(menusData);
        menusData = nullptr;
    }
    return true;
}

}  // namespace

bool RunFrameLoop()
{
    leaveFrameLoop = false;
    while (true) {
        ServiceFrameLoop();
        if (ticksDone < tickCount.load()) {
            for (std::int32_t burst = 0; ticksDone < tickCount.load(); ++burst) {
                if (burst == MAX_CATCH_UP_TICKS) {
                    ticksDone = tickCount.load();
                    break;
                }
                if (!GameLogicLoop()) {
                    WriteLog("*** ERROR : Error in GameLogicLoop()! Exiting...***\n");
                    return false;
                }
                CountTickDone();
            }
            if (!GameGraphicsLoop()) {
                WriteLog("*** ERROR : Error in GameGraphicsLoop()! Exiting... ***\n");
                return false;
            }
            frameCount.fetch_add(1);
        } else {
            // Nothing is due: give the CPU back instead of spinning until the next tick.
            rest(1);
        }
        if (leaveFrameLoop) {
            return true;
        }
    }
}

std::int32_t TicksDone()
{
    return ticksDone;
}

void DropElapsedTicks()
{
    dropTicksRequested = true;
}

bool InitGame()
{
    for (const DatafileSlot& slot : GAME_DATAFILES) {
        // A damaged or foreign file is refused as if it were missing.
        *slot.handle = LoadCheckedDatafile(*slot.path, *slot.layout);
        if (*slot.handle == nullptr) {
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

bool DoEditExit()
{
    EditorLeft();
    // The library's mouse thread would otherwise go on drawing the editor's pointer into the back
    // buffer during play and the menus.
    show_mouse(nullptr);
    return true;
}

bool GameMain()
{
    ticksDone = 0;
    WriteLog("Entering GameMain()\n");
    if (!InitGame()) {
        WriteLog("*** ERROR : Error in InitGame()! Exiting... ***\n");
        return false;
    }
    WriteLog("\tInitGame() successful\n");
    WriteLog("\tEntering main game loop\n");
    try {
        // --level and --edit go straight to play or the editor; the menu follows when they are left.
        bool launchMode = StartInLaunchMode();
        if (!launchMode) {
            PlayIntro();
        }
        while (std::exchange(launchMode, false) || MainMenu()) {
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
        currentMode = MODE_MENU;
    }
    if (key[KEY_F1]) {
        if (f1Latch == 0) {
            f1Latch = 1;
            showFps = !showFps;
        }
    } else {
        f1Latch = 0;
    }
    if (KeyPressed(KEY_F5)) {
        currentMode = MODE_GAME;
    } else if (KeyPressed(KEY_F6)) {
        currentMode = MODE_EDIT;
    }
    // Leaving the editor with unsaved changes asks first; No keeps editing.
    if (previousMode == MODE_EDIT && currentMode != MODE_EDIT && !EditorMayLeave()) {
        currentMode = MODE_EDIT;
    }

    switch (currentMode) {
    case MODE_GAME:
        if (previousMode == MODE_EDIT) {
            editMode.exit();
        }
        if (previousMode != MODE_GAME && !gameMode.init()) {
            WriteLog("*** ERROR : Error in DoGameInit()!  Exiting... ***\n");
            return false;
        }
        if (!gameMode.logic()) {
            WriteLog("*** ERROR : Error in DoGameLogic()!  Exiting... ***\n");
            return false;
        }
        // Level play may have ended the game by itself and handed over to the menu.
        if (currentMode == MODE_GAME) {
            previousMode = MODE_GAME;
        }
        break;
    case MODE_EDIT:
        if (previousMode == MODE_GAME) {
            gameMode.exit();
        }
        if (previousMode != MODE_EDIT && !editMode.init()) {
            WriteLog("*** ERROR : Error in DoEditInit()!  Exiting... ***\n");
            return false;
        }
        if (!editMode.logic()) {
            WriteLog("*** ERROR : Error in DoEditLogic()!  Exiting... ***\n");
            return false;
        }
        previousMode = MODE_EDIT;
        break;
    case MODE_MENU:
        if (previousMode == MODE_GAME) {
            gameMode.exit();
        } else if (previousMode == MODE_EDIT) {
            editMode.exit();
        }
        previousMode = MODE_NONE;
        leaveFrameLoop = true;
        break;
    default:
        break;
    }
    return true;
}

bool GameGraphicsLoop()
{
    if (currentMode == MODE_GAME) {
        if (!gameMode.graphics(backBuffer)) {
            WriteLog("*** ERROR : Error in DoGameGraphics()!  Exiting... ***\n");
            return false;
        }
    } else if (currentMode == MODE_EDIT) {
        if (!editMode.graphics(backBuffer)) {
            WriteLog("*** ERROR : Error in DoEditGraphics()!  Exiting... ***\n");
            return false;
        }
    } else {
        return true;
    }
    if (showFps) {
        DrawFps(backBuffer);
    }
    blit(backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    PresentScreen();
    clear_bitmap(backBuffer);
    return true;
}
