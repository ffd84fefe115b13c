// The editor's entry and its logic tick: the key table's rows around the mouse's painting and
// placing, a stroke as one undo step, and the start of a test play.
#include "editor/editor.h"

#include <allegro.h>

#include <utility>

#include "editor/files/editor_settings.h"
#include "editor/model/history.h"
#include "editor/input/held_input.h"
#include "editor/input/pick_up.h"
#include "editor/input/view_input.h"
#include "editor/play/back_to_game.h"
#include "editor/view/layer_view.h"
#include "editor/view/view_pictures.h"
#include "editor/view/view_zoom.h"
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
// Shift+F5 without a game to go back to: a test play as T asks for one, at the next tick's end.
bool testPlayAsked = false;
// Keys and buttons already down as the editor was entered (the F6 that opened it); the first
// view's hint waits for one pressed since.
bool heldAtEntry[KEY_MAX] = {};
int buttonsAtEntry = 0;

// A stroke is one step: the open command stays open while a button, P or R is held.
bool StrokeHeld()
{
    return (mouse_b & (LEFT_BUTTON | RIGHT_BUTTON)) != 0 || key[KEY_P] || key[KEY_R];
}

// Which rows of the key table count now: a floating paste and a held actor have keys of their own.
unsigned EditingState()
{
    if (regionState.pasteFloating) {
        return PASTE_FLOATING;
    }
    return HoldingActor() ? ACTOR_HELD : EDITING;
}

bool ControlHeld()
{
    return key[KEY_LCONTROL] || key[KEY_RCONTROL];
}

bool ShiftHeld()
{
    return key[KEY_LSHIFT] || key[KEY_RSHIFT];
}

void NoteInputAtEntry()
{
    for (int scancode = 0; scancode < KEY_MAX; ++scancode) {
        heldAtEntry[scancode] = key[scancode] != 0;
    }
    buttonsAtEntry = mouse_b;
}

// The hint goes with the first key or button pressed after the entry.
void WatchForFirstInput()
{
    if (!firstViewHint) {
        return;
    }
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        if (!key[scancode]) {
            heldAtEntry[scancode] = false;
        } else if (!heldAtEntry[scancode]) {
            firstViewHint = false;
        }
    }
    buttonsAtEntry &= mouse_b;
    if ((mouse_b & ~buttonsAtEntry) != 0) {
        firstViewHint = false;
    }
}

// Control and a left press over a placed actor, the start or the checkpoint picks it up; it
// then takes the mouse until it is dropped or put back.
bool UsePickUpMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed)
{
    if (UseHeldMouse(spot, leftPressed, rightPressed)) {
        return true;
    }
    if (!leftPressed || !ControlHeld() || ShiftHeld() || regionState.pasteFloating || regionState.selecting) {
        return false;
    }
    if (!PickUpAt(spot)) {
        return false;
    }
    mouseBlocked = true;
    return true;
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
    heldActor = HeldActor{};
    testPlayAsked = false;
    ResetZoom();
    ShowAllLayers();
    ReadEditorSettings();
    ForgetViewPictures();
    ForgetViewSteering();
    ForgetGameToReturnTo();
    firstViewHint = true;
    NoteInputAtEntry();
    OpenRequestedLevel();
    ShowEditorTitle();
    return true;
}

void EditorBackToGame()
{
    PutBackHeld();
    if (HasGameToReturnTo()) {
        AskToReturnToGame();
        return;
    }
    if (TestPlayRunning()) {
        StopTestPlay("test ended");
    } else {
        testPlayAsked = true;
    }
}

bool EditorHoldsEscape()
{
    // Esc drops a floating paste or puts a held actor back before it can mean the menu.
    return EscapeTaken() || TestPlayRunning() || regionState.pasteFloating || HoldingActor();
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
        ForgetViewSteering();
        return true;
    }
    if (std::exchange(recoveryOfferPending, false)) {
        OfferRecoveredLevel();
    }
    WatchForFirstInput();
    // The view moves before the tick's cell is taken, so a click lands where the pointer shows.
    SteerViewWithMouse(paletteOpen || helpOpen || overviewOpen);
    KeyTick tick{FindMouseSpot()};
    const MouseSpot& spot = tick.spot;
    RunEditorKeys(EditingState(), KeyPass::BEFORE_MOUSE, tick);
    // Polled every tick, so a press begun while painting does not place an actor on a change of
    // layer, and a release in another layer or under a panel is not missed.
    const bool leftPressed = MouseButtonPressed(LEFT_BUTTON);
    const bool rightPressed = MouseButtonPressed(RIGHT_BUTTON);
    if (!PanelsTakeMouse(leftPressed, rightPressed) && !UsePickUpMouse(spot, leftPressed, rightPressed) &&
        !UseRegionMouse(spot, leftPressed, rightPressed, AskToGoOnWithoutUndo)) {
        EditWithMouse(spot, leftPressed);
    }
    RunEditorKeys(EditingState(), KeyPass::AFTER_MOUSE, tick);
    if (std::exchange(testPlayAsked, false) && !tick.ended) {
        tick.testPlay = true;
        tick.testFromPointer = false;
    }
    KeepViewInLimits();
    ReportView();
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
