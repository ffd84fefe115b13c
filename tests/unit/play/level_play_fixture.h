// Level play driven tick by tick in a scratch data folder: levels made by the test, screens, waits,
// fades and sounds replaced by recorders that write what happened into one event list.
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "map/tile_map.h"
#include "play/level_play.h"
#include "support/frame_loop_modes.h"
#include "support/headless.h"
#include "support/held_command.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace play_test {

// Tests start in the build folder, where the generated data lies.
inline const std::filesystem::path BUILD_DIR = std::filesystem::current_path();

inline std::vector<std::string> events;
inline std::vector<int> frequencies;
inline bool continueAnswer = true;

inline void Note(const std::string& event)
{
    events.push_back(event);
}

// A copy of a frame put on the screen from inside a tick.
struct ShownPicture {
    explicit ShownPicture(BITMAP* source) : bitmap(create_bitmap(source->w, source->h))
    {
        blit(source, bitmap, 0, 0, 0, 0, source->w, source->h);
    }
    ~ShownPicture() { destroy_bitmap(bitmap); }
    ShownPicture(const ShownPicture&) = delete;
    ShownPicture& operator=(const ShownPicture&) = delete;
    BITMAP* bitmap;
};

// The last frame shown from inside a tick.
inline std::unique_ptr<ShownPicture>& ShownFrame()
{
    static std::unique_ptr<ShownPicture> frame;
    return frame;
}

inline const GameScreens RECORDING_SCREENS = {
    [] {
        Note("levelComplete");
        return true;
    },
    [] {
        Note("continuePrompt");
        return continueAnswer;
    },
    [] {
        Note("ending");
        return true;
    },
    [](std::int32_t score, std::int32_t level) {
        Note("highScores " + std::to_string(score) + " " + std::to_string(level));
        return true;
    },
    [](std::int32_t score, std::int32_t level) {
        Note("assistedScores " + std::to_string(score) + " " + std::to_string(level));
        return true;
    },
};

inline const GameEffects RECORDING_EFFECTS = {
    [](unsigned int ms) { Note("rest " + std::to_string(ms)); },
    [](BITMAP*, int step) { Note("fadeIn " + std::to_string(step)); },
    [](int step) { Note("fadeOut " + std::to_string(step)); },
    [](std::int32_t sound, int frequency) {
        Note("sound " + std::to_string(sound));
        frequencies.push_back(frequency);
    },
    [](std::int32_t music) { Note("music " + std::to_string(music)); },
    [] { Note("stopMusic"); },
    [](BITMAP* bitmap) {
        Note("showFrame");
        ShownFrame() = std::make_unique<ShownPicture>(bitmap);
    },
    [](const char* text) { Note(std::string("message ") + text); },
};

// Floor row and the start standing on it, in a level 30 by 20 cells.
constexpr std::int32_t FLOOR_ROW = 10;
constexpr float FLOOR_Y = static_cast<float>((FLOOR_ROW - 1) * TILE_SIZE);
constexpr float START_X = 64.0f;

// A plain level: a floor, the start at its left end, the checkpoint far away.
inline TinyLevelFile FloorLevel(std::int32_t width = 30, float startX = START_X)
{
    TinyLevelFile level(width, 20);
    for (std::int32_t column = 0; column < width; ++column) {
        level.SetCell(TYPE_LAYER, column, FLOOR_ROW, TILE_SOLID);
    }
    level.startX = startX;
    level.startY = FLOOR_Y;
    level.checkpointX = static_cast<float>((width - 2) * TILE_SIZE);
    level.checkpointY = FLOOR_Y;
    return level;
}

// A floor with an exit cell standing on it in column 8: walking right reaches it in about 32 ticks.
inline TinyLevelFile ExitLevel(float startX = START_X)
{
    TinyLevelFile level = FloorLevel(30, startX);
    level.SetCell(TYPE_LAYER, 8, FLOOR_ROW - 1, TILE_EXIT);
    return level;
}

inline void WriteLevel(std::int32_t index, const TinyLevelFile& level)
{
    level.WriteTo(levelFiles[index]);
}

inline int Count(const std::string& event)
{
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// Position of an event in the list, or -1.
inline int Find(const std::string& event)
{
    auto it = std::find(events.begin(), events.end(), event);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
}

class LevelPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
        savedScreens = gameScreens;
        savedEffects = gameEffects;
        gameScreens = RECORDING_SCREENS;
        gameEffects = RECORDING_EFFECTS;
        events.clear();
        frequencies.clear();
        ShownFrame().reset();
        continueAnswer = true;
        ResetModes(MODE_GAME, MODE_GAME);
        levelExitReached = false;
        std::filesystem::create_directories("data/levels");
        std::filesystem::create_directories("data/misc");
        std::filesystem::copy_file(BUILD_DIR / "data/misc/interface.dat", "data/misc/interface.dat");
        // The game loads no datafile its sums do not vouch for.
        std::filesystem::copy_file(BUILD_DIR / "data/datafiles.sums", "data/datafiles.sums");
    }

    void TearDown() override
    {
        DoGameExit();
        gameScreens = savedScreens;
        gameEffects = savedEffects;
        ResetModes(MODE_GAME, MODE_NONE);
        ClearInput();
    }

    // Starts a game, as the frame loop's first tick of play would, and forgets what its start recorded.
    void StartGame()
    {
        ASSERT_TRUE(DoGameInit());
        ResetModes(MODE_GAME, MODE_GAME);
        events.clear();
    }

    // Moves the running game onto another level as a level exit would.
    void JumpToLevel(std::int32_t index)
    {
        levelIndex = index;
        ResetEnemyPool();
        ResetItemPool();
        ASSERT_TRUE(LoadLevelFile(levelFiles[index]));
        PlaceAtStart(false);
    }

    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(GameLogicLoop());
        }
    }

    // Ticks until the event shows (at most `limit` ticks); false when it never did.
    bool TickUntil(const std::string& event, int limit = 200)
    {
        for (int i = 0; i < limit && Find(event) < 0; ++i) {
            if (!GameLogicLoop()) {
                return false;
            }
        }
        return Find(event) >= 0;
    }

    GameScreens savedScreens{};
    GameEffects savedEffects{};
    ScratchDir dir;
};

}  // namespace play_test
