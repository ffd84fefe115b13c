// The editor driven tick by tick: held keys and mouse, dialogs answered by the test, sounds and
// music recorded, and a full description of the level to compare before and after.
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "play/level_play.h"
#include "app/main_loop.h"
#include "editor/editor.h"
#include "editor/view/dialogs.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "map/tile_map.h"
#include "session/player_settings.h"
#include "support/frame_loop_modes.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace editor_test {

inline std::vector<std::string> questions;
inline bool answerYes = false;
// The unsaved-changes question: Save when set, else Discard for answerYes and Cancel without it.
inline bool answerSave = false;
// The map size dialog's answer: confirmed with this request, or cancelled when unset.
inline bool confirmMapSize = false;
inline MapSizeRequest mapSizeAnswer;
inline int filesChosen = 0;
inline std::string fileToChoose;
// What the selector was opened with: the folder, or a whole path filled in.
inline std::string selectorOpenedWith;
// The answer to a text question; empty answers Cancel.
inline std::string textAnswer;
inline std::vector<std::string> music;

inline int ChooseFile(const char*, char* path, const char*, int size)
{
    ++filesChosen;
    selectorOpenedWith = path;
    if (fileToChoose.empty()) {
        return 0;
    }
    ustrzcpy(path, size, fileToChoose.c_str());
    return 1;
}

inline const EditorDialogs ANSWERING_DIALOGS = {
    ChooseFile,
    [](const char* text) { questions.push_back(std::string("message: ") + text); },
    [](const char* question) {
        questions.emplace_back(question);
        return answerYes;
    },
    [](const char* question) {
        questions.emplace_back(question);
        if (answerSave) {
            return UNSAVED_SAVE;
        }
        return answerYes ? UNSAVED_DISCARD : UNSAVED_CANCEL;
    },
    [](MapSizeRequest* request) {
        questions.push_back("map size " + std::to_string(request->width) + "x" + std::to_string(request->height));
        if (confirmMapSize) {
            *request = mapSizeAnswer;
        }
        return confirmMapSize;
    },
    [](const char* question, char* text, int size) {
        questions.push_back(std::string("text: ") + question);
        ustrzcpy(text, size, textAnswer.c_str());
        return !textAnswer.empty();
    },
};

inline const GameEffects SILENT_EFFECTS = {
    [](unsigned int) {},
    [](BITMAP*, int) {},
    [](int) {},
    [](std::int32_t, int) {},
    [](std::int32_t tune) { music.push_back("play " + std::to_string(tune)); },
    [] { music.emplace_back("stop"); },
    [](BITMAP*) {},
    [](const char*) {},
};

// Everything of the level that a save, a test play or an undo could change, as comparable text;
// the cells are compared separately.
struct LevelState {
    std::vector<std::int32_t> cells;
    std::string rest;
};

inline LevelState CaptureLevel()
{
    std::ostringstream text;
    text << "size " << tileMap.width << "x" << tileMap.height << "x" << tileMap.layerCount << " start "
         << tileMap.startX << "," << tileMap.startY << " checkpoint " << tileMap.checkpointX << ","
         << tileMap.checkpointY << " reached " << tileMap.checkpointReached << " camera " << tileMap.camera.x << ","
         << tileMap.camera.y << " limits " << tileMap.camera.maxX << "," << tileMap.camera.maxY << " editorView "
         << tileMap.editorView << "\n";
    for (std::int32_t slot = 0; slot < MAX_ENEMIES; ++slot) {
        const Enemy& enemy = enemies[slot];
        if (enemy.active) {
            text << "enemy " << slot << " at " << enemy.x << "," << enemy.y << " kind " << enemy.kind << " facing "
                 << enemy.facingRight << " moving " << enemy.movingRight << " awake " << enemy.awake << " frame "
                 << enemy.frame << " velocity " << enemy.velocityX << "," << enemy.velocityY << "\n";
        }
    }
    for (std::int32_t slot = 0; slot < MAX_ITEMS; ++slot) {
        const Item& item = items[slot];
        if (item.active) {
            text << "item " << slot << " at " << item.x << "," << item.y << " kind " << item.kind << " frame "
                 << item.frame << "\n";
        }
    }
    return {tileMap.layers, text.str()};
}

inline void ExpectSameLevel(const LevelState& expected)
{
    const LevelState now = CaptureLevel();
    EXPECT_EQ(now.rest, expected.rest);
    EXPECT_TRUE(now.cells == expected.cells) << "the cells differ";
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
        questions.clear();
        music.clear();
        answerYes = false;
        answerSave = false;
        confirmMapSize = false;
        filesChosen = 0;
        fileToChoose.clear();
        textAnswer.clear();
        editorDialogs = ANSWERING_DIALOGS;
        savedEffects = gameEffects;
        gameEffects = SILENT_EFFECTS;
        editLayer = 1;
        selectedTile = 1;
        selectedType = 1;
        selectedEnemyKind = 0;
        selectedItemKind = 0;
        placeFacingRight = true;
        // The ground brush and the dimming are saved as they change: into the test's own folder.
        SetSettingsPath(settingsFolder.Path() + "/settings.ini");
        ChangeSettings(Settings{});
        ResetModes(MODE_EDIT, MODE_EDIT);
        ASSERT_TRUE(DoEditInit());
        tileMap.camera.x = 0;
        tileMap.camera.y = 0;
    }

    void TearDown() override
    {
        EditorLeft();
        editorDialogs = LIBRARY_DIALOGS;
        gameEffects = savedEffects;
        ResetModes(MODE_GAME, MODE_NONE);
        ClearInput();
        ChangeSettings(Settings{});
        SetSettingsPath("data//settings.ini");
    }

    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(DoEditLogic());
        }
    }

    static void Mouse(int x, int y, int buttons = 0)
    {
        mouse_x = x;
        mouse_y = y;
        mouse_b = buttons;
    }

    static void Hold(std::initializer_list<int> scancodes)
    {
        for (int scancode : scancodes) {
            key[scancode] = -1;  // the library marks a held key with -1
        }
    }

    static void Release(std::initializer_list<int> scancodes)
    {
        for (int scancode : scancodes) {
            key[scancode] = 0;
        }
    }

    // Holds the keys for one tick and lets them go for the next.
    static void Press(std::initializer_list<int> scancodes)
    {
        Hold(scancodes);
        Tick();
        Release(scancodes);
        Tick();
    }

    // A left-button stroke across cells of one row, one tick per cell.
    static void Stroke(int row, int firstColumn, int lastColumn, int buttons = 1)
    {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            Mouse(column * TILE_SIZE + 5, row * TILE_SIZE + 5, buttons);
            Tick();
        }
        Mouse(lastColumn * TILE_SIZE + 5, row * TILE_SIZE + 5, 0);
        Tick();
    }

    static void Click(int x, int y, int button = 1)
    {
        Mouse(x, y, button);
        Tick();
        Mouse(x, y, 0);
        Tick();
    }

    static std::int32_t ActiveEnemies()
    {
        std::int32_t count = 0;
        for (const Enemy& enemy : enemies) {
            count += enemy.active ? 1 : 0;
        }
        return count;
    }

    static std::int32_t ActiveItems()
    {
        std::int32_t count = 0;
        for (const Item& item : items) {
            count += item.active ? 1 : 0;
        }
        return count;
    }

    GameEffects savedEffects{};
    TempFolder settingsFolder{"editor-settings"};
};

}  // namespace editor_test
