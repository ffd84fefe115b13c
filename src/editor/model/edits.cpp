// Every change the editor makes to the level goes through here, so the undo history sees it.
#include "editor/model/edits.h"

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

namespace {

// Wraps changes to the level and to the placing direction in one pattern: copy the old state, make
// the change through the map or the actor pools, then hand the history what it needs to go back.
// The calls add to the history's open command without committing it, so several edits can form one
// undo step. A bad slot or a full pool returns early and records nothing. Actor edits copy the
// whole slot, so undo brings back every field and not just the one that changed.
Markers CurrentMarkers()
{
    return {tileMap.startX, tileMap.startY, tileMap.checkpointX, tileMap.checkpointY};
}

void SetMarkersRecorded(const Markers& after)
{
    // Has to be read before the writes below, or undo would lead back to the new place.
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
    // The slot number is the pointer's distance from the start of the pool; -1 stands for a full
    // pool.
    return slot == nullptr ? -1 : static_cast<std::int32_t>(slot - pool);
}

// The pools place into their lowest free slot; a slot that changes kind is made anew there and
// moved into its own slot, and the free slot gets back what it held.
template <typename Slot, std::size_t N, typename Spawn>
Slot RemadeInSlot(Slot (&pool)[N], std::int32_t slot, Spawn spawn)
{
    // Freeing the slot first means there is a free one even in a full pool. With slot 5 changing
    // and slot 2 free, the spawn lands in 2, the result is copied out, 2 gets its old content back
    // and the caller writes the result into 5. If 5 is itself the lowest free slot, the spawn
    // lands there and the caller's write still comes last.
    pool[slot].active = false;
    Slot* free = FirstFreeSlot(pool);
    const Slot kept = *free;
    spawn();
    const Slot made = *free;
    *free = kept;
    return made;
}

}  // namespace

void EditCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    const std::int32_t before = tileMap.GetCode(layer, column, row);
    const bool written = layer == TYPE_LAYER ? tileMap.SetType(column, row, code)
                                             : tileMap.SetTile(layer, column, row, code);
    // A refused write, or one that leaves the code as it was, is not recorded, so painting the
    // same code again adds no undo step.
    if (written && before != code) {
        editHistory.RecordCell(layer, column, row, before, code);
    }
}

void EditPlaceEnemy(float x, float y, std::int32_t kind, bool facingRight)
{
    // Found before spawning, because the old content must be copied first. This relies on
    // SpawnEnemy choosing the same lowest free slot; otherwise the record would describe the wrong
    // one.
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
    // The removals gather in the open command, so a single undo can bring all the items back.
    // EditRemoveItem passes over free slots.
    for (std::int32_t slot = 0; slot < MAX_ITEMS; ++slot) {
        EditRemoveItem(slot);
    }
}

void EditSetStart(float x, float y)
{
    // Starting from the current markers keeps the checkpoint where it is.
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
    // Recorded before the flip, since the history stores the old direction.
    editHistory.RecordFacing(placeFacingRight);
    placeFacingRight = !placeFacingRight;
}

void EditMoveEnemy(std::int32_t slot, float x, float y)
{
    if (slot < 0 || slot >= MAX_ENEMIES || !enemies[slot].active) {
        return;
    }
    const Enemy before = enemies[slot];
    enemies[slot].x = x;
    enemies[slot].y = y;
    editHistory.RecordEnemy(slot, before, enemies[slot]);
}

void EditMoveItem(std::int32_t slot, float x, float y)
{
    if (slot < 0 || slot >= MAX_ITEMS || !items[slot].active) {
        return;
    }
    const Item before = items[slot];
    items[slot].x = x;
    items[slot].y = y;
    editHistory.RecordItem(slot, before, items[slot]);
}

void EditTurnEnemy(std::int32_t slot)
{
    if (slot < 0 || slot >= MAX_ENEMIES || !enemies[slot].active) {
        return;
    }
    const Enemy before = enemies[slot];
    enemies[slot].facingRight = !before.facingRight;
    // A placed enemy sets off the way it faces.
    enemies[slot].movingRight = enemies[slot].facingRight;
    editHistory.RecordEnemy(slot, before, enemies[slot]);
}

void EditSetEnemyKind(std::int32_t slot, std::int32_t kind)
{
    if (slot < 0 || slot >= MAX_ENEMIES || !enemies[slot].active || enemies[slot].kind == kind) {
        return;
    }
    // Copied before RemadeInSlot marks the slot inactive. Position and facing carry over from this
    // copy, while the rest comes from the fresh spawn.
    const Enemy before = enemies[slot];
    enemies[slot] = RemadeInSlot(enemies, slot, [&] { SpawnEnemy(before.x, before.y, kind, before.facingRight); });
    editHistory.RecordEnemy(slot, before, enemies[slot]);
}

void EditSetItemKind(std::int32_t slot, std::int32_t kind)
{
    if (slot < 0 || slot >= MAX_ITEMS || !items[slot].active || items[slot].kind == kind) {
        return;
    }
    const Item before = items[slot];
    items[slot] = RemadeInSlot(items, slot, [&] { SpawnItem(before.x, before.y, kind); });
    editHistory.RecordItem(slot, before, items[slot]);
}
