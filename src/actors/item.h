// Items: health, extra lives and coins lying in a level, living in a static pool of 100 slots.
#pragma once

#include <cstdint>

#include "actors/actor.h"

constexpr std::int32_t MAX_ITEMS = 100;

enum ItemKind : std::int32_t {
    ITEM_HEALTH = 0,
    ITEM_EXTRA_LIFE = 1,
    ITEM_COIN = 2,
};
constexpr std::int32_t ITEM_KIND_COUNT = 3;

class Item : public Actor {
public:
    std::int32_t kind = 0;

    bool Update() override;
    void Reset() override;
    // Every animation shows the one picture, whatever the base update chooses.
    void SetStillFrame(std::int32_t stillFrame);
};

extern Item items[MAX_ITEMS];

// The editor's name of an item kind, or none for a kind out of range.
const char* ItemKindName(std::int32_t kind);

bool SpawnItem(float x, float y, std::int32_t kind);
bool RemoveItem(std::int32_t index);
void ResetItemPool();
