// Picking up, dropping and putting back placed actors and the two markers; turning enemies.
#include "editor/input/pick_up.h"

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/edits.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "map/tile_map.h"
#include "platform/run/test_events.h"

namespace {

// The sign test must come first: the cast and the division both round toward zero, so an x of -1
// would otherwise count as column 0.
bool OnCell(float x, float y, const MouseSpot& spot)
{
    return x >= 0.0f && y >= 0.0f && static_cast<std::int32_t>(x) / TILE_SIZE == spot.column &&
           static_cast<std::int32_t>(y) / TILE_SIZE == spot.row;
}

// The slot drawn last, so on top, that holds the point or stands on its cell (an actor's box is
// narrower than the cell it was placed on).
template <typename Slot, std::size_t N>
std::int32_t TopmostAt(const Slot (&pool)[N], const MouseSpot& spot)
{
    // Counting down makes the first match the topmost one. The index is signed so that the loop
    // can end by passing below slot 0.
    for (std::int32_t slot = static_cast<std::int32_t>(N) - 1; slot >= 0; --slot) {
        const Slot& actor = pool[slot];
        if (actor.active && (actor.ContainsPoint(spot.worldX, spot.worldY) || OnCell(actor.x, actor.y, spot))) {
            return slot;
        }
    }
    return -1;
}

// Only the kind and slot are noted. The actor stays in its pool, or the marker in the map, until
// Drop moves it, so putting it back has no position to restore.
void Hold(HeldKind kind, std::int32_t slot)
{
    heldActor = {kind, slot};
    EmitEvent("edit", "pick up");
}

void Drop(const MouseSpot& spot)
{
    const float x = static_cast<float>(spot.column * TILE_SIZE);
    const float y = static_cast<float>(spot.row * TILE_SIZE);
    // The hold is cleared before the edit, so the switch works from this copy.
    const HeldActor held = heldActor;
    heldActor = HeldActor{};
    OwnStep([&] {
        switch (held.kind) {
        case HeldKind::ENEMY:
            EditMoveEnemy(held.slot, x, y);
            break;
        case HeldKind::ITEM:
            EditMoveItem(held.slot, x, y);
            break;
        case HeldKind::START:
            EditSetStart(x, y);
            break;
        case HeldKind::CHECKPOINT:
            EditSetCheckpoint(x, y);
            break;
        case HeldKind::NONE:
            break;
        }
    });
    EmitEvent("edit", "drop");
}

}  // namespace

// The first match wins in the order items, enemies, checkpoint, start; on a shared cell the start
// can be taken only once the others are gone.
bool PickUpAt(const MouseSpot& spot)
{
    const std::int32_t item = TopmostAt(items, spot);
    if (item >= 0) {
        Hold(HeldKind::ITEM, item);
        return true;
    }
    const std::int32_t enemy = TopmostAt(enemies, spot);
    if (enemy >= 0) {
        Hold(HeldKind::ENEMY, enemy);
        return true;
    }
    // The checkpoint's frame is drawn over the start's.
    if (OnCell(tileMap.checkpointX, tileMap.checkpointY, spot)) {
        // Markers have no pool slot, so -1 stands in; the slot is used only for enemies and items.
        Hold(HeldKind::CHECKPOINT, -1);
        return true;
    }
    if (OnCell(tileMap.startX, tileMap.startY, spot)) {
        Hold(HeldKind::START, -1);
        return true;
    }
    return false;
}

bool HoldingActor()
{
    return heldActor.kind != HeldKind::NONE;
}

// True even without a press, which keeps region selection and painting off the mouse while
// something is held. A left press outside the map leaves it held.
bool UseHeldMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed)
{
    if (!HoldingActor()) {
        return false;
    }
    if (rightPressed) {
        PutBackHeld();
        // The button is still down on the next tick and would erase there; PanelsTakeMouse lifts
        // the block once both buttons are up.
        mouseBlocked = true;
    } else if (leftPressed && SpotInsideMap(spot)) {
        Drop(spot);
        mouseBlocked = true;
    }
    return true;
}

bool PutBackHeld()
{
    if (!HoldingActor()) {
        return false;
    }
    heldActor = HeldActor{};
    EmitEvent("edit", "put back");
    return true;
}

// True means an enemy or item is held, not that its kind changed: kind 0 with step -1 gives -1,
// fails the range test and stays 0. Kinds don't wrap round.
bool StepHeldKind(int step)
{
    const std::int32_t slot = heldActor.slot;
    if (heldActor.kind == HeldKind::ENEMY) {
        const std::int32_t kind = enemies[slot].kind + step;
        if (kind >= 0 && kind <= LAST_ENEMY_KIND) {
            OwnStep([&] { EditSetEnemyKind(slot, kind); });
        }
        return true;
    }
    if (heldActor.kind == HeldKind::ITEM) {
        const std::int32_t kind = items[slot].kind + step;
        if (kind >= 0 && kind <= LAST_ITEM_KIND) {
            OwnStep([&] { EditSetItemKind(slot, kind); });
        }
        return true;
    }
    return false;
}

void TurnEnemyAt(const MouseSpot& spot)
{
    // A held enemy turns wherever the mouse is; otherwise the topmost one under it does, even
    // while an item or marker is held.
    const std::int32_t slot = heldActor.kind == HeldKind::ENEMY ? heldActor.slot : TopmostAt(enemies, spot);
    if (slot >= 0) {
        OwnStep([&] { EditTurnEnemy(slot); });
    }
}
