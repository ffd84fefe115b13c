// Saving and loading the edited level: file selector, level file, and the message box on failure.
#include "editor/editor_files.h"

#include <allegro.h>

#include <chrono>
#include <cstring>

#include "actors/enemy.h"
#include "actors/item.h"
#include "app/datafiles.h"
#include "app/main_loop.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_drawing.h"
#include "editor/editor_state.h"
#include "map/tile_map.h"

namespace {

// How long an Esc still held after a dialog closed is taken as the dialog's own.
constexpr auto DIALOG_ESCAPE_GRACE = std::chrono::seconds(1);

// Esc cancels the selector, and the key is usually still down when it returns; the frame loop
// would take it for a return to the menu and the level being edited would be lost.
void WaitForEscapeRelease()
{
    const auto deadline = std::chrono::steady_clock::now() + DIALOG_ESCAPE_GRACE;
    while (key[KEY_ESC] && std::chrono::steady_clock::now() < deadline) {
        rest(1);
    }
}

// Runs the selector over a buffer filled anew with levelDirectory. The selector is modal and the
// tick timer runs on meanwhile: those ticks are dropped rather than played back unseen.
bool ChooseFile(const char* title, char (&path)[PATH_BUFFER_SIZE])
{
    std::memset(path, 0, sizeof(path));
    std::strncpy(path, levelDirectory.c_str(), sizeof(path) - 1);
    ShowFrameWithoutPointer();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    const int confirmed = editorDialogs.fileSelect(title, path, "MAP", static_cast<int>(sizeof(path)));
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    WaitForEscapeRelease();
    DropElapsedTicks();
    path[sizeof(path) - 1] = '\0';
    return confirmed != 0;
}

void ShowError(const char* text)
{
    ShowFrameWithoutPointer();
    editorDialogs.message(text);
    WaitForEscapeRelease();
    DropElapsedTicks();
}

}  // namespace

FileOutcome SaveMapThroughSelector(std::string* chosenPath)
{
    char path[PATH_BUFFER_SIZE];
    if (!ChooseFile("Save Map File", path)) {
        return FILE_CANCELLED;
    }
    // The level file is written beside the target and renamed over it, so a failure keeps the old one.
    if (!tileMap.Save(path)) {
        ShowError("Error saving map file!");
        return FILE_FAILED;
    }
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
    if (!tileMap.Load(path)) {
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
    char path[PATH_BUFFER_SIZE];
    if (!ChooseFile("Load Map File", path)) {
        return FILE_CANCELLED;
    }
    if (!LoadMapFile(path)) {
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
    WaitForEscapeRelease();
    DropElapsedTicks();
    return discard;
}
