// Base of everything that moves or can be touched in a level: physics against tile types, animation, drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "map/world_units.h"

struct BITMAP;
struct DATAFILE;
class TileMap;

enum AnimationIndex : std::int32_t {
    ANIM_STAND = 0,
    ANIM_WALK = 1,
    ANIM_RISE = 2,
    ANIM_FALL = 3,
    ANIM_OVERLAY = 4,
};
constexpr std::int32_t ANIMATION_COUNT = 5;

enum ActorType : std::int32_t {
    ACTOR_PLAYER = 0,
    ACTOR_ENEMY = 1,
    ACTOR_ITEM = 2,
};

enum HitCode : std::int32_t {
    HIT_TILE = 0,
    HIT_ENEMY = 1,
};

struct Animation {
    std::int32_t firstFrame = 0;
    std::int32_t lastFrame = 0;
    // The frame advances once frameTicks exceeds this, so each frame shows frameDelay + 1 ticks.
    std::int32_t frameDelay = 0;
    bool loop = false;
};

// Set by the player's tile collision on a TILE_EXIT cell; level play acts on it and clears it.
extern bool levelExitReached;

class Actor {
public:
    DATAFILE* sprites = nullptr;
    Animation animations[ANIMATION_COUNT];
    std::int32_t frame = 0;
    std::int32_t animation = 0;
    std::int32_t frameTicks = 0;
    bool showOverlay = false;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float acceleration = 0.0f;
    float jumpStrength = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float maxSpeedX = 0.0f;
    float maxSpeedY = 0.0f;
    float boxOffsetX = 0.0f;
    float boxOffsetY = 0.0f;
    bool active = false;
    bool airborne = false;
    bool facingRight = false;
    float gravity = 0.0f;
    std::int32_t actorType = ACTOR_PLAYER;
    bool movedLeft = false;
    bool movedRight = false;
    bool inAir = false;
    bool hitWall = false;
    TileMap* map = nullptr;

    Actor();
    virtual ~Actor() = default;

protected:
    // Only a whole enemy or item is copied (a slot put back exactly), never a slice of one.
    Actor(const Actor&) = default;
    Actor& operator=(const Actor&) = default;

public:

    virtual bool Update();
    virtual bool Draw(BITMAP* bitmap);
    virtual void Reset();
    virtual void OnHit(std::int32_t code);

    void MoveAndCollide();
    std::int32_t ProbeColumn(std::int32_t pixelX, std::int32_t pixelY, std::int32_t span, std::int32_t& column) const;
    std::int32_t ProbeRow(std::int32_t pixelX, std::int32_t pixelY, std::int32_t span, std::int32_t& row) const;
    bool SetAnimation(std::int32_t index);
    void AdvanceAnimation();
    bool CheckContact(const Actor& other);
    bool ContainsPoint(float px, float py) const;

    static bool PointInRect(float px, float py, float left, float top, float right, float bottom);
    static bool RectsOverlap(float left1, float top1, float right1, float bottom1,
                             float left2, float top2, float right2, float bottom2);

private:
    void MoveHorizontally();
    void MoveVertically();
};

// The bitmap that is object `index` of a datafile, or none when there is no such bitmap.
BITMAP* SpriteBitmap(const DATAFILE* sprites, std::int32_t index);

// The lowest free slot of a pool of actors, or none when every slot is in play.
template <typename T, std::size_t N>
T* FirstFreeSlot(T (&pool)[N])
{
    for (T& actor : pool) {
        if (!actor.active) {
            return &actor;
        }
    }
    return nullptr;
}
