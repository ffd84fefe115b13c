// Enemy behaviours, the kind table and the enemy pool.
#include "actors/enemy.h"

#include "map/tile_map.h"
#include "platform/files/datafiles.h"

Enemy enemies[MAX_ENEMIES];

namespace {

struct EnemyKind {
    const char* name;
    std::int32_t behaviour;
    DATAFILE* const* sprites;
    float acceleration;
    float maxSpeedX;
    float jumpStrength;
    float maxSpeedY;
    float gravity;
};

// acceleration equals maxSpeedX for every kind: velocityX is cleared each tick, so it is the walking speed.
const EnemyKind ENEMY_KINDS[ENEMY_KIND_COUNT] = {
    {"run slow", AI_RUN, &redEnemyData, 2.5f, 2.5f, 12.0f, 6.0f, 0.5f},
    {"run med", AI_RUN, &redEnemyData, 5.0f, 5.0f, 12.0f, 6.0f, 0.5f},
    {"run fast", AI_RUN, &redEnemyData, 7.5f, 7.5f, 12.0f, 6.0f, 0.5f},
    {"jump low", AI_JUMP, &greenEnemyData, 0.0f, 0.0f, 6.0f, 4.0f, 0.5f},
    {"jump med", AI_JUMP, &greenEnemyData, 0.0f, 0.0f, 10.0f, 8.0f, 0.5f},
    {"jump high", AI_JUMP, &greenEnemyData, 0.0f, 0.0f, 12.0f, 12.0f, 0.5f},
    {"jump crazy", AI_JUMP, &greenEnemyData, 0.0f, 0.0f, 16.0f, 14.0f, 0.5f},
    {"runjump slow", AI_RUNJUMP, &yellowEnemyData, 2.5f, 2.5f, 10.0f, 8.0f, 0.5f},
    {"runjump med", AI_RUNJUMP, &yellowEnemyData, 5.0f, 5.0f, 12.0f, 12.0f, 0.5f},
    {"runjump fast", AI_RUNJUMP, &yellowEnemyData, 6.0f, 6.0f, 14.0f, 13.0f, 0.5f},
    // Fliers have neither gravity nor vertical speed: they hold the height they were placed at.
    {"flier slow", AI_FLIER, &redEnemyData, 2.0f, 2.0f, 0.0f, 0.0f, 0.0f},
    {"flier med", AI_FLIER, &redEnemyData, 4.0f, 4.0f, 0.0f, 0.0f, 0.0f},
    {"flier fast", AI_FLIER, &redEnemyData, 6.0f, 6.0f, 0.0f, 0.0f, 0.0f},
    {"smartrun slow", AI_SMARTRUN, &greyEnemyData, 2.5f, 2.5f, 12.0f, 6.0f, 0.5f},
    {"smartrun med", AI_SMARTRUN, &greyEnemyData, 5.0f, 5.0f, 12.0f, 6.0f, 0.5f},
    {"smartrun fast", AI_SMARTRUN, &greyEnemyData, 7.5f, 7.5f, 12.0f, 6.0f, 0.5f},
};

constexpr float BOX_OFFSET_X = 7.0f;
constexpr float BOX_OFFSET_Y = 1.0f;
constexpr float BOX_WIDTH = 15.0f;
constexpr float BOX_HEIGHT = 30.0f;

// One layout for all four enemy datafiles; the overlay picture is never shown for enemies.
constexpr Animation ENEMY_ANIMATIONS[ANIMATION_COUNT] = {
    {0, 0, 5, true},   // ANIM_STAND
    {1, 8, 5, true},   // ANIM_WALK: each frame shows 6 ticks
    {9, 9, 5, true},   // ANIM_RISE
    {10, 10, 5, true}, // ANIM_FALL
    {11, 11, 5, true}, // ANIM_OVERLAY
};

}  // namespace

const char* EnemyKindName(std::int32_t kind)
{
    if (kind < 0 || kind >= ENEMY_KIND_COUNT) {
        return nullptr;
    }
    return ENEMY_KINDS[kind].name;
}

BITMAP* EnemyKindPicture(std::int32_t kind)
{
    if (kind < 0 || kind >= ENEMY_KIND_COUNT) {
        return nullptr;
    }
    return SpriteBitmap(*ENEMY_KINDS[kind].sprites, ENEMY_ANIMATIONS[ANIM_STAND].firstFrame);
}

void Enemy::Reset()
{
    Actor::Reset();
    for (std::int32_t i = 0; i < ANIMATION_COUNT; ++i) {
        animations[i] = ENEMY_ANIMATIONS[i];
    }
    awake = false;
    kind = 0;
    behaviour = AI_RUN;
    movingRight = false;
    // A reused slot must not inherit the last occupant's wall, or a new walker turns at once.
    hitWall = false;
    actorType = ACTOR_ENEMY;
}

bool Enemy::Update()
{
    if (!awake) {
        return true;
    }
    switch (behaviour) {
    case AI_RUN:
    case AI_FLIER:
        TurnIfHitWall();
        Walk();
        break;
    case AI_JUMP:
        JumpIfLanded();
        break;
    case AI_RUNJUMP:
        TurnIfHitWall();
        Walk();
        JumpIfLanded();
        break;
    case AI_SMARTRUN:
        AvoidLedge();
        Walk();
        break;
    default:
        break;
    }
    Actor::Update();
    return true;
}

void Enemy::TurnIfHitWall()
{
    if (hitWall) {
        movingRight = !movingRight;
    }
}

void Enemy::Walk()
{
    if (movingRight) {
        velocityX += acceleration;
        if (velocityX > maxSpeedX) {
            velocityX = maxSpeedX;
        }
        facingRight = true;
        movedRight = true;
    } else {
        velocityX -= acceleration;
        if (velocityX < -maxSpeedX) {
            velocityX = -maxSpeedX;
        }
        facingRight = false;
        movedLeft = true;
    }
}

void Enemy::JumpIfLanded()
{
    if (!airborne) {
        velocityY -= jumpStrength;
        inAir = true;
        airborne = true;
    }
}

void Enemy::AvoidLedge()
{
    // The cell under the next step, taken from the position before anything else changes.
    const std::int32_t column = TruncateToInt(x / static_cast<float>(TILE_SIZE));
    const std::int32_t row = TruncateToInt(y / static_cast<float>(TILE_SIZE));
    TurnIfHitWall();
    if (map == nullptr) {
        return;
    }
    if (movingRight && map->GetType(column + 1, row + 1) == TILE_EMPTY) {
        movingRight = false;
    } else if (!movingRight && map->GetType(column, row + 1) == TILE_EMPTY) {
        movingRight = true;
    }
}

bool SpawnEnemy(float x, float y, std::int32_t kind, bool facingRight)
{
    Enemy* slot = FirstFreeSlot(enemies);
    // A full pool places nothing, and callers go on placing the rest.
    if (slot == nullptr) {
        return true;
    }
    slot->Reset();
    slot->active = true;
    slot->x = x;
    slot->y = y;
    slot->map = &tileMap;
    slot->facingRight = facingRight;
    slot->movingRight = facingRight;
    slot->SetAnimation(ANIM_STAND);
    slot->kind = kind;
    if (kind < 0 || kind >= ENEMY_KIND_COUNT) {
        // The slot stays in use: no sprites, no size, no movement.
        return false;
    }
    const EnemyKind& entry = ENEMY_KINDS[kind];
    slot->behaviour = entry.behaviour;
    slot->sprites = *entry.sprites;
    slot->acceleration = entry.acceleration;
    slot->maxSpeedX = entry.maxSpeedX;
    slot->jumpStrength = entry.jumpStrength;
    slot->maxSpeedY = entry.maxSpeedY;
    slot->gravity = entry.gravity;
    slot->boxOffsetX = BOX_OFFSET_X;
    slot->boxOffsetY = BOX_OFFSET_Y;
    slot->width = BOX_WIDTH;
    slot->height = BOX_HEIGHT;
    return true;
}

bool RemoveEnemy(std::int32_t index)
{
    if (index < 0 || index >= MAX_ENEMIES) {
        return false;
    }
    enemies[index].active = false;
    return true;
}

void ResetEnemyPool()
{
    for (Enemy& enemy : enemies) {
        enemy.Reset();
    }
}
