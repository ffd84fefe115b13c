// Snapshots of everything a tick of play changes: the player, both pools, the camera and the flags.
#pragma once

#include <array>
#include <cstdint>

#include "actors/enemy.h"
#include "actors/item.h"

// The fields of an actor that the physics, the animation and play change from tick to tick; the
// rest is set when the actor is spawned or prepared and stays.
struct ActorMotion {
    std::int32_t frame = 0;
    std::int32_t animation = 0;
    std::int32_t frameTicks = 0;
    float x = 0.0f;
    float y = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float gravity = 0.0f;
    float maxSpeedX = 0.0f;
    float maxSpeedY = 0.0f;
    bool showOverlay = false;
    bool active = false;
    bool airborne = false;
    bool facingRight = false;
    bool movedLeft = false;
    bool movedRight = false;
    bool inAir = false;
    bool hitWall = false;
};

struct PlaySnapshot {
    ActorMotion player;
    std::int32_t health = 0;
    std::int32_t lives = 0;
    std::int32_t invulnerableTicks = 0;
    std::int32_t score = 0;
    bool hurtSoundPlayed = false;
    std::array<ActorMotion, MAX_ENEMIES> enemies{};
    std::array<bool, MAX_ENEMIES> enemyAwake{};
    std::array<bool, MAX_ENEMIES> enemyMovingRight{};
    std::array<ActorMotion, MAX_ITEMS> items{};
    std::int32_t cameraX = 0;
    std::int32_t cameraY = 0;
    bool checkpointReached = false;
    bool exitReached = false;
};

void TakeSnapshot(PlaySnapshot& snapshot);
void RestoreSnapshot(const PlaySnapshot& snapshot);
