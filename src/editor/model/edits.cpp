// Every change the editor makes to the level goes through here, so the undo history sees it.
#include "editor/model/edits.h"

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

namespace {

Markers CurrentMarkers()
{
    return {tileMap.startX, tileMap.startY, tileMap.checkpointX, tileMap.checkpointY};
}

void SetMarkersRecorded(const Markers& after)
{
    const Markers before = CurrentMarkers();
    tileMap.startX = after.startX;
    tileMap.startY = after.startY;
    tileMap.checkpointX = after.checkpointX;
    tileMap.checkpointY = after.checkpointY;
    editHistory.RecordMarkers(before, after);
}

template <typename Actor, std::size_t N>
std::int32_t FreeSlotIndex(Actor (&pool)[N])
{
    Actor* slot = FirstFreeSlot(pool);
    return slot == nullptr ? -1 : static_cast<std::int32_t>(slot - pool);
}

}  // namespace

void EditCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    const std::int32_t before = tileMap.GetCode(layer, column, row);
    const bool written = layer == TYPE_LAYER ? tileMap.SetType(column, row, code)
                                             : tileMap.SetTile(layer, column, row, code);
    if (written && before != code) {
        editHistory.RecordCell(layer, column, row, before, code);
    }
}

void EditPlaceEnemy(float x, float y, std::int32_t kind, bool facingRight)
{
    const std::int32_t slot = FreeSlotIndex(enemies);
    if (slot < 0) {
        return;
    }
    const Enemy before = enemies[slot];
    SpawnEnemy(x, y, kind, facingRight);
    editHistory.RecordEnemy(slot, before, enemies[slot]);
}

void EditPlaceItem(float x, float y, std::int32_t kind)
{
    const std::int32_t slot = FreeSlotIndex(items);
    if (slot < 0) {
        return;
    }
    const Item before = items[slot];
    SpawnItem(x, y, kind);
    editHistory.RecordItem(slot, before, items[slot]);
}

void EditRemoveEnemy(std::int32_t slot)
{
    if (slot < 0 || slot >= MAX_ENEMIES || !enemies[slot].active) {
        return;
    }
    const Enemy before = enemies[slot];
    RemoveEnemy(slot);
    editHistory.RecordEnemy(slot, before, enemies[slot]);
}

void EditRemoveItem(std::int32_t slot)
{
    if (slot < 0 || slot >= MAX_ITEMS || !items[slot].active) {
        return;
    }
    const Item before = items[slot];
    RemoveItem(slot);
    editHistory.RecordItem(slot, before, items[slot]);
}

void EditClearItems()
{
    for (std::int32_t slot = 0; slot < MAX_ITEMS; ++slot) {
        EditRemoveItem(slot);
    }
}

void EditSetStart(float x, float y)
{
    Markers after = CurrentMarkers();
    after.startX = x;
    after.startY = y;
    SetMarkersRecorded(after);
}

void EditSetCheckpoint(float x, float y)
{
    Markers after = CurrentMarkers();
    after.checkpointX = x;
    after.checkpointY = y;
    SetMarkersRecorded(after);
}

void EditFlipFacing()
{
    editHistory.RecordFacing(placeFacingRight);
    placeFacingRight = !placeFacingRight;
}
