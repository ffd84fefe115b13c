// Level files with their actors: the map reader's records spawned into the pools, and back.
#include "actors/level_actors.h"

#include <cstddef>

#include "actors/enemy.h"
#include "actors/item.h"
#include "map/tile_map.h"

// Couples tileMap's reading and writing with the enemy and item pools, with LevelSpawnRecords as
// the form in between. Loading fills a local set of records first and touches the pools only after
// the map reader succeeds; saving takes a snapshot of the pools and hands it to the map writer.
// The file and in-memory variants share the same two converters, so both carry the same actor
// fields.
bool LoadLevelFile(const char* path)
{
    LevelSpawnRecords actors;
    if (!tileMap.Load(path, actors)) {
        return false;
    }
    SpawnRecords(actors);
    return true;
}

bool SaveLevelFile(const char* path)
{
    return tileMap.Save(path, RecordsFromPools());
}

bool LevelFileBytes(std::vector<std::uint8_t>& bytes)
{
    return tileMap.Encode(RecordsFromPools(), bytes);
}

bool LoadLevelBytes(const std::vector<std::uint8_t>& bytes)
{
    LevelSpawnRecords actors;
    if (!tileMap.LoadBytes(bytes, actors)) {
        return false;
    }
    SpawnRecords(actors);
    return true;
}

LevelSpawnRecords RecordsFromPools()
{
    LevelSpawnRecords actors;
    // Record and slot share an index, so an inactive slot becomes an unused record and gaps
    // survive saving.
    for (std::size_t slot = 0; slot < actors.enemies.size() && slot < static_cast<std::size_t>(MAX_ENEMIES); ++slot) {
        const Enemy& enemy = enemies[slot];
        actors.enemies[slot] = {enemy.active, enemy.facingRight, enemy.x, enemy.y, enemy.kind};
    }
    for (std::size_t slot = 0; slot < actors.items.size() && slot < static_cast<std::size_t>(MAX_ITEMS); ++slot) {
        const Item& item = items[slot];
        actors.items[slot] = {item.active, item.x, item.y, item.kind};
    }
    return actors;
}

void SpawnRecords(const LevelSpawnRecords& actors)
{
    ResetEnemyPool();
    for (const EnemySpawnRecord& enemy : actors.enemies) {
        if (enemy.used) {
            // Takes the lowest free slot, not the record's own: records 0 and 2 land in slots 0
            // and 1.
            SpawnEnemy(enemy.x, enemy.y, enemy.kind, enemy.facingRight);
        }
    }
    for (const ItemSpawnRecord& item : actors.items) {
        if (item.used) {
            SpawnItem(item.x, item.y, item.kind);
        }
    }
}
