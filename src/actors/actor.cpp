// Actor base: one physics step against the map's tile types, the animation table, drawing and box tests.
#include "actors/actor.h"

#include <allegro.h>

#include <cmath>

#include "map/tile_map.h"

// Moves an actor one tick through the tile map, picks its animation, draws it relative to the
// camera and tests boxes for contact. Input or enemy code first puts a speed and the moved flags
// into the actor; Update then probes the map, settles the position, steps the animation and clears
// those inputs, so they must be set anew for each tick. What outlives the tick is hitWall,
// airborne and velocityY, which decide the next turn, jump or fall. Hits go out through the
// virtual OnHit, the exit through this global flag.
bool levelExitReached = false;

namespace {

// For the map every actor is a 32 by 32 square; an edge covers TILE_SIZE - 1 pixels beyond its start.
constexpr std::int32_t SQUARE_SPAN = TILE_SIZE - 1;
// A blocked move to the right leaves the square's right edge 2 pixels short of the cell (x + 31 = c*32 - 3).
constexpr std::int32_t RIGHT_WALL_GAP = 34;
// A blocked move to the left, or a bump from below, leaves a 1-pixel gap past the cell's last pixel.
constexpr std::int32_t LEFT_WALL_GAP = 33;
// Standing actors keep a downward speed of 1 so the next tick probes the floor again and lands anew.
constexpr float STANDING_VELOCITY = 1.0f;
// With gravity's gain capped at one tile height, the probed bottom edge enters the next row at the
// furthest, so no floor row is passed over unprobed.
constexpr float MAX_FALL_INSIDE_MOVE = 32.0f;

}  // namespace

// A datafile is an array closed by a DAT_END entry, so the loop checks up to and including index
// before that object is read. The bitmap still belongs to the datafile; callers must not destroy
// it.
BITMAP* SpriteBitmap(const DATAFILE* sprites, std::int32_t index)
{
    if (sprites == nullptr || index < 0) {
        return nullptr;
    }
    for (std::int32_t i = 0; i <= index; ++i) {
        if (sprites[i].type == DAT_END) {
            return nullptr;
        }
    }
    if (sprites[index].type != DAT_BITMAP) {
        return nullptr;
    }
    return static_cast<BITMAP*>(sprites[index].dat);
}

Actor::Actor()
{
    Actor::Reset();
}

// Leaves the animation table, actorType, both speed limits, hitWall and showOverlay as they were;
// a derived Reset or the spawn code has to set those that matter.
void Actor::Reset()
{
    x = 0.0f;
    y = 0.0f;
    acceleration = 0.0f;
    jumpStrength = 0.0f;
    velocityX = 0.0f;
    velocityY = 0.0f;
    active = false;
    airborne = false;
    facingRight = false;
    gravity = 0.0f;
    movedLeft = false;
    movedRight = false;
    inAir = false;
    map = nullptr;
    sprites = nullptr;
    frame = 0;
    animation = 0;
    frameTicks = 0;
    boxOffsetX = 0.0f;
    boxOffsetY = 0.0f;
    width = 0.0f;
    height = 0.0f;
}

void Actor::OnHit(std::int32_t) {}

bool Actor::Update()
{
    if (!active) {
        return true;
    }
    if (map != nullptr) {
        MoveAndCollide();
    }
    AdvanceAnimation();
    velocityX = 0.0f;
    // Bounded after the move, so the first tick of a jump moves by the full, unbounded velocity.
    if (velocityY > maxSpeedY) {
        velocityY = maxSpeedY;
    } else if (velocityY < -maxSpeedY) {
        velocityY = -maxSpeedY;
    }
    if (inAir) {
        SetAnimation(velocityY <= 0.0f ? ANIM_RISE : ANIM_FALL);
    } else {
        SetAnimation((movedLeft || movedRight) ? ANIM_WALK : ANIM_STAND);
    }
    movedLeft = false;
    movedRight = false;
    inAir = false;
    return true;
}

void Actor::MoveAndCollide()
{
    // Sideways first: the vertical probe then reads the cells under the settled x, not the ones
    // the actor is leaving.
    MoveHorizontally();
    MoveVertically();
}

void Actor::MoveHorizontally()
{
    std::int32_t column = 0;
    std::int32_t code = TILE_EMPTY;
    if (velocityX > 0.0f) {
        // Only the leading edge is probed. At x = 100 and speed 5 it is pixel 136 in column 4; if
        // that is blocked, x becomes 128 - 34 = 94. The same step from there probes pixel 130,
        // meets column 4 again and keeps hitWall set.
        code = ProbeColumn(TruncateToInt(x + velocityX + SQUARE_SPAN), TruncateToInt(y), SQUARE_SPAN, column);
        if (code != TILE_EMPTY) {
            x = static_cast<float>(column * TILE_SIZE - RIGHT_WALL_GAP);
        }
    } else if (velocityX < 0.0f) {
        code = ProbeColumn(TruncateToInt(x + velocityX), TruncateToInt(y), SQUARE_SPAN, column);
        if (code != TILE_EMPTY) {
            x = static_cast<float>(column * TILE_SIZE + LEFT_WALL_GAP);
        }
    } else {
        return;
    }
    if (code == TILE_EMPTY) {
        x += velocityX;
        hitWall = false;
        return;
    }
    // Every non-empty type blocks sideways alike; only the player finds the exit this way.
    hitWall = true;
    if (code == TILE_EXIT && actorType == ACTOR_PLAYER) {
        levelExitReached = true;
    }
}

void Actor::MoveVertically()
{
    std::int32_t row = 0;
    // Zero speed takes the downward half below, so after a bump from underneath the fall starts on
    // the next tick, while airborne, untouched here, still blocks a new jump.
    if (velocityY < 0.0f) {
        const std::int32_t code =
            ProbeRow(TruncateToInt(x), TruncateToInt(y + velocityY), SQUARE_SPAN, row);
        switch (code) {
        case TILE_EMPTY:
            y += velocityY;
            inAir = true;
            velocityY += gravity;
            break;
        case TILE_SOLID:
        case TILE_HURT:
            velocityY = 0.0f;
            y = static_cast<float>(row * TILE_SIZE + LEFT_WALL_GAP);
            if (code == TILE_HURT) {
                OnHit(HIT_TILE);
            }
            break;
        case TILE_BOUNCE:
            velocityY = jumpStrength;
            y = static_cast<float>(row * TILE_SIZE + LEFT_WALL_GAP);
            break;
        case TILE_EXIT:
            if (actorType == ACTOR_PLAYER) {
                levelExitReached = true;
            }
            break;
        default:
            // Unknown codes hold the actor where it is.
            break;
        }
        return;
    }

    const std::int32_t code =
        ProbeRow(TruncateToInt(x), TruncateToInt(y + velocityY + SQUARE_SPAN), SQUARE_SPAN, row);
    switch (code) {
    case TILE_EMPTY:
        y += velocityY;
        velocityY += gravity;
        if (velocityY >= MAX_FALL_INSIDE_MOVE) {
            velocityY = MAX_FALL_INSIDE_MOVE;
        }
        airborne = true;
        inAir = true;
        break;
    case TILE_SOLID:
    case TILE_HURT:
        // Falling at speed 6 from y = 60 probes pixel 97 in row 3, so y becomes 96 - 32 = 64 and
        // the square ends at pixel 95, right above the floor. Clearing airborne is what allows the
        // next jump.
        y = static_cast<float>(row * TILE_SIZE - TILE_SIZE);
        velocityY = STANDING_VELOCITY;
        airborne = false;
        inAir = false;
        if (code == TILE_HURT) {
            OnHit(HIT_TILE);
        }
        break;
    case TILE_BOUNCE:
        y = static_cast<float>(row * TILE_SIZE - TILE_SIZE);
        // Falling onto it throws the actor up; resting on it with no speed pushes it down.
        velocityY = velocityY > 0.0f ? -jumpStrength : jumpStrength;
        // Not airborne although thrown up: a jump added before the next move builds on the throw,
        // for the player -12 - 12 = -24.
        airborne = false;
        inAir = false;
        break;
    case TILE_EXIT:
        if (actorType == ACTOR_PLAYER) {
            levelExitReached = true;
        }
        break;
    default:
        break;
    }
}

std::int32_t Actor::ProbeColumn(std::int32_t pixelX, std::int32_t pixelY, std::int32_t span,
                                std::int32_t& column) const
{
    column = pixelX / TILE_SIZE;
    if (map == nullptr) {
        return TILE_EMPTY;
    }
    // The span is inclusive: from y = 64 it ends at pixel 95 and only row 2 is read, from y = 70
    // it ends at 101 and rows 2 and 3 are. The first non-empty type from the top wins, so a solid
    // cell hides a hurting one below it. The 64-bit sum cannot overflow.
    const std::int64_t last = static_cast<std::int64_t>(pixelY) + span;
    for (std::int32_t row = pixelY / TILE_SIZE; static_cast<std::int64_t>(row) * TILE_SIZE <= last; ++row) {
        const std::int32_t type = map->GetType(column, row);
        if (type != TILE_EMPTY) {
            return type;
        }
    }
    return TILE_EMPTY;
}

std::int32_t Actor::ProbeRow(std::int32_t pixelX, std::int32_t pixelY, std::int32_t span,
                             std::int32_t& row) const
{
    row = pixelY / TILE_SIZE;
    if (map == nullptr) {
        return TILE_EMPTY;
    }
    const std::int64_t last = static_cast<std::int64_t>(pixelX) + span;
    // The leftmost non-empty cell decides, so an actor half on solid ground and half on a hurting
    // tile to its right is not hurt.
    for (std::int32_t column = pixelX / TILE_SIZE; static_cast<std::int64_t>(column) * TILE_SIZE <= last;
         ++column) {
        const std::int32_t type = map->GetType(column, row);
        if (type != TILE_EMPTY) {
            return type;
        }
    }
    return TILE_EMPTY;
}

bool Actor::SetAnimation(std::int32_t index)
{
    if (index < 0 || index >= ANIMATION_COUNT) {
        return false;
    }
    // Asking for the animation already playing must not restart it every tick.
    if (index != animation) {
        animation = index;
        frame = animations[index].firstFrame;
    }
    return true;
}

void Actor::AdvanceAnimation()
{
    if (animation < 0 || animation >= ANIMATION_COUNT) {
        return;
    }
    const Animation& playing = animations[animation];
    // With frames 18 to 25 and a delay of 3, the fourth tick steps the frame, and the whole loop
    // takes 8 * 4 = 32 ticks.
    frameTicks += 1;
    if (frameTicks <= playing.frameDelay) {
        return;
    }
    frameTicks = 0;
    frame += 1;
    if (frame > playing.lastFrame) {
        frame = playing.loop ? playing.firstFrame : playing.lastFrame;
    }
}

bool Actor::Draw(BITMAP* bitmap)
{
    if (!active) {
        return true;
    }
    if (map == nullptr) {
        return false;
    }
    if (sprites == nullptr || bitmap == nullptr) {
        return true;
    }
    const std::int32_t sx = TruncateToInt(x - static_cast<float>(map->camera.x));
    const std::int32_t sy = TruncateToInt(y - static_cast<float>(map->camera.y));
    BITMAP* picture = SpriteBitmap(sprites, frame);
    if (picture != nullptr) {
        if (facingRight) {
            draw_sprite(bitmap, picture, sx, sy);
        } else {
            draw_sprite_h_flip(bitmap, picture, sx, sy);
        }
    }
    if (showOverlay) {
        BITMAP* overlay = SpriteBitmap(sprites, animations[ANIM_OVERLAY].firstFrame);
        if (overlay != nullptr) {
            draw_sprite(bitmap, overlay, sx, sy);
        }
    }
    return true;
}

// Only the actor it is called on can be hurt, so the order of the pair matters. Neither active
// flag is read here; empty slots have to be skipped before the call.
bool Actor::CheckContact(const Actor& other)
{
    const float left = x + boxOffsetX;
    const float top = y + boxOffsetY;
    const float otherLeft = other.x + other.boxOffsetX;
    const float otherTop = other.y + other.boxOffsetY;
    if (!RectsOverlap(left, top, left + width, top + height,
                      otherLeft, otherTop, otherLeft + other.width, otherTop + other.height)) {
        return false;
    }
    // Touching an item only reports the contact; anything else hurts the caller.
    if (other.actorType != ACTOR_ITEM) {
        OnHit(HIT_ENEMY);
    }
    return true;
}

bool Actor::ContainsPoint(float px, float py) const
{
    return PointInRect(px, py, x, y, x + width, y + height);
}

bool Actor::PointInRect(float px, float py, float left, float top, float right, float bottom)
{
    return left <= px && px <= right && top <= py && py <= bottom;
}

// Rejects only when both edges of the first box lie strictly beyond the second, so touching
// counts: 0 to 31 meets 31 to 62 but not 32 to 63.
bool Actor::RectsOverlap(float left1, float top1, float right1, float bottom1,
                         float left2, float top2, float right2, float bottom2)
{
    if (left1 < left2 && right1 < left2) {
        return false;
    }
    if (left1 > right2 && right1 > right2) {
        return false;
    }
    if (top1 < top2 && bottom1 < top2) {
        return false;
    }
    if (top1 > bottom2 && bottom1 > bottom2) {
        return false;
    }
    return true;
}
