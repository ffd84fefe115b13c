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

    Item() = default;
    // A pool slot's whole state, for putting it back exactly (the editor's undo and test play).
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;

    bool Update() override;
    void Reset() override;
    // Every animation shows the one picture, whatever the base update chooses.
    void SetStillFrame(std::int32_t stillFrame);
};

extern Item items[MAX_ITEMS];

// The editor's name of an item kind, or none for a kind out of range.
const char* ItemKindName(std::int32_t kind);
// The picture of an item kind (the first coin for coins), or none for a kind out of range.
BITMAP* ItemKindPicture(std::int32_t kind);

bool SpawnItem(float x, float y, std::int32_t kind);
bool RemoveItem(std::int32_t index);
void ResetItemPool();
