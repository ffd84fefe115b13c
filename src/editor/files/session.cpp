// The edited level as a file: saving, loading, the unsaved-changes question, the recovered level
// and the level a new entry opens.
#include "editor/files/session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/run/log.h"
#include "editor/editor.h"
#include "editor/model/history.h"
#include "editor/input/held_input.h"
#include "editor/input/pick_up.h"
#include "editor/view/view_pictures.h"
#include "editor/view/overview.h"
#include "editor/files/recovery.h"
#include "editor/input/region_input.h"
#include "editor/model/state.h"
#include "editor/play/test_play.h"
#include "editor/view/title.h"
#include "editor/model/level_snapshot.h"
#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/play/back_to_game.h"
#include "map/tile_map.h"
#include "platform/run/test_events.h"

namespace {

// A longer name is cut in the question, which then still fits its box in two lines.
constexpr std::size_t QUESTION_NAME_LIMIT = 40;

// What the next entry opens: set from outside (Shift+F6 in play), taken by DoEditInit.
struct EntryRequest {
    bool pending = false;
    std::string path;
    std::int32_t cameraX = 0;
    std::int32_t cameraY = 0;
    PlayedGame game;
};
EntryRequest entryRequest;

}  // namespace

FileOutcome SaveLevel(bool saveAs)
{
    editHistory.Commit();
    std::string path;
    const FileOutcome outcome = SaveMapThroughSelector(&path, saveAs);
    if (outcome == FILE_DONE) {
        editHistory.MarkSaved();
        SetEditedFile(path);
        RemoveRecoveryFile();
        ShowEditorMessage("Saved " + editedFileName);
    }
    return outcome;
}

// Unsaved work is saved, discarded or kept as the user answers; true when it may go.
bool SettleUnsavedWork()
{
    editHistory.Commit();
    if (!editHistory.IsDirty()) {
        return true;
    }
    switch (AskAboutUnsavedChanges()) {
    case UNSAVED_SAVE:
        return SaveLevel() == FILE_DONE;
    case UNSAVED_DISCARD:
        RemoveRecoveryFile();
        return true;
    case UNSAVED_CANCEL:
        break;
    }
    TakeEscape();
    return false;
}

// Unsaved work is asked about first; a load is one step that undo takes back.
FileOutcome OpenLevelFromSelector()
{
    if (!SettleUnsavedWork()) {
        return FILE_CANCELLED;
    }
    LevelSnapshot before = TakeLevelSnapshot();
    std::string path;
    const FileOutcome outcome = LoadMapThroughSelector(&path);
    if (outcome == FILE_DONE) {
        editHistory.RecordLevel(std::move(before), TakeLevelSnapshot());
        editHistory.MarkSaved();
        SetEditedFile(path);
        RemoveRecoveryFile();
        DropRegionState();
        // The game left for the editor was on the level this one replaces.
        ForgetGameToReturnTo();
    }
    return outcome;
}

void StartNewLevel()
{
    if (!SettleUnsavedWork()) {
        return;
    }
    MapSizeRequest request;
    request.width = EDIT_MAP_SIZE;
    request.height = EDIT_MAP_SIZE;
    if (!AskMapSize(request)) {
        return;
    }
    LevelSnapshot before = TakeLevelSnapshot();
    if (!tileMap.AllocateLayers(EDIT_LAYER_COUNT, request.width, request.height)) {
        RestoreLevelSnapshot(before);
        return;
    }
    tileMap.Fill(TILE_EMPTY);
    tileMap.startX = 0.0f;
    tileMap.startY = 0.0f;
    tileMap.checkpointX = 0.0f;
    tileMap.checkpointY = 0.0f;
    tileMap.camera.x = 0;
    tileMap.camera.y = 0;
    ResetEnemyPool();
    ResetItemPool();
    editHistory.RecordLevel(std::move(before), TakeLevelSnapshot());
    editHistory.MarkSaved();
    editedFileName.clear();
    editedFilePath.clear();
    RemoveRecoveryFile();
    DropRegionState();
    ForgetGameToReturnTo();
    EmitEvent("edit", "new");
}

namespace {

// "Open the recovered level mine.map, changed at 14:02?"; the day too when it was not today.
std::string RecoveryQuestion(const std::string& levelPath, std::time_t changed)
{
    std::string name = std::filesystem::path(levelPath).filename().string();
    if (name.size() > QUESTION_NAME_LIMIT) {
        name = name.substr(0, QUESTION_NAME_LIMIT - 3) + "...";
    }
    std::tm when{};
    localtime_r(&changed, &when);
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    char moment[48];
    if (when.tm_year == today.tm_year && when.tm_yday == today.tm_yday) {
        std::strftime(moment, sizeof(moment), "changed at %H:%M", &when);
    } else {
        std::snprintf(moment, sizeof(moment), "changed on %d ", when.tm_mday);
        std::strftime(moment + std::strlen(moment), sizeof(moment) - std::strlen(moment), "%B at %H:%M", &when);
    }
    return "Open the recovered level" + (name.empty() ? std::string() : " " + name) + ", " + moment + "?";
}

}  // namespace

// Asked once per entry for each level left by an editor that crashed or was closed by a signal,
// newest first, until one is opened: it comes back unsaved under its own name, with the view on
// its start; No throws it away. A close or a signal while it is asked is no answer: the file stays.
void OfferRecoveredLevel()
{
    std::string offered;
    LeftRecovery left;
    while (TakeLeftRecovery(left, offered)) {
        offered += left.path + "\n";
        const YesNoAnswer answer = AskYesNoAnswer(RecoveryQuestion(left.levelPath, left.changed));
        if (answer == ANSWER_NONE) {
            ReleaseLeftRecovery(left);
            return;
        }
        if (answer == ANSWER_NO) {
            DiscardLeftRecovery(left);
            continue;
        }
        LevelSnapshot before = TakeLevelSnapshot();
        if (!LoadMapFile(left.path.c_str())) {
            ReleaseLeftRecovery(left);
            ShowEditorMessage("The recovered level could not be read");
            return;
        }
        editHistory.RecordLevel(std::move(before), TakeLevelSnapshot());
        if (left.levelPath.empty()) {
            editedFileName.clear();
            editedFilePath.clear();
        } else {
            SetEditedFile(left.levelPath);
        }
        DropRegionState();
        // Kept, now as this editor's own, until the level is saved or thrown away.
        AdoptLeftRecovery(left);
        ShowEditorTitle();
        return;
    }
}

void OpenRequestedLevel()
{
    if (!std::exchange(entryRequest.pending, false)) {
        return;
    }
    if (!EditorOpenLevel(entryRequest.path.c_str())) {
        ShowEditorMessage("Could not open " + std::filesystem::path(entryRequest.path).filename().string());
        return;
    }
    KeepGameToReturnTo(entryRequest.game);
    // The view stays where play's camera was, as far as the map allows.
    if (!tileMap.camera.SetPosition(entryRequest.cameraX, entryRequest.cameraY)) {
        tileMap.camera.SetPosition(std::min(entryRequest.cameraX, tileMap.camera.maxX - 1),
                                   std::min(entryRequest.cameraY, tileMap.camera.maxY - 1));
    }
}

void EditorOpenOnEntry(const std::string& path, std::int32_t cameraX, std::int32_t cameraY)
{
    std::error_code ignored;
    entryRequest.path = std::filesystem::absolute(path, ignored).lexically_normal().string();
    entryRequest.cameraX = cameraX;
    entryRequest.cameraY = cameraY;
    entryRequest.game = GameBeingPlayed();
    entryRequest.pending = true;
}

void EditorKeepUnsavedWork()
{
    StopTestPlay("test ended");
    editHistory.Commit();
    if (!editHistory.IsDirty()) {
        return;
    }
    std::string why;
    if (WriteRecoveryFile(&why)) {
        WriteLog("\tUnsaved level written to '%s'\n", RecoveryFilePath().c_str());
        return;
    }
    // The run is ending and no one may be looking at the screen: the log and stderr say it.
    const std::string text = "The unsaved level could not be written to '" + RecoveryFilePath() + "': " + why;
    WriteLog("*** ERROR : %s ***\n", text.c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    NoteRunError();
}

bool EditorOpenLevel(const char* path)
{
    if (path == nullptr || !LoadMapFile(path)) {
        return false;
    }
    editHistory.Reset();
    SetEditedFile(path);
    RemoveRecoveryFile();
    DropRegionState();
    ShowEditorTitle();
    return true;
}

bool EditorMayLeave()
{
    // What is left is the edited level, not the test's changes to it.
    StopTestPlay("test ended");
    PutBackHeld();
    if (!SettleUnsavedWork()) {
        CancelReturnToGame();
        return false;
    }
    return true;
}

void EditorLeft()
{
    StopTestPlay("test ended");
    PutBackHeld();
    // Shift+F5: play takes up the game on the level as it stands now.
    HandGameBackOnLeaving();
    editHistory.Reset();
    paletteOpen = false;
    helpOpen = false;
    overviewOpen = false;
    DropRegionState();
    ForgetViewPictures();
    RestoreGameTitle();
}

