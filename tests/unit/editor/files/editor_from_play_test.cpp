// Shift+F6 in play opens the level being played in the editor, clean and named, with the view
// where play's camera was; F6 alone keeps the empty map.
#include <gtest/gtest.h>

#include <string>

#include "actors/level_actors.h"
#include "editor/view/title.h"
#include "unit/editor/editor_fixture.h"
#include "play/level_list.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

using namespace editor_test;

class EditorFromPlayTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        savedGame = gameMode;
        gameMode = {[] { return true; }, [] { return true; }, [](BITMAP*) { return true; }, [] { return true; }, nullptr};
        TinyLevelFile level(60, 40);
        level.SetCell(1, 30, 20, 12);
        level.WriteTo(dir.Path() + "/played.map");
        PlaySingleLevel(dir.Path() + "/played.map");
    }

    void TearDown() override
    {
        PlaySingleLevel("");
        gameMode = savedGame;
        EditorTest::TearDown();
    }

    // Leaves the editor for play, then switches back with the keys held.
    static void SwitchFromPlay(std::initializer_list<int> keys, std::int32_t cameraX, std::int32_t cameraY)
    {
        Hold({KEY_F5});
        ASSERT_TRUE(GameLogicLoop());
        Release({KEY_F5});
        ASSERT_TRUE(GameLogicLoop());
        ASSERT_EQ(previousMode, MODE_GAME);
        // Play left the map as the played level, with its camera somewhere in it.
        ASSERT_TRUE(LoadLevelFile((dir_path + "/played.map").c_str()));
        tileMap.camera.SetPosition(cameraX, cameraY);
        Hold(keys);
        ASSERT_TRUE(GameLogicLoop());
        Release(keys);
    }

    static inline std::string dir_path;
    ScratchDir dir;
    ModeFunctions savedGame{};
};

TEST_F(EditorFromPlayTest, ShiftF6OpensThePlayedLevelWhereTheCameraWasAndF6TheEmptyMap)
{
    dir_path = dir.Path();
    SwitchFromPlay({KEY_LSHIFT, KEY_F6}, 512, 320);
    EXPECT_EQ(currentMode, MODE_EDIT);
    EXPECT_EQ(tileMap.width, 60);
    EXPECT_EQ(tileMap.GetCode(1, 30, 20), 12);
    EXPECT_TRUE(tileMap.editorView);
    EXPECT_EQ(tileMap.camera.x, 512);
    EXPECT_EQ(tileMap.camera.y, 320);
    EXPECT_FALSE(editHistory.IsDirty());
    EXPECT_EQ(EditorTitleText(), "played.map - Brellox!!!1");

    SwitchFromPlay({KEY_F6}, 64, 32);
    EXPECT_EQ(currentMode, MODE_EDIT);
    EXPECT_EQ(tileMap.width, 100) << "F6 alone: the empty map, as always";
    EXPECT_EQ(tileMap.GetCode(1, 30, 20), 0);
    EXPECT_EQ(EditorTitleText(), "untitled - Brellox!!!1");
}

}  // namespace
