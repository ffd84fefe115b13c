// Test play of the edited level: a snapshot of everything, level play's tick on the live level,
// and the snapshot put back whatever ends the test, so the edited level is never changed by it.
#include "editor/play/test_play.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/level_actors.h"
#include "actors/player.h"
#include "editor/model/history.h"
#include "editor/input/held_input.h"
#include "editor/model/state.h"
#include "editor/model/level_snapshot.h"
#include "editor/play/test_play_proof.h"
#include "map/level_checks.h"
#include "map/tile_map.h"
#include "platform/display/display_mode.h"
#include "platform/files/sha256.h"
#include "platform/input/play_input.h"
#include "platform/run/test_events.h"
#include "play/level_play.h"
#include "play/level_setup.h"
#include "play/level_start.h"
#include "play/play_tick.h"
#include "play/run_recording.h"

namespace {

constexpr double TICKS_PER_SECOND = 30.0;
constexpr int FIRST_LEVEL_MUSIC = 0;
constexpr int MARK_TOP = 4;
constexpr int WARNING_TOP = 18;
constexpr int WARNING_TICKS = 60;  // two seconds

bool running = false;
int ticks = 0;
LevelSnapshot before;
std::string warning;

}  // namespace

std::string TestPlayWarning(float startX, float startY)
{
    const bool exit = LevelHasExit(tileMap);
    const bool ground = GroundBelow(tileMap, startX, startY);
    if (!exit && !ground) {
        return "Warning: no exit, and no ground under the start";
    }
    if (!exit) {
        return "Warning: the level has no exit";
    }
    if (!ground) {
        return "Warning: no ground under the start";
    }
    return {};
}

bool StartTestPlay(bool fromPoint, float x, float y)
{
    editHistory.Commit();
    if (!LoadInterfaceData()) {
        ShowEditorMessage("test play needs data/misc/interface.dat");
        return false;
    }
    before = TakeLevelSnapshot();
    // The level is started as a replay of it starts from its saved file, so that a replay of
    // the test comes out the same there: rand seeded first, the pools spawned from the records
    // as a read spawns them, the view placed from a fresh grid's corner and limits.
    std::vector<std::uint8_t> bytes;
    bool asSaved = LevelFileBytes(bytes);
    const std::uint32_t seed = DrawLevelSeed();
    std::srand(seed);
    player.PrepareForGame();
    if (asSaved) {
        ClearLevelForFreshStart();
        asSaved = LoadLevelBytes(bytes);
        if (!asSaved) {
            RestoreLevelSnapshot(before);
        }
    }
    // The start moves only inside the test: the snapshot puts it back.
    if (fromPoint) {
        tileMap.startX = x;
        tileMap.startY = y;
    }
    // Said, not enforced: the test plays all the same.
    warning = TestPlayWarning(tileMap.startX, tileMap.startY);
    PlaceForLevelStart(false);
    // A test from a point of the designer's choosing proves nothing about the level.
    if (asSaved && !fromPoint) {
        BeginTestPlayRecording(Sha256OfBytes(bytes.data(), bytes.size()), seed);
    }
    PlayLevelMusic(FIRST_LEVEL_MUSIC);
    paletteOpen = false;
    helpOpen = false;
    ticks = 0;
    running = true;
    EmitEvent("test_play", "start");
    return true;
}

bool TestPlayRunning()
{
    return running;
}

int TestPlayTicks()
{
    return ticks;
}

void RunTestPlayTick()
{
    // A test play stands still while the window has lost the focus, as play pauses: no tick runs,
    // so none is recorded, and nothing is drawn until the focus comes back.
    if (!running || !WindowFocused()) {
        return;
    }
    ++ticks;
    const PlayInput input = ReadPlayInputWithoutPause();
    RecordTestPlayTick(input);
    const PlayTickResult result = RunPlayTick(input);
    PlayTickSounds(result);
    if (result.exitReached) {
        EndTestPlayRecording(true);
        char text[64];
        std::snprintf(text, sizeof(text), "exit reached in %.1f s", static_cast<double>(ticks) / TICKS_PER_SECOND);
        StopTestPlay(text);
    } else if (result.lifeLost != LifeLost::NONE) {
        StopTestPlay("life lost");
    }
}

void StopTestPlay(const char* outcome)
{
    if (!running) {
        return;
    }
    running = false;
    // Whatever else ended it, the recording is dropped here, before leaving play could hand it
    // to the replays kept of the player's runs.
    EndTestPlayRecording(false);
    RestoreLevelSnapshot(before);
    before = LevelSnapshot();
    levelExitReached = false;
    // Releases the interface pictures and stops the music, as leaving a game does.
    DoGameExit();
    // Keys and buttons still held from playing must not act in the editor.
    SwallowHeldInput();
    ShowEditorMessage(outcome);
    EmitEvent("test_play", "stop");
}

void DrawTestPlay(BITMAP* bitmap)
{
    DoGameGraphics(bitmap);
    const char* mark = "TEST";
    const int width = text_length(font, mark);
    const int left = (SCREEN_W - width) / 2;
    rectfill(bitmap, left - 3, MARK_TOP - 2, left + width + 2, MARK_TOP + text_height(font) + 1, makecol(0, 0, 0));
    textout_ex(bitmap, font, mark, left, MARK_TOP, makecol(255, 255, 0), -1);
    if (!warning.empty() && ticks < WARNING_TICKS) {
        const int warningWidth = text_length(font, warning.c_str());
        const int warningLeft = (SCREEN_W - warningWidth) / 2;
        rectfill(bitmap, warningLeft - 3, WARNING_TOP - 2, warningLeft + warningWidth + 2,
                 WARNING_TOP + text_height(font) + 1, makecol(0, 0, 0));
        textout_ex(bitmap, font, warning.c_str(), warningLeft, WARNING_TOP, makecol(255, 128, 0), -1);
    }
}
