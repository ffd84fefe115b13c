// The tick's core on its own: the same commands from the same start give the same play, tick for
// tick (what a replay rests on), and the result says what happened.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "play/level_setup.h"
#include "play/play_tick.h"
#include "support/headless.h"
#include "support/held_command.h"
#include "support/shipped_levels.h"

namespace {

// A long, varied recording: mostly right, now and then left or standing, jumps in bursts.
std::vector<PlayInput> Recording(std::size_t ticks)
{
    std::vector<PlayInput> recording;
    std::uint32_t state = 12345u;
    PlayInput held = WALK_RIGHT;
    for (std::size_t tick = 0; tick < ticks; ++tick) {
        state = state * 1664525u + 1013904223u;
        if (tick % 8 == 0) {
            const std::uint32_t draw = (state >> 16) % 10;
            held.left = draw == 0;
            held.right = draw >= 3;
            held.jump = (state >> 8) % 3 == 0;
        }
        recording.push_back(held);
    }
    return recording;
}

struct Happened {
    int jumps = 0;
    int taken = 0;
    int hits = 0;
    int livesLost = 0;
};

// Everything of play that a tick can change and a player can tell, as text: a line per tick.
std::string Play(const std::string& level, const std::vector<PlayInput>& recording, Happened& happened)
{
    std::ostringstream out;
    EXPECT_TRUE(StartLevelFile(level.c_str())) << level;
    for (const PlayInput& input : recording) {
        const PlayTickResult result = RunPlayTick(input);
        happened.jumps += result.jumped ? 1 : 0;
        happened.taken += result.itemsTaken;
        happened.hits += result.healthLost > 0 ? 1 : 0;
        happened.livesLost += result.lifeLost != LifeLost::NONE ? 1 : 0;
        out << player.x << ' ' << player.y << ' ' << player.velocityY << ' ' << player.health << ' ' << player.lives
            << ' ' << player.score << ' ' << player.invulnerableTicks << ' ' << tileMap.camera.x << ' '
            << tileMap.camera.y << ' ' << result.jumped << result.enemyHit << result.healthLost
            << result.checkpointReached << result.itemsTaken << static_cast<int>(result.lifeLost)
            << result.exitReached;
        for (const Enemy& enemy : enemies) {
            if (enemy.active) {
                out << ' ' << enemy.x << ',' << enemy.y << (enemy.awake ? "a" : "");
            }
        }
        out << '\n';
        if (!result.PlayGoesOn()) {
            break;
        }
    }
    return out.str();
}

TEST(PlayTickTest, TheSameCommandsFromTheSameStartPlayTheSameTickForTick)
{
    StartHeadlessAllegro();
    const std::vector<PlayInput> recording = Recording(1500);
    Happened happened;
    for (const int number : {1, 3, 6}) {
        SCOPED_TRACE(shipped::LevelFile(number));
        const std::string first = Play(shipped::LevelFile(number), recording, happened);
        // Another level played in between must leave nothing behind that the next start keeps.
        Happened ignored;
        Play(shipped::LevelFile(8), Recording(300), ignored);
        const std::string second = Play(shipped::LevelFile(number), recording, ignored);
        EXPECT_EQ(first, second);
    }
    // The recording is worth replaying: it jumps, takes items, is hit and loses a life.
    EXPECT_GT(happened.jumps, 20);
    EXPECT_GT(happened.taken, 10);
    EXPECT_GT(happened.hits, 0);
    EXPECT_GT(happened.livesLost, 0);
}

}  // namespace
