// Copies the changing state of play out of the game's objects and back, field by field.
#include "play/route/play_snapshot.h"

#include "actors/player.h"
#include "map/tile_map.h"

namespace {

// Save and Load must name the same fields: one missing from either would keep its value from
// another line of play after a restore.
void Save(const Actor& actor, ActorMotion& motion)
{
    motion.frame = actor.frame;
    motion.animation = actor.animation;
    motion.frameTicks = actor.frameTicks;
    motion.x = actor.x;
    motion.y = actor.y;
    motion.velocityX = actor.velocityX;
    motion.velocityY = actor.velocityY;
    motion.gravity = actor.gravity;
    motion.maxSpeedX = actor.maxSpeedX;
    motion.maxSpeedY = actor.maxSpeedY;
    motion.showOverlay = actor.showOverlay;
    motion.active = actor.active;
    motion.airborne = actor.airborne;
    motion.facingRight = actor.facingRight;
    motion.movedLeft = actor.movedLeft;
    motion.movedRight = actor.movedRight;
    motion.inAir = actor.inAir;
    motion.hitWall = actor.hitWall;
}

// Fields outside ActorMotion keep what the actor holds now, so a snapshot fits only the level and
// the spawned actors it was taken from.
void Load(const ActorMotion& motion, Actor& actor)
{
    actor.frame = motion.frame;
    actor.animation = motion.animation;
    actor.frameTicks = motion.frameTicks;
    actor.x = motion.x;
    actor.y = motion.y;
    actor.velocityX = motion.velocityX;
    actor.velocityY = motion.velocityY;
    actor.gravity = motion.gravity;
    actor.maxSpeedX = motion.maxSpeedX;
    actor.maxSpeedY = motion.maxSpeedY;
    actor.showOverlay = motion.showOverlay;
    actor.active = motion.active;
    actor.airborne = motion.airborne;
    actor.facingRight = motion.facingRight;
    actor.movedLeft = motion.movedLeft;
    actor.movedRight = motion.movedRight;
    actor.inAir = motion.inAir;
    actor.hitWall = motion.hitWall;
}

}  // namespace

// Overwrites every field, so one PlaySnapshot can be used again and again, as the route search
// does for its landing trials.
void TakeSnapshot(PlaySnapshot& snapshot)
{
    Save(player, snapshot.player);
    snapshot.health = player.health;
    snapshot.lives = player.lives;
    snapshot.invulnerableTicks = player.invulnerableTicks;
    snapshot.score = player.score;
    snapshot.hurtSoundPlayed = player.hurtSoundPlayed;
    // Inactive slots are copied too: `active` is part of the motion, so an enemy or item that goes
    // inactive after the snapshot comes back with it.
    for (std::size_t i = 0; i < MAX_ENEMIES; ++i) {
        Save(enemies[i], snapshot.enemies[i]);
        snapshot.enemyAwake[i] = enemies[i].awake;
        snapshot.enemyMovingRight[i] = enemies[i].movingRight;
    }
    for (std::size_t i = 0; i < MAX_ITEMS; ++i) {
        Save(items[i], snapshot.items[i]);
    }
    snapshot.cameraX = tileMap.camera.x;
    snapshot.cameraY = tileMap.camera.y;
    snapshot.checkpointReached = tileMap.checkpointReached;
    snapshot.exitReached = levelExitReached;
}

// Leaves the snapshot as it was, so many trials can start from the same one; the route search
// restores a parent before each input it tries. Whatever a tick changes outside these fields would
// leak from one trial into the next, so new state of play belongs here and in TakeSnapshot.
void RestoreSnapshot(const PlaySnapshot& snapshot)
{
    Load(snapshot.player, player);
    player.health = snapshot.health;
    player.lives = snapshot.lives;
    player.invulnerableTicks = snapshot.invulnerableTicks;
    player.score = snapshot.score;
    player.hurtSoundPlayed = snapshot.hurtSoundPlayed;
    for (std::size_t i = 0; i < MAX_ENEMIES; ++i) {
        Load(snapshot.enemies[i], enemies[i]);
        enemies[i].awake = snapshot.enemyAwake[i];
        enemies[i].movingRight = snapshot.enemyMovingRight[i];
    }
    for (std::size_t i = 0; i < MAX_ITEMS; ++i) {
        Load(snapshot.items[i], items[i]);
    }
    tileMap.camera.x = snapshot.cameraX;
    tileMap.camera.y = snapshot.cameraY;
    tileMap.checkpointReached = snapshot.checkpointReached;
    // A global outside both the player and the map; left set, it would carry an exit reached in
    // one trial into the next.
    levelExitReached = snapshot.exitReached;
}
