// The level file as the actors layer receives it: its enemy and item records as spawn records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "map/level_records.h"

// The enemy and item records of a level file, slot by slot as the file holds them.
struct EnemySpawnRecord {
    bool used = false;
    bool facingRight = false;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;
};

struct ItemSpawnRecord {
    bool used = false;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t kind = 0;
};

struct LevelSpawnRecords {
    std::array<EnemySpawnRecord, ENTITY_RECORD_COUNT> enemies{};
    std::array<ItemSpawnRecord, ENTITY_RECORD_COUNT> items{};
};
