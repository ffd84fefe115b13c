// Saving and loading the edited level: file selector, level file, and the message box on failure.
#include "editor/editor_files.h"

#include <allegro.h>

#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_drawing.h"
#include "editor/editor_state.h"
#include "editor/selector_path.h"
#include "map/tile_map.h"
#include "platform/datafiles.h"
#include "platform/frame_clock.h"
#include "platform/input.h"
#include "platform/test_events.h"

namespace {

// What the user is told when the path is too long for the selector to handle whole.
struct FileWords {
    const char* title;
    const char* pathTooLong;
};
const FileWords SAVE_WORDS = {"Save Map File", "Path too long for the file selector! The map was not saved."};
const FileWords LOAD_WORDS = {"Load Map File", "Path too long for the file selector! No map was loaded."};

// A dialog is modal and the tick timer runs on meanwhile: those ticks are dropped rather than
// played back unseen. Esc closes the dialog, and the key is usually still down when it returns;
// the frame loop must not take it for a return to the menu, however long it stays down.
void AfterDialog()
{
    ConsumeHeldKey(KEY_ESC);
    DropElapsedTicks();
}

void ShowError(const char* text)
{
    ShowFrameWithoutPointer();
    editorDialogs.message(text);
    AfterDialog();
}

// Runs the selector from the absolute level folder. FILE_DONE leaves the chosen path in `path`;
// a folder or a choice the selector cannot hold whole is shown and never saved or loaded.
FileOutcome ChooseFile(const FileWords& words, std::string& path)
{
    const std::string start = SelectorStartFolder(levelDirectory, CurrentWorkingDirectory());
    if (start.empty()) {
        ShowError(words.pathTooLong);
        return FILE_FAILED;
    }
    std::vector<char> buffer(PATH_BUFFER_SIZE, '\0');
    start.copy(buffer.data(), buffer.size() - 1);
    ShowFrameWithoutPointer();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    const int confirmed = editorDialogs.fileSelect(words.title, buffer.data(), "MAP", PATH_BUFFER_SIZE);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    AfterDialog();
    if (confirmed == 0) {
        return FILE_CANCELLED;
    }
    buffer.back() = '\0';
    path = buffer.data();
    if (!SelectorChoiceIsWhole(path)) {
        ShowError(words.pathTooLong);
        return FILE_FAILED;
    }
    return FILE_DONE;
}

}  // namespace

FileOutcome SaveMapThroughSelector(std::string* chosenPath)
{
    std::string path;
    const FileOutcome chosen = ChooseFile(SAVE_WORDS, path);
    if (chosen != FILE_DONE) {
        return chosen;
    }
    // The level file is written beside the target and renamed over it, so a failure keeps the old one.
    if (!SaveLevelFile(path.c_str())) {
        ShowError("Error saving map file!");
        return FILE_FAILED;
    }
    EmitEvent("saved", path.c_str());
    if (chosenPath != nullptr) {
        *chosenPath = path;
    }
    return FILE_DONE;
}

bool LoadMapFile(const char* path)
{
    // The reader expects empty pools. The flags are kept so that a file that cannot be read
    // leaves the level being edited as it was: the reader itself changes nothing when it refuses.
    bool enemyWasActive[MAX_ENEMIES];
    bool itemWasActive[MAX_ITEMS];
    for (std::int32_t i = 0; i < MAX_ENEMIES; ++i) {
        enemyWasActive[i] = enemies[i].active;
        enemies[i].active = false;
    }
    for (std::int32_t i = 0; i < MAX_ITEMS; ++i) {
        itemWasActive[i] = items[i].active;
        items[i].active = false;
    }
    // A file with an empty header leaves no grid, and the reader needs one.
    if (!tileMap.HasLayers()) {
        tileMap.AllocateLayers(EDIT_LAYER_COUNT, EDIT_MAP_SIZE, EDIT_MAP_SIZE);
        tileMap.Fill(TILE_EMPTY);
    }
    tileMap.LoadTiles(TILES_DATA_PATH);
    if (!LoadLevelFile(path)) {
        for (std::int32_t i = 0; i < MAX_ENEMIES; ++i) {
            enemies[i].active = enemyWasActive[i];
        }
        for (std::int32_t i = 0; i < MAX_ITEMS; ++i) {
            items[i].active = itemWasActive[i];
        }
        return false;
    }
    return true;
}

FileOutcome LoadMapThroughSelector(std::string* chosenPath)
{
    std::string path;
    const FileOutcome chosen = ChooseFile(LOAD_WORDS, path);
    if (chosen != FILE_DONE) {
        return chosen;
    }
    if (!LoadMapFile(path.c_str())) {
        ShowError("Error loading map file!");
        return FILE_FAILED;
    }
    if (chosenPath != nullptr) {
        *chosenPath = path;
    }
    return FILE_DONE;
}

bool AskToDiscardChanges()
{
    ShowFrameWithoutPointer();
    const bool discard = editorDialogs.ask != nullptr && editorDialogs.ask("Discard unsaved changes?");
    AfterDialog();
    return discard;
}
