// The generated menus datafile holds, at every index the front-end screens use, the kind they use.
#include <gtest/gtest.h>

#include <allegro.h>

#include "platform/files/datafiles.h"
#include "frontend/menus_data.h"
#include "support/headless.h"

TEST(MenusDatafile, HoldsPicturesTheFontAndTunesWhereTheScreensLookForThem)
{
    StartHeadlessAllegro();
    DATAFILE* data = load_datafile(MENUS_DATA_PATH);
    ASSERT_NE(data, nullptr) << "the build did not generate " << MENUS_DATA_PATH;
    int count = 0;
    while (data[count].type != DAT_END) {
        ++count;
    }
    ASSERT_GE(count, INTRO_PICTURE_3 + 1);
    for (int i = 0; i <= INTRO_PICTURE_3; ++i) {
        SCOPED_TRACE(i);
        if (i == TABLE_FONT) {
            EXPECT_EQ(data[i].type, DAT_FONT);
        } else if (i >= CONTINUE_TUNE && i < FIRST_LEVEL_COMPLETE_TUNE + LEVEL_COMPLETE_TUNE_COUNT) {
            EXPECT_EQ(data[i].type, DAT_MIDI);
        } else if (i != 32) {  // 32 is not used
            ASSERT_EQ(data[i].type, DAT_BITMAP);
            auto* picture = static_cast<BITMAP*>(data[i].dat);
            EXPECT_LE(picture->w, 640);
            EXPECT_LE(picture->h, 480);
        }
    }
    // The intro's last picture fills the screen.
    auto* titleScreen = static_cast<BITMAP*>(data[INTRO_PICTURE_3].dat);
    EXPECT_EQ(titleScreen->w, 640);
    EXPECT_EQ(titleScreen->h, 480);
    unload_datafile(data);
}
