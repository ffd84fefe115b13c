// Saving and loading the edited level: file selector, level file, and the message box on failure.
#include "editor/files/level_files.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "play/level_state.h"
#include "editor/view/dialogs.h"
#include "editor/view/drawing.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "editor/files/save_name.h"
#include "editor/files/selector_path.h"
#include "editor/input/view_input.h"
#include "editor/view/view_pictures.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/run/frame_clock.h"
#include "platform/input/input.h"
#include "platform/run/quit_request.h"
#include "platform/run/test_events.h"

namespace {

// What the user is told when the path is too long for the selector to handle whole.
struct FileWords {
    const char* title;
    const char* pathTooLong;
};
const FileWords SAVE_WORDS = {"Save Map File", "Path too long for the file selector! The map was not saved."};
const FileWords LOAD_WORDS = {"Load Map File", "Path too long for the file selector! No map was loaded."};

const char* const LEVEL_EXTENSIONS = "MAP;TMX";

// The game's own levels, which a save never replaces without asking.
std::vector<std::string> ShippedLevelPaths()
{
    return std::vector<std::string>(levelFiles, levelFiles + LEVEL_COUNT);
}

// A dialog is modal and the tick timer runs on meanwhile: those ticks are dropped rather than
// played back unseen. Esc closes the dialog, and the key is usually still down when it returns;
// the frame loop must not take it for a return to the menu, however long it stays down.
void AfterDialog()
{
    ConsumeHeldKey(KEY_ESC);
    DropElapsedTicks();
    // The selector's list scrolls with the wheel too; those turns are not the view's.
    ForgetViewSteering();
}

// The edited file, or for a shipped level its name in the player's level folder, where a copy
// is played instead of it (an installed game's shipped levels cannot be written).
std::string SaveNameFilledIn()
{
    for (const std::string& shipped : ShippedLevelPaths()) {
        if (SameFile(editedFilePath, shipped)) {
            const std::string folder = SelectorStartFolder(levelDirectory, CurrentWorkingDirectory());
            return folder.empty() ? std::string() : folder + editedFileName;
        }
    }
    return editedFilePath;
}

bool Ask(const std::string& question)
{
    ShowFrameWithoutPointer();
    const bool yes = editorDialogs.ask != nullptr && editorDialogs.ask(question.c_str());
    AfterDialog();
    return yes;
}

void ShowError(const char* text)
{
    ShowFrameWithoutPointer();
    editorDialogs.message(text);
    AfterDialog();
}

// Runs the selector from the absolute level folder, or with a whole path filled in. FILE_DONE
// leaves the chosen path in `path`; a folder or a choice the selector cannot hold whole is shown
// and never saved or loaded.
FileOutcome ChooseFile(const FileWords& words, std::string& path, const std::string& filledIn = std::string())
{
    std::string start = SelectorStartFolder(levelDirectory, CurrentWorkingDirectory());
    if (start.empty()) {
        ShowError(words.pathTooLong);
        return FILE_FAILED;
    }
    if (SelectorChoiceIsWhole(filledIn) && filledIn.size() + SELECTOR_NAME_ROOM < SELECTOR_PATH_LIMIT) {
        start = filledIn;
    }
    std::vector<char> buffer(PATH_BUFFER_SIZE, '\0');
    start.copy(buffer.data(), buffer.size() - 1);
    ShowFrameWithoutPointer();
    // Drawn solid: in the translucent mode the selector's boxes let the map and its own old
    // listing show through. The lower-case extension is the one the selector adds to a bare name.
    const int confirmed = editorDialogs.fileSelect(words.title, buffer.data(), LEVEL_EXTENSIONS, PATH_BUFFER_SIZE);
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

// The reader puts the view on the start, but refuses a place past the map's edge and then leaves
// the view where it was, perhaps off this map: it goes as near the start as the map allows.
void PlaceViewOnStart()
{
    Camera& camera = tileMap.camera;
    const bool inside = camera.x >= 0 && camera.y >= 0 && camera.x < std::max(camera.maxX, 1) &&
                        camera.y < std::max(camera.maxY, 1);
    const std::int32_t startX = static_cast<std::int32_t>(tileMap.startX);
    const std::int32_t startY = static_cast<std::int32_t>(tileMap.startY);
    const bool startInView = startX >= camera.x && startX < camera.x + SCREEN_W && startY >= camera.y &&
                             startY < camera.y + SCREEN_H;
    if (inside && startInView) {
        return;
    }
    const std::int32_t wantedX = startX - SCREEN_W / 2;
    const std::int32_t wantedY = startY - SCREEN_H / 2;
    if (!camera.SetPosition(std::clamp(wantedX, 0, std::max(camera.maxX - 1, 0)),
                            std::clamp(wantedY, 0, std::max(camera.maxY - 1, 0)))) {
        // A map no larger than the screen takes no position at all: the view goes to its corner.
        camera.Move(SCROLL_LEFT, std::max(camera.x, 1));
        camera.Move(SCROLL_UP, std::max(camera.y, 1));
    }
}

}  // namespace

FileOutcome SaveMapThroughSelector(std::string* chosenPath, bool saveAs)
{
    std::string path;
    const FileOutcome chosen = ChooseFile(SAVE_WORDS, path, saveAs ? std::string() : SaveNameFilledIn());
    if (chosen != FILE_DONE) {
        return chosen;
    }
    path = WithLevelExtension(path);
    if (SaveAsksToReplace(path, editedFilePath, ShippedLevelPaths()) && !Ask(ReplaceQuestion(path))) {
        return FILE_CANCELLED;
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
    // The view's copies were made from the pictures just reloaded.
    ForgetViewPictures();
    if (!LoadLevelFile(path)) {
        for (std::int32_t i = 0; i < MAX_ENEMIES; ++i) {
            enemies[i].active = enemyWasActive[i];
        }
        for (std::int32_t i = 0; i < MAX_ITEMS; ++i) {
            items[i].active = itemWasActive[i];
        }
        return false;
    }
    PlaceViewOnStart();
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

UnsavedAnswer AskAboutUnsavedChanges()
{
    ShowFrameWithoutPointer();
    UnsavedAnswer answer = UNSAVED_CANCEL;
    if (editorDialogs.askUnsaved != nullptr) {
        answer = editorDialogs.askUnsaved(UNSAVED_QUESTION);
    }
    AfterDialog();
    return answer;
}

YesNoAnswer AskYesNoAnswer(const std::string& question)
{
    if (Ask(question)) {
        return ANSWER_YES;
    }
    // A close request or a signal shuts the question as Esc does.
    return QuitRequested() ? ANSWER_NONE : ANSWER_NO;
}

bool AskMapSize(MapSizeRequest& request)
{
    if (editorDialogs.askMapSize == nullptr) {
        return false;
    }
    ShowFrameWithoutPointer();
    const bool confirmed = editorDialogs.askMapSize(&request);
    AfterDialog();
    if (!confirmed) {
        return false;
    }
    if (!MapSizeAllowed(request.width, request.height)) {
        char text[96];
        std::snprintf(text, sizeof(text), "The map can be %d to %d cells wide and %d to %d high", MIN_MAP_WIDTH,
                      MAX_MAP_WIDTH, MIN_MAP_HEIGHT, MAX_MAP_HEIGHT);
        editorMessage = text;
        editorMessageTicks = EDITOR_MESSAGE_TICKS;
        return false;
    }
    return true;
}

void ChangeMapSize()
{
    MapSizeRequest request;
    request.width = tileMap.width;
    request.height = tileMap.height;
    const bool asked = AskMapSize(request);
    editHistory.Commit();
    if (asked) {
        ResizeMap(request);
    }
}
