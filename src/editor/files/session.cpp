// The edited level as a file: saving, loading, the unsaved-changes question, the recovered level
// and the level a new entry opens.
#include "editor/files/session.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/run/log.h"
#include "editor/editor.h"
#include "editor/model/history.h"
#include "editor/input/held_input.h"
#include "editor/view/overview.h"
#include "editor/files/recovery.h"
#include "editor/input/region_input.h"
#include "editor/model/state.h"
#include "editor/play/test_play.h"
#include "editor/view/title.h"
#include "editor/model/level_snapshot.h"
#include "map/tile_map.h"

namespace {

const char* const RECOVERY_QUESTION = "Open the recovered level?";

// What the next entry opens: set from outside (Shift+F6 in play), taken by DoEditInit.
struct EntryRequest {
    bool pending = false;
    std::string path;
    std::int32_t cameraX = 0;
    std::int32_t cameraY = 0;
};
EntryRequest entryRequest;

}  // namespace

void ShowEditorMessage(const std::string& text)
{
    editorMessage = text;
    editorMessageTicks = EDITOR_MESSAGE_TICKS;
}

FileOutcome SaveLevel()
{
    editHistory.Commit();
    std::string path;
    const FileOutcome outcome = SaveMapThroughSelector(&path);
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
FileOutcome LoadLevel()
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
    }
    return outcome;
}

// Asked once per entry: a level left by a crash or a close by signal comes back unsaved and
// untitled; No throws it away.
void OfferRecoveredLevel()
{
    if (!RecoveryFileExists()) {
        return;
    }
    if (!AskYesNo(RECOVERY_QUESTION)) {
        RemoveRecoveryFile();
        return;
    }
    LevelSnapshot before = TakeLevelSnapshot();
    if (!LoadMapFile(RecoveryFilePath().c_str())) {
        ShowEditorMessage("The recovered level could not be read");
        return;
    }
    editHistory.RecordLevel(std::move(before), TakeLevelSnapshot());
    editedFileName.clear();
    editedFilePath.clear();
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
    entryRequest.pending = true;
}

void EditorKeepUnsavedWork()
{
    StopTestPlay("test ended");
    editHistory.Commit();
    if (editHistory.IsDirty() && WriteRecoveryFile()) {
        WriteLog("\tUnsaved level written to '%s'\n", RecoveryFilePath().c_str());
    }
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
    return SettleUnsavedWork();
}

void EditorLeft()
{
    StopTestPlay("test ended");
    editHistory.Reset();
    paletteOpen = false;
    helpOpen = false;
    overviewOpen = false;
    DropRegionState();
    RestoreGameTitle();
}

