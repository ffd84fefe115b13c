// The one start of a level: the level read, the figure placed, the clock and the player's progress,
// the tune and the first frame.
#include "play/level_start.h"

#include <allegro.h>

#include <string>

#include "actors/level_actors.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/display/presenter.h"
#include "platform/run/log.h"
#include "platform/run/test_events.h"
#include "play/controls_card.h"
#include "play/game_effects.h"
#include "play/game_resume.h"
#include "play/ghost_run.h"
#include "play/level_frame.h"
#include "play/level_list.h"
#include "play/level_runs.h"
#include "play/level_setup.h"
#include "play/level_state.h"
#include "session/pack_progress.h"
#include "session/progress.h"

static_assert(PROGRESS_LEVELS == LEVEL_COUNT, "progress keeps one record per shipped level");

bool StartLevel(std::int32_t index, const LevelStart& start)
{
    if (start.beginsRun) {
        // The ghost's headless run reads the level and draws on rand: it goes before the seed.
        if (RunsRecorded()) {
            PrepareGhost(index, GameLevelFile(index));
        } else {
            ForgetGhost();
        }
        // Before the level is read: its coins take their frames from rand as they are spawned.
        SeedLevelRun();
    }
    ClearLevel();
    if (start.reloadTiles) {
        tileMap.LoadTiles(TILES_DATA_PATH);
    }
    // Without its level a game would be a figure falling through an empty map.
    if (!LoadGameLevel(index)) {
        return false;
    }
    PlaceForLevelStart(start.atCheckpoint);
    if (start.beginsRun) {
        ConfirmGhostLevel(tileMap.LoadedDigest());
    }
    // A best time is one life's run through the whole level: from the checkpoint it sets none.
    RestartLevelClock(!tileMap.checkpointReached);
    if (PlayingShippedLevels() && RunsRecorded()) {
        ProgressLevelEntered(index);
    } else if (!PlayingPackId().empty() && RunsRecorded()) {
        PackProgressLevelEntered(PlayingPackId(), tileMap.LoadedDigest());
    }
    if (start.beginsRun) {
        BeginLevelRun(index);
    }
    if (start.startMusic) {
        PlayLevelMusic(index);
    }
    if (start.newGame) {
        if (!LoadInterfaceData()) {
            WriteLog("*** ERROR : Couldn't load 'data/interface.dat'! ***\n");
            return false;
        }
        StartControlsCard();
    }
    if (start.fadeInStep > 0) {
        ShowLevelStart(start.fadeInStep);
    }
    return true;
}

bool LoadGameLevel(std::int32_t index)
{
    // A game resumed on an edited level plays it as edited, also after a lost life.
    if (LoadKeptLevel(index)) {
        EmitEvent("level", index + 1);
        return true;
    }
    std::string path = GameLevelFile(index);
    if (LoadLevelFile(path.c_str())) {
        EmitEvent("level", index + 1);
        return true;
    }
    // A damaged copy in the player's own folder must not end every game: the shipped level stands in.
    const std::string shipped = ShippedLevelFile(index);
    if (path != shipped) {
        if (NoteUnreadablePlayerLevel(path)) {
            WriteLog("\tThe player's own %s could not be read; the shipped level is played instead\n", path.c_str());
            // On lines of their own: a long path would push the rest out of the box.
            gameEffects.message(("Your level file\n" + path +
                                 "\ncould not be read. The game's own level is played instead.").c_str());
        }
        path = shipped;
        if (LoadLevelFile(path.c_str())) {
            return true;
        }
    }
    WriteLog("*** ERROR : Couldn't load level %d! ***\n", static_cast<int>(index));
    gameEffects.message(("Couldn't load the level file '" + path + "'!").c_str());
    return false;
}

void PlayLevelMusic(std::int32_t level)
{
    gameEffects.playMusic(level);
}

void ShowLevelStart(int fadeStep)
{
    clear_bitmap(backBuffer);
    DoGameGraphics(backBuffer);
    gameEffects.fadeIn(backBuffer, fadeStep);
}
