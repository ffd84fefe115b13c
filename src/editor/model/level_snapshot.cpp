// Copying the whole edited level out of the map and the pools, and putting it back exactly.
#include "editor/model/level_snapshot.h"

#include <iterator>

std::size_t LevelSnapshot::Bytes() const
{
    // Capacity, not size: spare room in the vectors is memory held too.
    return sizeof(*this) + level.layers.capacity() * sizeof(std::int32_t) + enemySlots.capacity() * sizeof(Enemy) +
           itemSlots.capacity() * sizeof(Item);
}

LevelSnapshot TakeLevelSnapshot()
{
    LevelSnapshot snapshot;
    // Keeps just the LevelContents part of the map.
    snapshot.level = tileMap;
    snapshot.enemySlots.assign(std::begin(enemies), std::end(enemies));
    snapshot.itemSlots.assign(std::begin(items), std::end(items));
    return snapshot;
}

void RestoreLevelSnapshot(const LevelSnapshot& snapshot)
{
    // Assigns through the LevelContents base, leaving whatever else tileMap has untouched.
    static_cast<LevelContents&>(tileMap) = snapshot.level;
    // Stops at the shorter of snapshot and pool, so a snapshot without slots leaves the enemies as
    // they are.
    for (std::size_t slot = 0; slot < snapshot.enemySlots.size() && slot < MAX_ENEMIES; ++slot) {
        enemies[slot] = snapshot.enemySlots[slot];
    }
    for (std::size_t slot = 0; slot < snapshot.itemSlots.size() && slot < MAX_ITEMS; ++slot) {
        items[slot] = snapshot.itemSlots[slot];
    }
}
