// Start-up and shutdown of the library, the display, the back buffer and the two timers.
#include "app/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "app/file_places.h"
#include "app/run_keeping.h"
#include "play/level_runs.h"
#include "app/main_loop.h"
#include "frontend/between_screens.h"
#include "frontend/high_score_screen.h"
#include "play/level_list.h"
#include "play/level_play.h"
#include "platform/run/crash_signals.h"
#include "platform/display/display_loss.h"
#include "platform/display/display_mode.h"
#include "platform/run/frame_clock.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/run/log.h"
#include "platform/display/message_box.h"
#include "session/player_settings.h"
#include "platform/display/presenter.h"
#include "platform/run/quit_request.h"
#include "session/pack_progress.h"
#include "session/packs/pack_places.h"

namespace {

constexpr int COLOR_DEPTH = 32;

// What a failed run leaves at the log's end, for a run that cannot go through its shutdown.
void WriteFailedRunClosingLines()
{
    WriteLog("*** ERROR : Error in GameMain() ***\n");
    WriteLog("Entering ShutdownAllegro()\n");
    WriteLog("\tBackbuffer destroyed\n");
    WriteLog("\tAllegro library closed\n");
    WriteLog("Leaving ShutdownAllegro()\n\n");
}

// Archives the player dropped into the packs folder; one already installed says nothing.
void InstallDroppedPacksAtStart()
{
    for (const PackInstallResult& result : InstallDroppedPacks()) {
        if (result.outcome == PackInstallOutcome::INSTALLED || result.outcome == PackInstallOutcome::UPDATED) {
            WriteLog("\tPack %s\n", result.message.c_str());
        } else if (result.outcome == PackInstallOutcome::REFUSED) {
            WriteLog("*** ERROR : Pack %s not installed: %s ***\n", result.archive.c_str(), result.message.c_str());
        }
    }
}

}  // namespace

bool InitAllegro()
{
    // Without a display the library cannot start its system driver, and the input and timer
    // installers would crash on the missing driver; start the driverless system instead, skip
    // them, and let the display mode fail in the ordinary way below.
    bool systemUp = allegro_init() == 0;
    if (!systemUp) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
    } else {
        // At once: the library's own signal handlers, which these replace, can hang the process.
        InstallQuitHandlers();
        InstallCrashHandlers();
        InstallDisplayLossHandler(WriteFailedRunClosingLines);
    }
    OpenLog(ShowMessageBox);
    WriteLog("Entering InitAllegro()\n");
    WriteLog("\tAllegro library opened\n");
    if (systemUp) {
        install_keyboard();
    }
    WriteLog("\tKeyboard handler installed\n");
    if (systemUp) {
        install_timer();
    }
    WriteLog("\tTimer handler installed\n");
    if (systemUp) {
        install_mouse();
        WakeOnMouseEvents();
    }
    WriteLog("\tMouse handler installed\n");
    if (systemUp) {
        install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    }
    WriteLog("\tSound handler installed\n");
    // The player's keys, volumes and display, before the display is opened.
    LoadSettings();
    ChooseDisplay(PlayerSettings().display, PlayerSettings().scale);
    InstallGamepad(systemUp);
    // All text is drawn without a background; the drawing code passes -1 to the *_ex calls as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    text_mode(-1);
#pragma GCC diagnostic pop
    set_color_depth(COLOR_DEPTH);
    if (!OpenDisplay()) {
        return false;
    }
    LogDisplayMode();
    InstallDialogHooks();
    if (!CreateBackBuffer(SCREEN_W, SCREEN_H)) {
        WriteLog("*** ERROR : Couldn't create main backbuffer!  Exiting... ***\n");
        return false;
    }
    WriteLog("\tBackbuffer created at %dx%dx%d\n", SCREEN_W, SCREEN_H, COLOR_DEPTH);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    InstallFrameTimers();
    WriteLog("\tTimer installed\n");
    set_trans_blender(0, 0, 0, 128);
    WriteLog("\tTransparency Enabled\n");
    set_window_title(WINDOW_TITLE);
    WriteLog("Leaving InitAllegro()\n\n");
    return true;
}

bool ShutdownAllegro()
{
    WriteLog("Entering ShutdownAllegro()\n");
    if (backBuffer != nullptr) {
        // The editor leaves the pointer shown on the back buffer; the library's mouse thread would
        // go on drawing into it, and its exit handler restore the pixels under it, after the free.
        show_mouse(nullptr);
        DestroyBackBuffer();
    }
    // The library's exit handler shuts down its own screen, not the game's picture.
    CloseDisplay();
    WriteLog("\tBackbuffer destroyed\n");
    // The library's own exit handler closes the timers, the display and the library.
    WriteLog("\tAllegro library closed\n");
    WriteLog("Leaving ShutdownAllegro()\n\n");
    return true;
}

namespace {

// A pack's game enters its own table; every other game the shipped one.
bool GameHighScores(std::int32_t score, std::int32_t level)
{
    const std::string& pack = PlayingPackId();
    if (pack.empty()) {
        return HighScoreScreen(score, level);
    }
    // Without a player folder a pack's score has no table; it never goes into the shipped one.
    const std::string table = PackHighScorePath(pack);
    return !table.empty() && PackHighScoreScreen(table, score, level);
}

}  // namespace

int RunProgram(const LaunchOptions& options)
{
    UseGameScreens({LevelCompleteScreen, ContinuePrompt, EndingSequence, GameHighScores, AssistedScoresScreen});
    replayKeeper = KeepFinishedRun;
    SetDisplayPreference(options.scale, options.display);
    if (!InitAllegro()) {
        WriteLog("*** ERROR : Error in InitAllegro() ***\n");
        ShutdownAllegro();
        return 1;
    }
    // Per-user folders that could not be used: named now that a box can be shown.
    for (const std::string& problem : folderProblems) {
        WriteLog("*** ERROR : %s ***\n", problem.c_str());
        ShowMessageBox(problem.c_str());
    }
    InstallDroppedPacksAtStart();
    if (!GameMain(options)) {
        WriteLog("*** ERROR : Error in GameMain() ***\n");
        ShutdownAllegro();
        return 1;
    }
    ShutdownAllegro();
    // A save that failed is no reason to end the run, but the log's end does not hide it.
    const int errors = RunErrorCount();
    if (errors == 0) {
        WriteLog("No errors in game detected by log.\n");
    } else {
        WriteLog("%d error%s in game detected by log.\n", errors, errors == 1 ? "" : "s");
    }
    std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    WriteLogTime("Log ended at", local, "\n\n");
    return 0;
}
