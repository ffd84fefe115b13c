// Enemies: sixteen kinds of five behaviours, living in a static pool of 100 slots.
#pragma once

#include <cstdint>

#include "actors/actor.h"

constexpr std::int32_t MAX_ENEMIES = 100;
constexpr std::int32_t ENEMY_KIND_COUNT = 16;

enum EnemyBehaviour : std::int32_t {
    AI_RUN = 0,
    AI_JUMP = 1,
    AI_RUNJUMP = 2,
    AI_FLIER = 3,
    AI_SMARTRUN = 4,
};

class Enemy : public Actor {
public:
    std::int32_t kind = 0;
    std::int32_t behaviour = AI_RUN;
    bool movingRight = false;
    // Set by level play once the enemy has been inside the view; only awake enemies move.
    bool awake = false;

    Enemy() = default;
    // A pool slot's whole state, for putting it back exactly (the editor's undo and test play).
    Enemy(const Enemy&) = default;
    Enemy& operator=(const Enemy&) = default;

    bool Update() override;
    void Reset() override;

private:
    void TurnIfHitWall();
    void Walk();
    void JumpIfLanded();
    void AvoidLedge();
};

extern Enemy enemies[MAX_ENEMIES];

// The editor's name of an enemy kind, or none for a kind out of range.
const char* EnemyKindName(std::int32_t kind);
// The standing picture of an enemy kind, or none for a kind out of range or without sprites.
BITMAP* EnemyKindPicture(std::int32_t kind);

bool SpawnEnemy(float x, float y, std::int32_t kind, bool facingRight);
bool RemoveEnemy(std::int32_t index);
void ResetEnemyPool();
