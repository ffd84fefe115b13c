// The player: its command, hits and invulnerability, collecting items, and the set-up for a game or a new life.
#include "actors/player.h"

#include <allegro.h>

#include "actors/item.h"
#include "map/tile_map.h"
#include "platform/files/datafiles.h"
#include "platform/input/play_input.h"

// Turns commands, hits and pickups into changes of one global figure, then hands each tick to
// Actor::Update. OnHit starts the invulnerability count that Update runs down, and
// NoteEnemyContact shares with Update the flag that keeps the hurt sound from repeating.
// PrepareForGame sets up everything from scratch, while PrepareForContinue and Revive restore only
// part of the state and leave score and position alone.
Player player;

namespace {

// Used as both acceleration and top speed, so from a standstill one tick of a held key gives full
// walking speed.
constexpr float WALK_SPEED = 5.0f;
constexpr float JUMP_STRENGTH = 12.0f;
constexpr float GRAVITY = 0.5f;
constexpr float MAX_FALL_SPEED = 16.0f;
constexpr float BOX_OFFSET_X = 7.0f;
constexpr float BOX_OFFSET_Y = 1.0f;
constexpr float BOX_WIDTH = 15.0f;
constexpr float BOX_HEIGHT = 30.0f;

constexpr std::int32_t MAX_LIVES_FROM_ITEMS = 10;
constexpr std::int32_t HEALTH_POINTS = 400;
constexpr std::int32_t HEALTH_AT_FULL_POINTS = 1000;
constexpr std::int32_t EXTRA_LIFE_POINTS = 1000;
constexpr std::int32_t EXTRA_LIFE_AT_MAX_POINTS = 5000;
constexpr std::int32_t COIN_POINTS = 100;

// Object indices of "data//player//dude.dat"; objects 1 to 17 are not used.
constexpr Animation PLAYER_ANIMATIONS[ANIMATION_COUNT] = {
    {0, 0, 5, true},    // ANIM_STAND
    {18, 25, 3, true},  // ANIM_WALK: each frame shows 4 ticks
    {26, 26, 5, true},  // ANIM_RISE
    {27, 27, 5, true},  // ANIM_FALL
    {28, 28, 5, true},  // ANIM_OVERLAY: the invulnerability picture
};

}  // namespace

bool Player::ReadInput(const PlayInput& input)
{
    // Left wins when both walking keys are held.
    if (input.left) {
        velocityX -= acceleration;
        facingRight = false;
        if (velocityX < -maxSpeedX) {
            velocityX = -maxSpeedX;
        }
        movedLeft = true;
    } else if (input.right) {
        velocityX += acceleration;
        facingRight = true;
        if (velocityX > maxSpeedX) {
            velocityX = maxSpeedX;
        }
        movedRight = true;
    }
    // Upward speed is negative. Setting airborne at once stops a held jump key from adding a
    // second jump before landing.
    if (input.jump && !airborne) {
        velocityY -= jumpStrength;
        inAir = true;
        airborne = true;
        return true;
    }
    return false;
}

// With no new hit, 90 updates bring the count from 90 to 0 and the 91st takes the overlay off and
// frees the hurt sound.
bool Player::Update()
{
    if (invulnerableTicks > 0) {
        invulnerableTicks -= 1;
    } else {
        showOverlay = false;
        hurtSoundPlayed = false;
    }
    Actor::Update();
    return true;
}

void Player::Reset()
{
    Actor::Reset();
    for (std::int32_t i = 0; i < ANIMATION_COUNT; ++i) {
        animations[i] = PLAYER_ANIMATIONS[i];
    }
    health = 0;
    lives = 0;
    invulnerableTicks = 0;
    score = 0;
    invincible = false;
    actorType = ACTOR_PLAYER;
}

// Starting from health 2, a first hit leaves 1; a second one after the invulnerability leaves 0,
// clears active and takes a life. The invincible return comes first, so it also skips the life
// check at the end.
void Player::OnHit(std::int32_t code)
{
    if (invincible) {
        return;
    }
    if ((code == HIT_TILE || code == HIT_ENEMY) && invulnerableTicks <= 0) {
        invulnerableTicks = INVULNERABLE_TICKS;
        showOverlay = true;
        health -= 1;
    }
    // Runs even while invulnerable: a second hit in the tick that emptied health costs another life.
    if (health <= 0) {
        active = false;
        lives -= 1;
    }
}

// Reports the old state of the flag while setting it, so repeated contacts get true once until
// Update clears it.
bool Player::NoteEnemyContact()
{
    const bool due = !hurtSoundPlayed;
    hurtSoundPlayed = true;
    return due;
}

// Ignores both invincible and invulnerableTicks, unlike OnHit.
void Player::LoseLife()
{
    health = 0;
    active = false;
    lives -= 1;
}

void Player::StopMoving()
{
    velocityX = 0.0f;
    velocityY = 0.0f;
}

void Player::Collect(std::int32_t kind)
{
    switch (kind) {
    case ITEM_HEALTH:
        if (health >= FULL_HEALTH) {
            score += HEALTH_AT_FULL_POINTS;
        } else {
            health += 1;
            score += HEALTH_POINTS;
        }
        break;
    case ITEM_EXTRA_LIFE:
        // At 10 lives the item pays 5000 points in place of a life and 1000 points.
        if (lives >= MAX_LIVES_FROM_ITEMS) {
            score += EXTRA_LIFE_AT_MAX_POINTS;
        } else {
            lives += 1;
            score += EXTRA_LIFE_POINTS;
        }
        break;
    case ITEM_COIN:
        score += COIN_POINTS;
        break;
    default:
        break;
    }
}

void Player::PrepareForGame()
{
    // Must come first: it zeroes health, lives and score and loads the animations, so the values
    // set below would otherwise be lost.
    Reset();
    acceleration = WALK_SPEED;
    maxSpeedX = WALK_SPEED;
    jumpStrength = JUMP_STRENGTH;
    gravity = GRAVITY;
    maxSpeedY = MAX_FALL_SPEED;
    boxOffsetX = BOX_OFFSET_X;
    boxOffsetY = BOX_OFFSET_Y;
    width = BOX_WIDTH;
    height = BOX_HEIGHT;
    active = true;
    x = 0.0f;
    y = 0.0f;
    velocityX = 0.0f;
    velocityY = 0.0f;
    map = &tileMap;
    sprites = playerData;
    health = FULL_HEALTH;
    lives = STARTING_LIVES;
}

void Player::PrepareForContinue()
{
    health = FULL_HEALTH;
    lives = STARTING_LIVES;
    SetAnimation(ANIM_STAND);
    invulnerableTicks = 0;
    hurtSoundPlayed = false;
    active = true;
}

// Leaves lives alone, because OnHit or LoseLife has already taken one. The zero count lets the
// next Update clear the overlay and the hurt sound flag.
void Player::Revive()
{
    active = true;
    gravity = GRAVITY;
    maxSpeedX = WALK_SPEED;
    maxSpeedY = MAX_FALL_SPEED;
    velocityX = 0.0f;
    velocityY = 0.0f;
    SetAnimation(ANIM_STAND);
    health = FULL_HEALTH;
    invulnerableTicks = 0;
}
