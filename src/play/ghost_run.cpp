// The ghost's path traced headless from the best run, its translucent figure and the splits.
#include "play/ghost_run.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "map/world_units.h"
#include "platform/run/test_events.h"
#include "play/play_tick.h"
#include "play/replay_check.h"
#include "play/run_recording.h"
#include "play/watch_state.h"

// Replays a best run without drawing, records the hero's pose after each tick, and shows those
// poses beside live play as a translucent figure with time splits. PrepareGhost comes first and
// fills the shared ghost state through TraceGhostPath; ConfirmGhostLevel drops it when the loaded
// level is another one. AdvanceGhost then moves it one pose per call and starts the splits, which
// the drawing functions read. While this pointer is null, no ghost is prepared.
bool (*ghostBestRun)(std::int32_t index, Replay& best) = nullptr;

namespace {

// About half opaque: seen clearly, never mistaken for the live figure.
constexpr int GHOST_ALPHA = 128;
constexpr std::uint32_t TICKS_PER_SECOND = 30;
constexpr std::uint32_t SPLIT_SHOWN_TICKS = SPLIT_SHOWN_SECONDS * TICKS_PER_SECOND;
constexpr int SPLIT_Y = 44;
constexpr int SPLIT_SHADOW = 1;

struct GhostState {
    GhostPath path;
    std::uint8_t levelSha256[32] = {};
    bool present = false;
    bool hidden = false;
    // Counts the calls of AdvanceGhost that moved the ghost, and serves directly as the index into
    // path.poses.
    std::uint32_t ticks = 0;
    Split split;
    std::uint32_t splitTicksLeft = 0;
};
GhostState ghost;

// Allegro 4 draws no flipped sprite translucent: flipped copies of the hero's frames, made once.
const DATAFILE* flippedFrom = nullptr;
// Owns the copies. A null entry marks a frame that could not be copied, so it is not tried again
// until the cache is released.
std::map<std::int32_t, BITMAP*> flippedFrames;

BITMAP* FlippedFrame(const DATAFILE* sprites, std::int32_t frame)
{
    // The cache is keyed by frame number alone, so another set of sprites must empty it first. The
    // release also nulls flippedFrom, hence the assignment after it.
    if (sprites != flippedFrom) {
        ReleaseGhostPictures();
        flippedFrom = sprites;
    }
    auto found = flippedFrames.find(frame);
    if (found != flippedFrames.end()) {
        return found->second;
    }
    BITMAP* picture = SpriteBitmap(sprites, frame);
    BITMAP* copy = nullptr;
    if (picture != nullptr) {
        copy = create_bitmap_ex(bitmap_color_depth(picture), picture->w, picture->h);
        if (copy != nullptr) {
            // Pixels the flipped sprite leaves out keep the mask colour and so stay transparent
            // when the copy is drawn.
            clear_to_color(copy, bitmap_mask_color(copy));
            draw_sprite_h_flip(copy, picture, 0, 0);
        }
    }
    flippedFrames[frame] = copy;
    return copy;
}

GhostPose PoseOfPlayer()
{
    GhostPose pose;
    pose.x = player.x;
    pose.y = player.y;
    pose.frame = player.frame;
    pose.facingRight = player.facingRight;
    return pose;
}

std::string DifferenceText(std::uint32_t runTicks, std::uint32_t bestTicks)
{
    const bool behind = runTicks > bestTicks;
    // Subtracts the smaller from the larger, as unsigned values would wrap. Being 46 ticks behind
    // gives (460 + 15) / 30 = 15 tenths, shown as "+1.5"; one tick behind gives "+0.0", where only
    // the sign tells it from a tie.
    const std::uint32_t apart = behind ? runTicks - bestTicks : bestTicks - runTicks;
    // To the nearest tenth: a split a tick behind is not shown as level.
    const std::uint32_t tenths = (apart * 10 + TICKS_PER_SECOND / 2) / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof(text), "%c%u.%u", apart == 0 ? ' ' : (behind ? '+' : '-'), tenths / 10, tenths % 10);
    return text;
}

void ShowSplit(std::uint32_t bestTicks)
{
    // Zero means the best run never reached that point, so there is nothing to compare with.
    if (bestTicks == 0) {
        return;
    }
    ghost.split = MakeSplit(ghost.ticks, bestTicks);
    ghost.splitTicksLeft = SPLIT_SHOWN_TICKS;
}

}  // namespace

bool TraceGhostPath(const Replay& best, const std::string& levelPath, GhostPath& path)
{
    // The game's state is global: everything the headless run changes is put back afterwards.
    const Player livePlayer = player;
    const LevelContents liveLevel = tileMap;
    std::vector<Enemy> liveEnemies(std::begin(enemies), std::end(enemies));
    std::vector<Item> liveItems(std::begin(items), std::end(items));
    const bool liveExit = levelExitReached;

    path = GhostPath();
    std::string reason;
    bool traced = StartReplayLevel(best, levelPath, reason);
    if (traced) {
        // Pose 0 is the start, before any tick, so pose N is the hero after tick N.
        path.poses.push_back(PoseOfPlayer());
        std::uint32_t tick = 0;
        bool ended = false;
        for (const ReplayRun& run : best.runs) {
            for (std::uint32_t count = 0; count < run.ticks && !ended; ++count) {
                // Paused ticks add neither a pose nor time, so the path holds only ticks that were
                // played.
                if ((run.command & REPLAY_PAUSED) != 0) {
                    continue;
                }
                const PlayTickResult result = RunPlayTick(PlayInputOf(run.command));
                ++tick;
                path.poses.push_back(PoseOfPlayer());
                // Keeps the first checkpoint only. Ticks count from 1, which leaves 0 free to mean
                // not reached.
                if (result.checkpointReached && path.checkpointTick == 0) {
                    path.checkpointTick = tick;
                }
                if (result.exitReached) {
                    path.exitTick = tick;
                    ended = true;
                } else if (!result.PlayGoesOn()) {
                    ended = true;
                }
            }
        }
        // Only a run that reached the exit on its one life is a ghost.
        traced = path.exitTick != 0;
    }

    // Runs after a failed start too, since StartReplayLevel may already have changed part of the
    // live state.
    player = livePlayer;
    static_cast<LevelContents&>(tileMap) = liveLevel;
    std::copy(liveEnemies.begin(), liveEnemies.end(), std::begin(enemies));
    std::copy(liveItems.begin(), liveItems.end(), std::begin(items));
    levelExitReached = liveExit;
    if (!traced) {
        path = GhostPath();
    }
    return traced;
}

Split MakeSplit(std::uint32_t runTicks, std::uint32_t bestTicks)
{
    Split split;
    split.text = RunTimeText(runTicks) + "  " + DifferenceText(runTicks, bestTicks);
    // A tie counts as ahead, so it is drawn in the colour of a good split.
    split.ahead = runTicks <= bestTicks;
    return split;
}

void PrepareGhost(std::int32_t index, const std::string& levelPath)
{
    ForgetGhost();
    Replay best;
    // The null test must stay first, as the call goes through the pointer. Assisted runs and runs
    // begun at a checkpoint give no ghost.
    if (ghostBestRun == nullptr || !ghostBestRun(index, best) || IsAssistedRun(best.header) ||
        best.header.fromCheckpoint) {
        return;
    }
    if (!TraceGhostPath(best, levelPath, ghost.path)) {
        return;
    }
    std::copy(std::begin(best.header.levelSha256), std::end(best.header.levelSha256), std::begin(ghost.levelSha256));
    // Set only after the trace has succeeded; until then the other functions treat the level as
    // having no ghost.
    ghost.present = true;
    EmitEvent("ghost", static_cast<int>(ghost.path.exitTick));
}

void ConfirmGhostLevel(const std::string& loadedDigest)
{
    // The path fits only the level it was recorded on. The digest passed in has to be in the text
    // form that Sha256Hex returns.
    if (ghost.present && loadedDigest != Sha256Hex(ghost.levelSha256)) {
        ForgetGhost();
    }
}

void AdvanceGhost(const PlayTickResult& result)
{
    // Counts down before a new split can start, so a fresh one keeps its full time. It also runs
    // without a ghost, letting a split already shown expire.
    if (ghost.splitTicksLeft > 0) {
        --ghost.splitTicksLeft;
    }
    if (!ghost.present || ghost.hidden) {
        return;
    }
    ++ghost.ticks;
    if (result.checkpointReached) {
        ShowSplit(ghost.path.checkpointTick);
    }
    // Comes after the checkpoint, so if both fall on one tick the exit's split is the one shown.
    if (result.exitReached) {
        ShowSplit(ghost.path.exitTick);
    }
}

void HideGhost()
{
    // Stays set until ForgetGhost resets the state, and AdvanceGhost stops counting meanwhile.
    ghost.hidden = true;
    ghost.splitTicksLeft = 0;
}

void ForgetGhost()
{
    ghost = GhostState();
}

bool GhostShowing()
{
    // The size test keeps the index in DrawGhost within the poses. The figure is last shown at its
    // exit pose and vanishes once live play takes longer than the best run.
    return ghost.present && !ghost.hidden && ghost.ticks < ghost.path.poses.size() &&
           ghost.ticks <= ghost.path.exitTick;
}

bool SplitShowing()
{
    return ghost.splitTicksLeft > 0;
}

const Split& CurrentSplit()
{
    return ghost.split;
}

const GhostPath& CurrentGhostPath()
{
    return ghost.path;
}

void DrawGhost(BITMAP* bitmap)
{
    if (!GhostShowing() || player.sprites == nullptr) {
        return;
    }
    const GhostPose& pose = ghost.path.poses[ghost.ticks];
    BITMAP* picture =
        pose.facingRight ? SpriteBitmap(player.sprites, pose.frame) : FlippedFrame(player.sprites, pose.frame);
    if (picture == nullptr) {
        return;
    }
    // Set before every draw: other screens (the file selector) change the drawing mode and blender.
    solid_mode();
    set_trans_blender(0, 0, 0, GHOST_ALPHA);
    // Poses are in level coordinates, so the live camera is subtracted to place the figure in the
    // view.
    draw_trans_sprite(bitmap, picture, TruncateToInt(pose.x - static_cast<float>(tileMap.camera.x)),
                      TruncateToInt(pose.y - static_cast<float>(tileMap.camera.y)));
}

void DrawSplit(BITMAP* bitmap)
{
    if (ghost.splitTicksLeft == 0) {
        return;
    }
    const char* text = ghost.split.text.c_str();
    const int x = SCREEN_W / 2 - text_length(font, text) / 2;
    // The dark copy goes first, one pixel down and right, so that the coloured text lies over it.
    textout_ex(bitmap, font, text, x + SPLIT_SHADOW, SPLIT_Y + SPLIT_SHADOW, makecol(0, 0, 0), -1);
    const int colour = ghost.split.ahead ? makecol(90, 230, 90) : makecol(240, 70, 60);
    textout_ex(bitmap, font, text, x, SPLIT_Y, colour, -1);
}

void ReleaseGhostPictures()
{
    // Destroys only the flipped copies; unflipped pictures come from the sprites and are not held
    // here.
    for (auto& frame : flippedFrames) {
        if (frame.second != nullptr) {
            destroy_bitmap(frame.second);
        }
    }
    flippedFrames.clear();
    flippedFrom = nullptr;
}
