// The editor's entry and its logic tick: painting, placing and removing actors, keys, files,
// undo and redo, the palette and help, test play, and leaving with unsaved changes.
#include "editor/editor.h"

#include <allegro.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/edits.h"
#include "editor/files/level_files.h"
#include "editor/model/history.h"
#include "editor/input/held_input.h"
#include "editor/input/mouse.h"
#include "editor/view/overlays.h"
#include "editor/view/overview.h"
#include "editor/files/recovery.h"
#include "editor/input/region_input.h"
#include "editor/files/session.h"
#include "editor/model/state.h"
#include "editor/play/test_play.h"
#include "editor/view/title.h"
#include "editor/input/tool_keys.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/input/input.h"
#include "platform/run/test_events.h"

namespace {

// Asked once on the first tick of each entry, over the editor's own picture.
bool recoveryOfferPending = false;

constexpr std::int32_t SCROLL_STEP = 6;  // pixels per tick while an arrow key is held

bool ControlHeld()
{
    return key[KEY_LCONTROL] || key[KEY_RCONTROL];
}

void ScrollWithArrows()
{
    const struct {
        int scancode;
        std::int32_t direction;
    } ARROWS[] = {
        {KEY_LEFT, SCROLL_LEFT},
        {KEY_RIGHT, SCROLL_RIGHT},
        {KEY_UP, SCROLL_UP},
        {KEY_DOWN, SCROLL_DOWN},
    };
    for (const auto& arrow : ARROWS) {
        if (KeyHeldAnew(arrow.scancode)) {
            tileMap.Scroll(arrow.direction, SCROLL_STEP);
        }
    }
}

// The selection the A and Z keys move in the current layer, with its ends.
struct Selection {
    std::int32_t* value;
    std::int32_t lowest;
    std::int32_t highest;
};

Selection CurrentSelection()
{
    switch (editLayer) {
    case EDIT_ENEMIES:
        return {&selectedEnemyKind, 0, LAST_ENEMY_KIND};
    case EDIT_ITEMS:
        return {&selectedItemKind, 0, LAST_ITEM_KIND};
    case TYPE_LAYER:
        return {&selectedType, FIRST_TILE_TYPE, LAST_TILE_TYPE};
    default:
        return {&selectedTile, FIRST_TILE_PICTURE, LAST_TILE_PICTURE};
    }
}

void StepSelection()
{
    const Selection selection = CurrentSelection();
    if (KeyPressed(KEY_A)) {
        if (*selection.value < selection.highest) {
            ++*selection.value;
        }
    } else if (!ControlHeld() && KeyPressed(KEY_Z)) {
        // With Control held, Z is undo and leaves the selection alone.
        if (*selection.value > selection.lowest) {
            --*selection.value;
        }
    }
}

// The first key held, in this order, chooses the layer.
void ChooseLayer()
{
    const struct {
        int scancode;
        std::int32_t layer;
    } LAYER_KEYS[] = {
        {KEY_TILDE, TYPE_LAYER}, {KEY_1, 1}, {KEY_2, 2}, {KEY_E, EDIT_ENEMIES}, {KEY_I, EDIT_ITEMS},
    };
    for (const auto& layerKey : LAYER_KEYS) {
        if (key[layerKey.scancode]) {
            editLayer = layerKey.layer;
            return;
        }
    }
}

bool ShiftHeld()
{
    return key[KEY_LSHIFT] || key[KEY_RSHIFT];
}

// Control with Z undoes; with Y, or with Shift and Z, redoes.
void UndoAndRedo()
{
    if (!ControlHeld()) {
        return;
    }
    const bool zPressed = KeyPressed(KEY_Z);
    const bool yPressed = KeyPressed(KEY_Y);
    if (zPressed && !ShiftHeld()) {
        editHistory.Undo();
        EmitEvent("edit", "undo");
    } else if (zPressed || yPressed) {
        editHistory.Redo();
        EmitEvent("edit", "redo");
    }
}

// A stroke is one step: the open command stays open while a button, P or R is held.
bool StrokeHeld()
{
    return (mouse_b & (LEFT_BUTTON | RIGHT_BUTTON)) != 0 || key[KEY_P] || key[KEY_R];
}

void CountDownMessage()
{
    if (editorMessageTicks > 0) {
        --editorMessageTicks;
    }
}

}  // namespace

bool DoEditInit()
{
    tileMap.AllocateLayers(EDIT_LAYER_COUNT, EDIT_MAP_SIZE, EDIT_MAP_SIZE);
    tileMap.Fill(TILE_EMPTY);
    // Without pictures the editor still edits types and actors.
    tileMap.LoadTiles(TILES_DATA_PATH);
    tileMap.editorView = true;
    ResetEnemyPool();
    ResetItemPool();
    editHistory.Reset();
    editedFileName.clear();
    editedFilePath.clear();
    paletteOpen = false;
    helpOpen = false;
    editorMessageTicks = 0;
    DropRegionState();
    overviewOpen = false;
    ResetRecoveryClock();
    recoveryOfferPending = true;
    OpenRequestedLevel();
    ShowEditorTitle();
    return true;
}

bool EditorHoldsEscape()
{
    // Esc drops a floating paste before it can mean the menu.
    return EscapeTaken() || TestPlayRunning() || regionState.pasteFloating;
}

bool DoEditExit()
{
    EditorLeft();
    // The library's mouse thread would otherwise go on drawing the editor's pointer into the back
    // buffer during play and the menus.
    show_mouse(nullptr);
    return true;
}

bool DoEditLogic()
{
    if (TestPlayRunning()) {
        RunTestPlayTick();
        return true;
    }
    if (std::exchange(recoveryOfferPending, false)) {
        OfferRecoveredLevel();
    }
    const MouseSpot spot = FindMouseSpot();
    if (key[KEY_ESC] && CancelFloatingPaste()) {
        TakeEscape();
    }
    // Polled every tick, so a press begun while painting does not place an actor on a change of
    // layer, and a release in another layer or under a panel is not missed.
    const bool leftPressed = MouseButtonPressed(LEFT_BUTTON);
    const bool rightPressed = MouseButtonPressed(RIGHT_BUTTON);
    if (!PanelsTakeMouse(leftPressed, rightPressed) && !UseRegionMouse(spot, leftPressed, rightPressed)) {
        EditWithMouse(spot, leftPressed);
    }
    ScrollWithArrows();
    if (KeyPressed(KEY_SPACE)) {
        editHistory.Commit();
        EditFlipFacing();
        editHistory.Commit();
    }
    StepSelection();
    ChooseLayer();
    // The letters are polled every tick, so that their latches see each release even when the
    // Control key goes up first.
    const bool cPressed = KeyPressed(KEY_C);
    const bool sPressed = KeyPressed(KEY_S);
    const bool lPressed = KeyPressed(KEY_L);
    // With a selection Control+C copies it; without one it removes every item.
    if (ControlHeld() && cPressed && !CopySelection()) {
        editHistory.Commit();
        EditClearItems();
        editHistory.Commit();
    }
    const bool vPressed = KeyPressed(KEY_V);
    UseRegionKeys(spot, ControlHeld(), vPressed);
    UseToolKeys(ControlHeld(), vPressed);
    // A failed save or load ends the tick but not the program: the user has been told, and the
    // level stays open for editing.
    if (ControlHeld() && sPressed && SaveLevel() == FILE_FAILED) {
        return true;
    }
    // Taken once per press: keys still held when the selector closes must not open it again.
    if (ControlHeld() && lPressed && LoadLevel() == FILE_FAILED) {
        return true;
    }
    const float cellX = static_cast<float>(spot.column * TILE_SIZE);
    const float cellY = static_cast<float>(spot.row * TILE_SIZE);
    if (key[KEY_P]) {
        EditSetStart(cellX, cellY);
    }
    if (key[KEY_R]) {
        EditSetCheckpoint(cellX, cellY);
    }
    UndoAndRedo();
    if (KeyPressed(KEY_TAB)) {
        paletteOpen = !paletteOpen;
        helpOpen = false;
        overviewOpen = false;
    }
    if (KeyPressed(KEY_H)) {
        helpOpen = !helpOpen;
        paletteOpen = false;
        overviewOpen = false;
    }
    CountDownMessage();
    if (!StrokeHeld()) {
        editHistory.Commit();
    }
    CountRecoveryTick(editHistory.IsDirty());
    if (KeyPressed(KEY_T)) {
        StartTestPlay(ShiftHeld(), cellX, cellY);
    }
    ShowEditorTitle();
    return true;
}
