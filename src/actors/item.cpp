// Items: the still picture per kind, the random coin picture and the item pool.
#include "actors/item.h"

#include <cstdlib>

#include "map/tile_map.h"
#include "platform/files/datafiles.h"

Item items[MAX_ITEMS];

namespace {

// Object indices of "data//items//items.dat".
constexpr std::int32_t HEALTH_FRAME = 0;
constexpr std::int32_t EXTRA_LIFE_FRAME = 1;
constexpr std::int32_t FIRST_COIN_FRAME = 2;
constexpr std::int32_t COIN_FRAME_COUNT = 9;

// With edges included, a box from x to x + 31 covers exactly one cell.
constexpr float ITEM_SIZE = 31.0f;
constexpr std::int32_t STILL_FRAME_DELAY = 1;

const char* const ITEM_KIND_NAMES[ITEM_KIND_COUNT] = {"health", "extra life", "coin"};

}  // namespace

const char* ItemKindName(std::int32_t kind)
{
    if (kind < 0 || kind >= ITEM_KIND_COUNT) {
        return nullptr;
    }
    return ITEM_KIND_NAMES[kind];
}

BITMAP* ItemKindPicture(std::int32_t kind)
{
    const std::int32_t FRAMES[ITEM_KIND_COUNT] = {HEALTH_FRAME, EXTRA_LIFE_FRAME, FIRST_COIN_FRAME};
    if (kind < 0 || kind >= ITEM_KIND_COUNT) {
        return nullptr;
    }
    return SpriteBitmap(itemData, FRAMES[kind]);
}

void Item::SetStillFrame(std::int32_t stillFrame)
{
    for (Animation& entry : animations) {
        entry.firstFrame = stillFrame;
        entry.lastFrame = stillFrame;
        entry.frameDelay = STILL_FRAME_DELAY;
        entry.loop = true;
    }
    frame = stillFrame;
}

void Item::Reset()
{
    Actor::Reset();
    SetStillFrame(HEALTH_FRAME);
    actorType = ACTOR_ITEM;
}

bool Item::Update()
{
    Actor::Update();
    return true;
}

bool SpawnItem(float x, float y, std::int32_t kind)
{
    Item* slot = FirstFreeSlot(items);
    if (slot == nullptr) {
        return true;
    }
    slot->Reset();
    slot->active = true;
    slot->x = x;
    slot->y = y;
    slot->map = &tileMap;
    slot->SetAnimation(ANIM_STAND);
    slot->kind = kind;
    slot->acceleration = 0.0f;
    slot->jumpStrength = 0.0f;
    slot->maxSpeedX = 0.0f;
    slot->maxSpeedY = 0.0f;
    std::int32_t stillFrame = 0;
    switch (kind) {
    case ITEM_HEALTH:
        stillFrame = HEALTH_FRAME;
        break;
    case ITEM_EXTRA_LIFE:
        stillFrame = EXTRA_LIFE_FRAME;
        break;
    case ITEM_COIN:
        // Drawn anew at every placement, so a reloaded level may show other coins.
        stillFrame = FIRST_COIN_FRAME + std::rand() % COIN_FRAME_COUNT;
        break;
    default:
        // Unknown kinds keep their slot with no picture and no size; touching them does nothing.
        return true;
    }
    slot->width = ITEM_SIZE;
    slot->height = ITEM_SIZE;
    slot->sprites = itemData;
    slot->SetStillFrame(stillFrame);
    return true;
}

bool RemoveItem(std::int32_t index)
{
    if (index < 0 || index >= MAX_ITEMS) {
        return false;
    }
    items[index].active = false;
    return true;
}

void ResetItemPool()
{
    for (Item& item : items) {
        item.Reset();
    }
}
