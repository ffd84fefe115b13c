// A tick's sounds at the game's pitch rule.
#include "play/tick_sounds.h"

#include "actors/item.h"
#include "play/game_effects.h"
#include "play/level_state.h"

namespace {

void CollectItemSound(std::int32_t kind)
{
    switch (kind) {
    case ITEM_HEALTH:
        PlayGameSound(SFX_HEALTH);
        break;
    case ITEM_EXTRA_LIFE:
        PlayGameSound(SFX_EXTRA_LIFE);
        break;
    case ITEM_COIN:
        PlayGameSound(SFX_COIN);
        break;
    default:
        // A kind only a hand-made level file can hold vanishes silently.
        break;
    }
}

}  // namespace

void PlayTickSounds(const PlayTickResult& result)
{
    if (result.jumped) {
        PlayGameSound(SFX_JUMP);
    }
    if (result.enemyHit) {
        PlayGameSound(SFX_HURT);
    }
    if (result.checkpointReached) {
        PlayGameSound(SFX_CHECKPOINT);
    }
    for (std::size_t slot = 0; result.itemsTaken > 0 && slot < result.takenSlots.size(); ++slot) {
        if (result.takenSlots.test(slot)) {
            CollectItemSound(items[slot].kind);
        }
    }
}
