// Every enemy and item the palette offers is drawn as the game draws the placed actor: the extra
// life's "1UP" reads the right way round, and enemies face the way the next one will be placed.
#include <gtest/gtest.h>

#include <allegro.h>

#include "platform/files/datafiles.h"
#include "editor/view/choices.h"
#include "unit/editor/editor_fixture.h"

namespace {

using namespace editor_test;

class EditorChoicePicturesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        const struct {
            DATAFILE** handle;
            const char* path;
        } files[] = {{&itemData, ITEM_DATA_PATH},
                     {&redEnemyData, RED_ENEMY_DATA_PATH},
                     {&greenEnemyData, GREEN_ENEMY_DATA_PATH},
                     {&yellowEnemyData, YELLOW_ENEMY_DATA_PATH},
                     {&greyEnemyData, GREY_ENEMY_DATA_PATH}};
        for (const auto& file : files) {
            *file.handle = load_datafile(file.path);
            ASSERT_NE(*file.handle, nullptr) << file.path;
        }
        played = create_bitmap(CHOICE_PICTURE_SIZE, CHOICE_PICTURE_SIZE);
        offered = create_bitmap(CHOICE_PICTURE_SIZE, CHOICE_PICTURE_SIZE);
    }

    void TearDown() override
    {
        destroy_bitmap(played);
        destroy_bitmap(offered);
        for (DATAFILE** handle : {&itemData, &redEnemyData, &greenEnemyData, &yellowEnemyData, &greyEnemyData}) {
            unload_datafile(*handle);
            *handle = nullptr;
        }
        EditorTest::TearDown();
    }

    // The placed actor drawn by the game beside the palette's picture of the same choice.
    void ExpectSamePicture(Actor& placed, std::int32_t layer, std::int32_t value)
    {
        clear_to_color(played, makecol(0, 0, 0));
        clear_to_color(offered, makecol(0, 0, 0));
        ASSERT_TRUE(placed.Draw(played));
        DrawChoicePicture(offered, layer, value, 0, 0);
        int differing = 0;
        for (int y = 0; y < CHOICE_PICTURE_SIZE; ++y) {
            for (int x = 0; x < CHOICE_PICTURE_SIZE; ++x) {
                differing += getpixel(played, x, y) != getpixel(offered, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "layer " << layer << " choice " << value;
    }

    BITMAP* played = nullptr;
    BITMAP* offered = nullptr;
};

TEST_F(EditorChoicePicturesTest, ThePaletteDrawsEachActorAsPlayDrawsIt)
{
    for (std::int32_t kind = 0; kind <= LAST_ITEM_KIND; ++kind) {
        ResetItemPool();
        ASSERT_TRUE(SpawnItem(0.0f, 0.0f, kind));
        // Each placed coin shows one of its frames at random; the palette shows the first.
        constexpr std::int32_t FIRST_COIN_FRAME = 2;
        if (kind == ITEM_COIN) {
            items[0].frame = FIRST_COIN_FRAME;
        }
        ExpectSamePicture(items[0], EDIT_ITEMS, kind);
    }
    for (const bool facingRight : {true, false}) {
        placeFacingRight = facingRight;
        for (std::int32_t kind = 0; kind <= LAST_ENEMY_KIND; ++kind) {
            BITMAP* picture = EnemyKindPicture(kind);
            ASSERT_NE(picture, nullptr);
            if (picture->w > CHOICE_PICTURE_SIZE || picture->h > CHOICE_PICTURE_SIZE) {
                continue;  // shrunk to fit the palette; nothing to compare pixel for pixel
            }
            ResetEnemyPool();
            ASSERT_TRUE(SpawnEnemy(0.0f, 0.0f, kind, facingRight));
            ExpectSamePicture(enemies[0], EDIT_ENEMIES, kind);
        }
    }
}

}  // namespace
