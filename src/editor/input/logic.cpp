// The editor's entry and its logic tick: the key table's rows around the mouse's painting and
// placing, a stroke as one undo step, and the start of a test play.
#include "editor/editor.h"

#include <allegro.h>

#include <utility>

#include "editor/model/history.h"
#include "editor/input/held_input.h"
#include "editor/input/key_rows.h"
#include "editor/input/mouse.h"
#include "editor/view/edit_question.h"
#include "editor/view/overview.h"
#include "editor/files/recovery.h"
#include "editor/input/region_input.h"
#include "editor/files/session.h"
#include "editor/model/state.h"
#include "editor/play/test_play.h"
#include "editor/view/title.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/input/input.h"

namespace {

// Asked once on the first tick of each entry, over the editor's own picture.
bool recoveryOfferPending = false;

// A stroke is one step: the open command stays open while a button, P or R is held.
bool StrokeHeld()
{
    return (mouse_b & (LEFT_BUTTON | RIGHT_BUTTON)) != 0 || key[KEY_P] || key[KEY_R];
}

// Which rows of the key table count now: a floating paste has keys of its own.
unsigned EditingState()
{
    return regionState.pasteFloating ? PASTE_FLOATING : EDITING;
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
        KeyTick tick{FindMouseSpot()};
        RunEditorKeys(TEST_PLAYING, KeyPass::AFTER_MOUSE, tick);
        if (!tick.ended) {
            RunTestPlayTick();
        }
        return true;
    }
    if (std::exchange(recoveryOfferPending, false)) {
        OfferRecoveredLevel();
    }
    KeyTick tick{FindMouseSpot()};
    const MouseSpot& spot = tick.spot;
    RunEditorKeys(EditingState(), KeyPass::BEFORE_MOUSE, tick);
    // Polled every tick, so a press begun while painting does not place an actor on a change of
    // layer, and a release in another layer or under a panel is not missed.
    const bool leftPressed = MouseButtonPressed(LEFT_BUTTON);
    const bool rightPressed = MouseButtonPressed(RIGHT_BUTTON);
    if (!PanelsTakeMouse(leftPressed, rightPressed) &&
        !UseRegionMouse(spot, leftPressed, rightPressed, AskToGoOnWithoutUndo)) {
        EditWithMouse(spot, leftPressed);
    }
    RunEditorKeys(EditingState(), KeyPass::AFTER_MOUSE, tick);
    if (tick.ended) {
        return true;
    }
    CountDownMessage();
    if (!StrokeHeld()) {
        editHistory.Commit();
    }
    CountRecoveryTick(editHistory.IsDirty());
    if (tick.testPlay) {
        StartTestPlay(tick.testFromPointer, static_cast<float>(spot.column * TILE_SIZE),
                      static_cast<float>(spot.row * TILE_SIZE));
    }
    ShowEditorTitle();
    return true;
}
