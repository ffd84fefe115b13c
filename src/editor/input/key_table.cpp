// The editor's key table: every key and button of the editor, one row each, with its line in the
// help (H) and what it does. The row type and the tick's pass over the rows are in key_rows.h;
// the help reads this table through it without depending on what the rows do.
#include "editor/input/key_rows.h"

#include <allegro.h>

#include <cstdint>

#include "editor/files/level_files.h"
#include "editor/files/pack_save.h"
#include "editor/files/session.h"
#include "editor/files/editor_settings.h"
#include "editor/input/held_input.h"
#include "editor/input/pick_up.h"
#include "editor/input/region_input.h"
#include "editor/model/edits.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "editor/play/test_play.h"
#include "editor/view/choices.h"
#include "editor/view/edit_question.h"
#include "editor/view/layer_view.h"
#include "editor/view/overview.h"
#include "editor/view/view_zoom.h"
#include "map/tile_map.h"
#include "platform/display/presenter.h"
#include "platform/run/test_events.h"

namespace {

constexpr std::int32_t SCROLL_STEP = 6;  // pixels per tick while an arrow key is held

// Zoomed out, the arrows cross the same share of the screen a tick as at 1x.
void Scroll(KeyTick&, int direction)
{
    tileMap.Scroll(direction, SCROLL_STEP * viewZoom);
    KeepViewInLimits();
}

void Zoom(KeyTick&, int step)
{
    StepZoom(step, PointerX(), PointerY());
}

void ToggleShownLayer(KeyTick&, int layer)
{
    layerHidden[layer] = !layerHidden[layer];
}

void ToggleDimming(KeyTick&, int)
{
    dimOtherLayers = !dimOtherLayers;
    SaveEditorSettings();
}

void ChooseLayer(KeyTick&, int layer)
{
    editLayer = layer;
}

// The selection the A and Z keys move in the current layer, with its ends; they stop there
// rather than wrap.
void StepChoice(KeyTick&, int step)
{
    // Over a picked-up enemy or item A and Z change its own kind.
    if (StepHeldKind(step)) {
        return;
    }
    std::int32_t lowest = FIRST_TILE_PICTURE;
    std::int32_t highest = LAST_TILE_PICTURE;
    switch (editLayer) {
    case EDIT_ENEMIES:
        lowest = 0;
        highest = LAST_ENEMY_KIND;
        break;
    case EDIT_ITEMS:
        lowest = 0;
        highest = LAST_ITEM_KIND;
        break;
    case TYPE_LAYER:
        lowest = FIRST_TILE_TYPE;
        highest = LAST_TILE_TYPE;
        break;
    default:
        break;
    }
    std::int32_t& value = SelectionOf(editLayer);
    if (step > 0 ? value < highest : value > lowest) {
        value += step;
    }
}

// One panel at a time: opening one closes the others.
void TogglePanel(bool& open)
{
    const bool wasOpen = open;
    paletteOpen = false;
    helpOpen = false;
    overviewOpen = false;
    open = !wasOpen;
}

void TogglePalette(KeyTick&, int)
{
    TogglePanel(paletteOpen);
}

void ToggleHelp(KeyTick&, int)
{
    TogglePanel(helpOpen);
}

void ToggleOverview(KeyTick&, int)
{
    TogglePanel(overviewOpen);
}

void FlipFacing(KeyTick&, int)
{
    OwnStep(EditFlipFacing);
}

float CellX(const KeyTick& tick)
{
    return static_cast<float>(tick.spot.column * TILE_SIZE);
}

float CellY(const KeyTick& tick)
{
    return static_cast<float>(tick.spot.row * TILE_SIZE);
}

// Cells outside the map take no edits.
void SetStartHere(KeyTick& tick, int)
{
    if (SpotInsideMap(tick.spot)) {
        EditSetStart(CellX(tick), CellY(tick));
    }
}

void SetCheckpointHere(KeyTick& tick, int)
{
    if (SpotInsideMap(tick.spot)) {
        EditSetCheckpoint(CellX(tick), CellY(tick));
    }
}

void TurnEnemy(KeyTick& tick, int)
{
    TurnEnemyAt(tick.spot);
}

void PutBackOnEscape(KeyTick&, int)
{
    if (PutBackHeld()) {
        TakeEscape();
    }
}

void AskForTestPlay(KeyTick& tick, int fromPointer)
{
    PutBackHeld();
    tick.testPlay = true;
    tick.testFromPointer = fromPointer != 0;
}

void EndTestPlay(KeyTick& tick, int)
{
    StopTestPlay("test ended");
    tick.ended = true;
}

// The Esc that ends a test play stays the editor's until it is let go: it is not the menu's.
void EndTestPlayOnEscape(KeyTick& tick, int argument)
{
    TakeEscape();
    EndTestPlay(tick, argument);
}

void Undo(KeyTick&, int)
{
    PutBackHeld();
    editHistory.Undo();
    EmitEvent("edit", "undo");
}

void Redo(KeyTick&, int)
{
    PutBackHeld();
    editHistory.Redo();
    EmitEvent("edit", "redo");
}

// A failed save or load ends the tick but not the program: the user has been told, and the
// level stays open for editing.
// A picked-up actor is put back before the level is saved, replaced or played.
void Save(KeyTick& tick, int saveAs)
{
    PutBackHeld();
    tick.ended = SaveLevel(saveAs != 0) == FILE_FAILED;
}

void SaveToPack(KeyTick&, int)
{
    SaveLevelToPack();
}

void Load(KeyTick& tick, int)
{
    PutBackHeld();
    tick.ended = OpenLevelFromSelector() == FILE_FAILED;
}

void NewLevel(KeyTick&, int)
{
    PutBackHeld();
    StartNewLevel();
}

// With a selection Control+C copies it; without one it removes every item.
void CopyOrClearItems(KeyTick&, int)
{
    if (!CopySelection()) {
        OwnStep(EditClearItems);
    }
}

void Cut(KeyTick&, int)
{
    CutSelection(AskToGoOnWithoutUndo);
}

void Paste(KeyTick&, int)
{
    PutBackHeld();
    FloatPaste();
}

void CancelPaste(KeyTick&, int)
{
    if (CancelFloatingPaste()) {
        TakeEscape();
    }
}

void ClearSelected(KeyTick&, int)
{
    ClearSelection(AskToGoOnWithoutUndo);
}

void Fill(KeyTick& tick, int)
{
    FillSelectionOrArea(tick.spot, AskToGoOnWithoutUndo);
}

void ToggleGroundBrush(KeyTick&, int)
{
    groundBrush = !groundBrush;
    SaveEditorSettings();
}

void ToggleTypeCrosses(KeyTick&, int)
{
    tileMap.showTypeCrosses = !tileMap.showTypeCrosses;
}

void AskForMapSize(KeyTick&, int)
{
    ChangeMapSize();
}

// The lines of the help, each written once; HELP_LAYOUT below groups and orders them.
constexpr HelpLine PAINT_LINE{"paint the choice; place an enemy or item", " / "};
constexpr HelpLine CLEAR_LINE{"clear the cell; remove enemies or items", " / "};
constexpr HelpLine CHOICE_LINE{"next / previous choice; of a held actor, its kind", " / "};
constexpr HelpLine PALETTE_LINE{"palette of the layer's choices (click one)", " / "};
constexpr HelpLine GROUND_LINE{"ground brush: layer 1 also sets types, edges", " / "};
constexpr HelpLine FACING_LINE{"the next enemy placed faces left / right", " / "};
constexpr HelpLine START_LINE{"start / checkpoint at the pointer", " / "};
constexpr HelpLine PICK_UP_LINE{"pick up an enemy, item, the start or checkpoint", " / "};
constexpr HelpLine DROP_LINE{"held: drop it on a cell / put it back", " / "};
constexpr HelpLine TURN_LINE{"turn the enemy under the pointer", " / "};
constexpr HelpLine UNDO_LINE{"undo", " / "};
constexpr HelpLine REDO_LINE{"redo", ", "};
constexpr HelpLine SCROLL_LINE{"scroll", " / "};
constexpr HelpLine PAN_LINE{"move the view with the map", " / "};
constexpr HelpLine WHEEL_LINE{"scroll up and down / left and right", " / "};
constexpr HelpLine ZOOM_LINE{"zoom 1x, 1/2, 1/4, 1/8 about the pointer", " / "};
constexpr HelpLine OVERVIEW_LINE{"overview of the level (a click moves the view)", " / "};
constexpr HelpLine HELP_LINE{"show / hide this help", " / "};
constexpr HelpLine LAYERS_LINE{"edit tile types, pictures 1, 2, enemies, items", " "};
constexpr HelpLine SHOW_LAYERS_LINE{"show / hide types, pictures 1, 2, enemies, items", " "};
constexpr HelpLine DIM_LINE{"dim the layers not being edited", " / "};
constexpr HelpLine CROSSES_LINE{"crosses: white solid, red hurt, yellow bounce, cyan exit", " / "};
constexpr HelpLine PACK_LINE{"save to the pack in pack-drafts/ (a test play proves it)", " / "};
constexpr HelpLine SELECT_LINE{"select a region of cells and actors", " / "};
constexpr HelpLine COPY_LINE{"copy / cut selection; no selection: remove items", " / "};
constexpr HelpLine PASTE_LINE{"paste; click drops, Esc / right button cancels", " / "};
constexpr HelpLine CLEAR_FILL_LINE{"clear / fill the selection; F alone: flood fill", " / "};
constexpr HelpLine FILES_LINE{"save / save as a level file", ", "};
constexpr HelpLine LOAD_NEW_LINE{"load a level file / new level of a size", " / "};
constexpr HelpLine MAP_SIZE_LINE{"map size (21-100 x 16-100 cells)", " / "};
constexpr HelpLine TEST_PLAY_LINE{"test play from the start (T, F6, Esc end it)", " / "};
constexpr HelpLine TEST_FROM_POINTER_LINE{"test play from the pointer", " / "};
constexpr HelpLine BACK_TO_GAME_LINE{"back to the game left with Shift+F6 (else as T)", " / "};
constexpr HelpLine LEAVE_LINE{"play from level 1 / main menu", " / "};
constexpr HelpLine EDIT_PLAYED_LINE{"edit the level being played", " / "};
constexpr HelpLine FRAME_RATE_LINE{"frame rate", " / "};

constexpr unsigned EVERYWHERE = EDITOR_STATES | TEST_PLAYING | IN_PLAY;
// The map's own painting and placing, outside a floating paste.
constexpr unsigned ON_THE_MAP = EDITING | ACTOR_HELD;

}  // namespace

const EditorKey EDITOR_KEYS[] = {
    // Painting, placing and removing are the mouse's (input/mouse.cpp), the selection's drag the
    // region tools', picking up the pick-up's (input/pick_up.cpp), the view's the view input's.
    {INPUT_LEFT_BUTTON, NO_MODIFIERS, EDITING, HELD, "Left button", &PAINT_LINE, nullptr},
    {INPUT_RIGHT_BUTTON, ANY_MODIFIERS, EDITING, HELD, "Right button", &CLEAR_LINE, nullptr},
    {INPUT_LEFT_BUTTON, WITH_SHIFT, EDITING, HELD, "Shift+drag", &SELECT_LINE, nullptr},
    {INPUT_LEFT_BUTTON, CTRL_NO_SHIFT, EDITING, PRESSED, "Ctrl+left button", &PICK_UP_LINE, nullptr},
    {INPUT_LEFT_BUTTON, ANY_MODIFIERS, ACTOR_HELD, PRESSED, "Click", &DROP_LINE, nullptr},
    {INPUT_RIGHT_BUTTON, ANY_MODIFIERS, ACTOR_HELD, PRESSED, "Right", &DROP_LINE, nullptr},
    {INPUT_MIDDLE_BUTTON, ANY_MODIFIERS, EDITOR_STATES, HELD, "Middle button drag", &PAN_LINE, nullptr},
    {INPUT_WHEEL, NO_MODIFIERS, EDITOR_STATES, PRESSED, "Wheel", &WHEEL_LINE, nullptr},
    {INPUT_WHEEL, SHIFT_NO_CTRL, EDITOR_STATES, PRESSED, "Shift+wheel", &WHEEL_LINE, nullptr},
    {INPUT_WHEEL, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+wheel", &ZOOM_LINE, nullptr},
    // Before the mouse: a click in the same tick must not drop the paste or the actor Esc let go of.
    {KEY_ESC, ANY_MODIFIERS, PASTE_FLOATING, HELD, nullptr, &PASTE_LINE, CancelPaste, 0, false, KeyPass::BEFORE_MOUSE},
    {KEY_ESC, ANY_MODIFIERS, ACTOR_HELD, HELD, "Esc", &DROP_LINE, PutBackOnEscape, 0, false, KeyPass::BEFORE_MOUSE},
    {KEY_LEFT, ANY_MODIFIERS, EDITOR_STATES, HELD_ANEW, "Arrow keys", &SCROLL_LINE, Scroll, SCROLL_LEFT},
    {KEY_RIGHT, ANY_MODIFIERS, EDITOR_STATES, HELD_ANEW, "Arrow keys", &SCROLL_LINE, Scroll, SCROLL_RIGHT},
    {KEY_UP, ANY_MODIFIERS, EDITOR_STATES, HELD_ANEW, "Arrow keys", &SCROLL_LINE, Scroll, SCROLL_UP},
    {KEY_DOWN, ANY_MODIFIERS, EDITOR_STATES, HELD_ANEW, "Arrow keys", &SCROLL_LINE, Scroll, SCROLL_DOWN},
    {KEY_EQUALS, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "+", &ZOOM_LINE, Zoom, 1},
    {KEY_PLUS_PAD, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "+", &ZOOM_LINE, Zoom, 1},
    {KEY_MINUS, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "-", &ZOOM_LINE, Zoom, -1},
    {KEY_MINUS_PAD, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "-", &ZOOM_LINE, Zoom, -1},
    {KEY_SPACE, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "Space", &FACING_LINE, FlipFacing},
    // The choice is stepped in the layer the tick began in; the layer keys come after.
    {KEY_A, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "A", &CHOICE_LINE, StepChoice, 1},
    {KEY_Z, NO_CTRL, EDITOR_STATES, PRESSED, "Z", &CHOICE_LINE, StepChoice, -1, OR_ELSE},
    // The first layer key held wins.
    {KEY_TILDE, ANY_MODIFIERS, EDITOR_STATES, HELD, "`", &LAYERS_LINE, ChooseLayer, TYPE_LAYER},
    {KEY_1, ANY_MODIFIERS, EDITOR_STATES, HELD, "1", &LAYERS_LINE, ChooseLayer, 1, OR_ELSE},
    {KEY_2, ANY_MODIFIERS, EDITOR_STATES, HELD, "2", &LAYERS_LINE, ChooseLayer, 2, OR_ELSE},
    {KEY_E, ANY_MODIFIERS, EDITOR_STATES, HELD, "E", &LAYERS_LINE, ChooseLayer, EDIT_ENEMIES, OR_ELSE},
    {KEY_I, ANY_MODIFIERS, EDITOR_STATES, HELD, "I", &LAYERS_LINE, ChooseLayer, EDIT_ITEMS, OR_ELSE},
    {KEY_3, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "3", &SHOW_LAYERS_LINE, ToggleShownLayer, SHOWN_TYPES},
    {KEY_4, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "4", &SHOW_LAYERS_LINE, ToggleShownLayer, SHOWN_PICTURES_1},
    {KEY_5, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "5", &SHOW_LAYERS_LINE, ToggleShownLayer, SHOWN_PICTURES_2},
    {KEY_6, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "6", &SHOW_LAYERS_LINE, ToggleShownLayer, SHOWN_ENEMIES},
    {KEY_7, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "7", &SHOW_LAYERS_LINE, ToggleShownLayer, SHOWN_ITEMS},
    {KEY_D, NO_CTRL, EDITOR_STATES, PRESSED, "D", &DIM_LINE, ToggleDimming},
    {KEY_W, NO_CTRL, ON_THE_MAP, PRESSED, "W", &TURN_LINE, TurnEnemy},
    {KEY_C, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+C", &COPY_LINE, CopyOrClearItems},
    {KEY_X, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+X", &COPY_LINE, Cut},
    {KEY_V, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+V", &PASTE_LINE, Paste},
    {KEY_DEL, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "Delete", &CLEAR_FILL_LINE, ClearSelected},
    {KEY_F, NO_CTRL, EDITOR_STATES, PRESSED, "F", &CLEAR_FILL_LINE, Fill},
    // Control+M rather than the R of "resize": R held always moves the checkpoint.
    {KEY_M, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+M", &MAP_SIZE_LINE, AskForMapSize},
    {KEY_V, NO_CTRL, EDITOR_STATES, PRESSED, "V", &CROSSES_LINE, ToggleTypeCrosses},
    {KEY_M, NO_CTRL, EDITOR_STATES, PRESSED, "M", &OVERVIEW_LINE, ToggleOverview},
    {KEY_G, NO_CTRL, EDITOR_STATES, PRESSED, "G", &GROUND_LINE, ToggleGroundBrush},
    {KEY_S, CTRL_NO_SHIFT, EDITOR_STATES, PRESSED, "Ctrl+S", &FILES_LINE, Save, 0},
    {KEY_S, CTRL_SHIFT, EDITOR_STATES, PRESSED, "Ctrl+Shift+S", &FILES_LINE, Save, 1},
    {KEY_L, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+L", &LOAD_NEW_LINE, Load},
    {KEY_N, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+N", &LOAD_NEW_LINE, NewLevel},
    {KEY_K, NO_CTRL, EDITOR_STATES, PRESSED, "K", &PACK_LINE, SaveToPack},
    {KEY_P, ANY_MODIFIERS, EDITOR_STATES, HELD, "P", &START_LINE, SetStartHere},
    {KEY_R, ANY_MODIFIERS, EDITOR_STATES, HELD, "R", &START_LINE, SetCheckpointHere},
    {KEY_Z, CTRL_NO_SHIFT, EDITOR_STATES, PRESSED, "Ctrl+Z", &UNDO_LINE, Undo},
    {KEY_Y, WITH_CTRL, EDITOR_STATES, PRESSED, "Ctrl+Y", &REDO_LINE, Redo, 0, OR_ELSE},
    {KEY_Z, CTRL_SHIFT, EDITOR_STATES, PRESSED, "Ctrl+Shift+Z", &REDO_LINE, Redo, 0, OR_ELSE},
    {KEY_TAB, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "Tab", &PALETTE_LINE, TogglePalette},
    {KEY_H, ANY_MODIFIERS, EDITOR_STATES, PRESSED, "H", &HELP_LINE, ToggleHelp},
    {KEY_T, NO_SHIFT, EDITOR_STATES, PRESSED, "T", &TEST_PLAY_LINE, AskForTestPlay, 0},
    {KEY_T, WITH_SHIFT, EDITOR_STATES, PRESSED, "Shift+T", &TEST_FROM_POINTER_LINE, AskForTestPlay, 1},
    // A test play's own.
    {KEY_ESC, ANY_MODIFIERS, TEST_PLAYING, HELD, nullptr, &TEST_PLAY_LINE, EndTestPlayOnEscape},
    {KEY_T, ANY_MODIFIERS, TEST_PLAYING, PRESSED, nullptr, &TEST_PLAY_LINE, EndTestPlay},
    {KEY_F6, ANY_MODIFIERS, TEST_PLAYING, HELD, nullptr, &TEST_PLAY_LINE, EndTestPlay},
    // The frame loop's own (app/main_loop.cpp); Shift+F5 asks the editor (EditorReturnToGame).
    {KEY_F5, WITH_SHIFT, EDITOR_STATES | TEST_PLAYING, PRESSED, "Shift+F5", &BACK_TO_GAME_LINE, nullptr},
    {KEY_F5, NO_SHIFT, EDITOR_STATES | TEST_PLAYING, PRESSED, "F5", &LEAVE_LINE, nullptr},
    {KEY_ESC, ANY_MODIFIERS, EDITING, HELD, "Esc", &LEAVE_LINE, nullptr},
    {KEY_F6, WITH_SHIFT, IN_PLAY, PRESSED, "Shift+F6 in play", &EDIT_PLAYED_LINE, nullptr},
    {KEY_F1, ANY_MODIFIERS, EVERYWHERE, PRESSED, "F1", &FRAME_RATE_LINE, nullptr},
};
const std::size_t EDITOR_KEY_COUNT = sizeof(EDITOR_KEYS) / sizeof(EDITOR_KEYS[0]);

namespace {

constexpr const HelpLine* PAINTING_LINES[] = {
    &PAINT_LINE, &CLEAR_LINE, &CHOICE_LINE, &PALETTE_LINE, &GROUND_LINE, &FACING_LINE,
    &START_LINE, &PICK_UP_LINE, &DROP_LINE, &TURN_LINE, &UNDO_LINE, &REDO_LINE,
};
constexpr const HelpLine* VIEW_LINES[] = {&SCROLL_LINE, &PAN_LINE, &WHEEL_LINE, &ZOOM_LINE, &OVERVIEW_LINE, &HELP_LINE};
constexpr const HelpLine* LAYER_LINES[] = {&LAYERS_LINE, &SHOW_LAYERS_LINE, &DIM_LINE, &CROSSES_LINE};
constexpr const HelpLine* SELECTION_LINES[] = {&SELECT_LINE, &COPY_LINE, &PASTE_LINE, &CLEAR_FILL_LINE};
constexpr const HelpLine* FILE_LINES[] = {&FILES_LINE, &LOAD_NEW_LINE, &PACK_LINE, &MAP_SIZE_LINE};
constexpr const HelpLine* PLAY_LINES[] = {
    &TEST_PLAY_LINE, &TEST_FROM_POINTER_LINE, &BACK_TO_GAME_LINE, &LEAVE_LINE, &EDIT_PLAYED_LINE, &FRAME_RATE_LINE,
};

template <std::size_t N>
constexpr HelpGroup Group(const char* heading, const HelpLine* const (&lines)[N])
{
    return {heading, lines, N};
}

}  // namespace

const HelpGroup HELP_LAYOUT[] = {
    Group("Painting", PAINTING_LINES), Group("View", VIEW_LINES), Group("Layers", LAYER_LINES),
    Group("Selection", SELECTION_LINES), Group("Files", FILE_LINES), Group("Play", PLAY_LINES),
};
const std::size_t HELP_GROUP_COUNT = sizeof(HELP_LAYOUT) / sizeof(HELP_LAYOUT[0]);
