// The editor's entry and its logic tick: painting, placing and removing actors, keys, files.
#include "editor/editor.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "app/datafiles.h"
#include "app/input.h"
#include "editor/editor_files.h"
#include "editor/editor_state.h"
#include "map/tile_map.h"

namespace {

constexpr std::int32_t SCROLL_STEP = 6;  // pixels per tick while an arrow key is held
constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;

// Where the mouse is in the world, with the camera as it was at the start of the tick.
struct MouseSpot {
    std::int32_t column;
    std::int32_t row;
    float worldX;
    float worldY;
};

MouseSpot FindMouseSpot()
{
    const std::int32_t worldX = mouse_x + tileMap.camera.x;
    const std::int32_t worldY = mouse_y + tileMap.camera.y;
    return {worldX / TILE_SIZE, worldY / TILE_SIZE, static_cast<float>(worldX), static_cast<float>(worldY)};
}

bool IsPictureLayer(std::int32_t layer)
{
    return layer == 1 || layer == 2;
}

bool ControlHeld()
{
    return key[KEY_LCONTROL] || key[KEY_RCONTROL];
}

void PlaceActor(const MouseSpot& spot)
{
    const float cellX = static_cast<float>(spot.column * TILE_SIZE);
    const float cellY = static_cast<float>(spot.row * TILE_SIZE);
    // Polled in every layer, so a press begun while painting does not place an actor on a
    // change of layer, and a release in another layer is not missed.
    const bool leftPressed = MouseButtonPressed(LEFT_BUTTON);
    if (editLayer == EDIT_ENEMIES && leftPressed) {
        SpawnEnemy(cellX, cellY, selectedEnemyKind, placeFacingRight);
    } else if (editLayer == EDIT_ITEMS && leftPressed) {
        SpawnItem(cellX, cellY, selectedItemKind);
    }
}

// Writes code into the mouse cell of the layer being edited; the map refuses cells outside it.
void PaintCell(const MouseSpot& spot, std::int32_t code)
{
    if (editLayer == TYPE_LAYER) {
        tileMap.SetType(spot.column, spot.row, code);
    } else if (IsPictureLayer(editLayer)) {
        tileMap.SetTile(editLayer, spot.column, spot.row, code);
    }
}

std::int32_t SelectedCode()
{
    return editLayer == TYPE_LAYER ? selectedType : selectedTile;
}

// Every actor under the mouse goes, so overlapping ones are cleared in one tick.
void RemoveActorsAt(const MouseSpot& spot)
{
    if (editLayer == EDIT_ENEMIES) {
        for (std::int32_t slot = 0; slot < MAX_ENEMIES; ++slot) {
            if (enemies[slot].active && enemies[slot].ContainsPoint(spot.worldX, spot.worldY)) {
                RemoveEnemy(slot);
            }
        }
    } else if (editLayer == EDIT_ITEMS) {
        for (std::int32_t slot = 0; slot < MAX_ITEMS; ++slot) {
            if (items[slot].active && items[slot].ContainsPoint(spot.worldX, spot.worldY)) {
                RemoveItem(slot);
            }
        }
    } else {
        PaintCell(spot, 0);
    }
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
        if (key[arrow.scancode]) {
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
    } else if (KeyPressed(KEY_Z)) {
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

void ClearItems()
{
    for (Item& item : items) {
        item.active = false;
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
    return true;
}

bool EditorOpenLevel(const char* path)
{
    return path != nullptr && LoadMapFile(path);
}

bool EditorMayLeave()
{
    return true;
}

bool DoEditLogic()
{
    const MouseSpot spot = FindMouseSpot();
    PlaceActor(spot);
    if (mouse_b & LEFT_BUTTON) {
        PaintCell(spot, SelectedCode());
    }
    if (mouse_b & RIGHT_BUTTON) {
        RemoveActorsAt(spot);
    }
    ScrollWithArrows();
    if (KeyPressed(KEY_SPACE)) {
        placeFacingRight = !placeFacingRight;
    }
    StepSelection();
    ChooseLayer();
    // The letters are polled every tick, so that their latches see each release even when the
    // Control key goes up first.
    const bool cPressed = KeyPressed(KEY_C);
    const bool sPressed = KeyPressed(KEY_S);
    const bool lPressed = KeyPressed(KEY_L);
    if (ControlHeld() && cPressed) {
        ClearItems();
    }
    // A failed save or load ends the tick but not the program: the user has been told, and the
    // level stays open for editing.
    if (ControlHeld() && sPressed && SaveMapThroughSelector() == FILE_FAILED) {
        return true;
    }
    // Taken once per press: keys still held when the selector closes must not open it again.
    if (ControlHeld() && lPressed && LoadMapThroughSelector() == FILE_FAILED) {
        return true;
    }
    const float cellX = static_cast<float>(spot.column * TILE_SIZE);
    const float cellY = static_cast<float>(spot.row * TILE_SIZE);
    if (key[KEY_P]) {
        tileMap.startX = cellX;
        tileMap.startY = cellY;
    }
    if (key[KEY_R]) {
        tileMap.checkpointX = cellX;
        tileMap.checkpointY = cellY;
    }
    return true;
}
