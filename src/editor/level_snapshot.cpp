// Copying the whole edited level out of the map and the pools, and putting it back exactly.
#include "editor/level_snapshot.h"

#include <iterator>

// Moves the level between the live globals, which are tileMap and the enemies and items pools, and
// a LevelSnapshot that owns its own copies. Taking and restoring go through the same fields, so a
// field added to the snapshot has to be handled in both functions. Restoring only reads the
// snapshot, so the same one can be put back repeatedly, as undo and redo do. Bytes counts the
// vectors by capacity, the memory they hold, not by the elements in use.
std::size_t LevelSnapshot::Bytes() const
{
    return sizeof(*this) + cells.capacity() * sizeof(std::int32_t) + enemySlots.capacity() * sizeof(Enemy) +
           itemSlots.capacity() * sizeof(Item);
}

LevelSnapshot TakeLevelSnapshot()
{
    LevelSnapshot snapshot;
    snapshot.width = tileMap.width;
    snapshot.height = tileMap.height;
    snapshot.layerCount = tileMap.layerCount;
    snapshot.screenTilesX = tileMap.screenTilesX;
    snapshot.screenTilesY = tileMap.screenTilesY;
    snapshot.tileWidth = tileMap.tileWidth;
    snapshot.tileHeight = tileMap.tileHeight;
    snapshot.startX = tileMap.startX;
    snapshot.startY = tileMap.startY;
    snapshot.checkpointX = tileMap.checkpointX;
    snapshot.checkpointY = tileMap.checkpointY;
    snapshot.checkpointReached = tileMap.checkpointReached;
    snapshot.editorView = tileMap.editorView;
    snapshot.cells = tileMap.layers;
    snapshot.camera = tileMap.camera;
    // The position in the vector is the slot number, so undo steps that name slots still fit after
    // a restore.
    snapshot.enemySlots.assign(std::begin(enemies), std::end(enemies));
    snapshot.itemSlots.assign(std::begin(items), std::end(items));
    return snapshot;
}

void RestoreLevelSnapshot(const LevelSnapshot& snapshot)
{
    tileMap.width = snapshot.width;
    tileMap.height = snapshot.height;
    tileMap.layerCount = snapshot.layerCount;
    tileMap.screenTilesX = snapshot.screenTilesX;
    tileMap.screenTilesY = snapshot.screenTilesY;
    tileMap.tileWidth = snapshot.tileWidth;
    tileMap.tileHeight = snapshot.tileHeight;
    tileMap.startX = snapshot.startX;
    tileMap.startY = snapshot.startY;
    tileMap.checkpointX = snapshot.checkpointX;
    tileMap.checkpointY = snapshot.checkpointY;
    tileMap.checkpointReached = snapshot.checkpointReached;
    tileMap.editorView = snapshot.editorView;
    tileMap.layers = snapshot.cells;
    tileMap.camera = snapshot.camera;
    // Both limits matter: a snapshot that was never filled has no slots and leaves the pool alone,
    // and a longer one cannot write past the pool's end.
    for (std::size_t slot = 0; slot < snapshot.enemySlots.size() && slot < MAX_ENEMIES; ++slot) {
        enemies[slot] = snapshot.enemySlots[slot];
    }
    for (std::size_t slot = 0; slot < snapshot.itemSlots.size() && slot < MAX_ITEMS; ++slot) {
        items[slot] = snapshot.itemSlots[slot];
    }
}
