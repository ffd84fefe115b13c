// The player's figure: walking and jumping by each tick's command, health, lives, score and
// invulnerability after a hit.
#pragma once

#include <cstdint>

#include "actors/actor.h"

struct PlayInput;

constexpr std::int32_t FULL_HEALTH = 2;
constexpr std::int32_t STARTING_LIVES = 2;
constexpr std::int32_t INVULNERABLE_TICKS = 90;

class Player : public Actor {
public:
    std::int32_t health = 0;
    std::int32_t lives = 0;
    std::int32_t invulnerableTicks = 0;
    std::int32_t score = 0;
    // The hurt sound is due no more (NoteEnemyContact); cleared once the invulnerability is over.
    bool hurtSoundPlayed = false;
    // The invincible assist, set by play for each tick: enemies and hurt tiles cost nothing.
    bool invincible = false;

    // Walks and jumps as this tick's command says; true when a jump started.
    bool ReadInput(const PlayInput& input);
    bool Update() override;
    void Reset() override;
    void OnHit(std::int32_t code) override;
    // An enemy's contact: true when it calls for the hurt sound, which sounds once for a hit and
    // not again until the invulnerability after it is over.
    bool NoteEnemyContact();
    void Collect(std::int32_t kind);
    void PrepareForGame();
    // A game continued after the last life: back in play with full health and the starting lives,
    // standing, no invulnerability; the score stays.
    void PrepareForContinue();
    void Revive();
    // A life lost all at once, as when the last point of health goes (a fall out of the level).
    void LoseLife();
    // No speed carried into what comes next (a new level, a continued game).
    void StopMoving();
};

extern Player player;
