// The picture's size for each desktop, in a window and full screen, for auto, fit and each whole
// scale; and the smooth reduction that shows it between two whole scales.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/display/display_mode.h"
#include "platform/display/presenter.h"
#include "session/settings_file.h"
#include "support/headless.h"

namespace {

struct Desktop {
    int width;
    int height;
};

// The order is the row order of both tables below. The test uses one index for all three, so a
// desktop added here needs a row in each.
const Desktop DESKTOPS[] = {{640, 480},   {1024, 768},  {1280, 720},  {1366, 768},
                            {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160}};
// The order is the column order of the tables, six choices for six columns.
const int CHOICES[] = {SCALE_AUTO, SCALE_FIT, 1, 2, 3, 4};

// Expected "WxH" per desktop (rows) and choice (columns: auto, fit, 1, 2, 3, 4).
const char* const WINDOW_SIZES[][6] = {
    {"640x480", "640x480", "640x480", "640x480", "640x480", "640x480"},
    // A fitted 916x687 window would cover four fifths of the desktop: auto keeps 1x.
    {"640x480", "916x687", "640x480", "640x480", "640x480", "640x480"},
    {"852x639", "852x639", "640x480", "640x480", "640x480", "640x480"},
    {"916x687", "916x687", "640x480", "640x480", "640x480", "640x480"},
    {"1092x819", "1092x819", "640x480", "640x480", "640x480", "640x480"},
    {"1280x960", "1332x999", "640x480", "1280x960", "1280x960", "1280x960"},
    {"1280x960", "1812x1359", "640x480", "1280x960", "1280x960", "1280x960"},
    {"2560x1920", "2772x2079", "640x480", "1280x960", "1920x1440", "2560x1920"},
};

// The whole desktop counts here: on 1366x768 the height limits the picture, and 768 * 4 / 3 gives
// 1024x768. Auto takes the fitted size where only 1x fits, and from 2x up the largest whole scale:
// 1280x960 on 1920x1080, where fit gives 1440x1080.
const char* const FULL_SCREEN_SIZES[][6] = {
    {"640x480", "640x480", "640x480", "640x480", "640x480", "640x480"},
    {"1024x768", "1024x768", "640x480", "640x480", "640x480", "640x480"},
    {"960x720", "960x720", "640x480", "640x480", "640x480", "640x480"},
    {"1024x768", "1024x768", "640x480", "640x480", "640x480", "640x480"},
    {"1200x900", "1200x900", "640x480", "640x480", "640x480", "640x480"},
    {"1280x960", "1440x1080", "640x480", "1280x960", "1280x960", "1280x960"},
    {"1920x1440", "1920x1440", "640x480", "1280x960", "1920x1440", "1920x1440"},
    {"2560x1920", "2880x2160", "640x480", "1280x960", "1920x1440", "2560x1920"},
};

// Gives a std::string so that EXPECT_EQ compares it with the table's text by content, and a
// failure prints both sizes in readable form.
std::string Text(const PictureSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

TEST(PictureSizeTest, EveryDesktopEveryChoice)
{
    for (std::size_t d = 0; d < std::size(DESKTOPS); ++d) {
        for (std::size_t c = 0; c < std::size(CHOICES); ++c) {
            const Desktop& desktop = DESKTOPS[d];
            // The last argument chooses the table: true asks for a window, false for a full
            // screen.
            EXPECT_EQ(Text(ChosenPictureSize(desktop.width, desktop.height, CHOICES[c], true)), WINDOW_SIZES[d][c])
                << "window on " << desktop.width << "x" << desktop.height << ", choice " << CHOICES[c];
            EXPECT_EQ(Text(ChosenPictureSize(desktop.width, desktop.height, CHOICES[c], false)),
                      FULL_SCREEN_SIZES[d][c])
                << "full screen on " << desktop.width << "x" << desktop.height << ", choice " << CHOICES[c];
        }
    }
}

TEST(PictureSizeTest, FittedLayoutEnlargesByTheNextWholeScaleAndCentres)
{
    // 1024 / 640 is 1.6, so the picture is enlarged by 2 and then reduced. The side borders are
    // (1366 - 1024) / 2 = 171, and the full height leaves none above.
    const PictureLayout layout = FittedLayout(1366, 768, 1024, 768);
    EXPECT_EQ(layout.scale, 2);
    EXPECT_EQ(layout.x, 171);
    EXPECT_EQ(layout.y, 0);
    EXPECT_TRUE(LayoutIsFitted(layout));
    // 1280x960 is exactly twice 640x480, so it needs no reduction and does not count as fitted.
    EXPECT_FALSE(LayoutIsFitted(FittedLayout(1920, 1080, 1280, 960)));
}

class ReducePictureTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessAllegro(); }
};

TEST_F(ReducePictureTest, FlatAreasStayExactAndEdgesBlendWithinOnePixel)
{
    // Left half black, right half white, enlarged 2x then reduced to 1024 wide (1.6x).
    BITMAP* picture = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT);
    clear_to_color(picture, makecol(0, 0, 0));
    // The corners of rectfill are both included, hence the - 1 on the right and at the bottom.
    rectfill(picture, PICTURE_WIDTH / 2, 0, PICTURE_WIDTH - 1, PICTURE_HEIGHT - 1, makecol(255, 255, 255));
    BITMAP* fitted = create_bitmap(1024, 768);
    // The picture becomes 1280x960 at 2x, then shrinks by 1280 / 1024 = 1.25.
    FitPicture(picture, fitted, 2);

    // Where the colours meet: picture column 320 times 1.6 is screen column 512.
    const int edge = 512;
    int greys = 0;
    for (int x = 0; x < fitted->w; ++x) {
        const int red = getr(getpixel(fitted, x, 300));
        // Columns 0 to 510 must be pure black and 513 onwards pure white. Only 511 and 512 may
        // hold a blend, and the count below allows just one of them to be grey.
        if (x < edge - 1) {
            ASSERT_EQ(red, 0) << x;
        } else if (x > edge) {
            ASSERT_EQ(red, 255) << x;
        } else {
            greys += red != 0 && red != 255 ? 1 : 0;
        }
    }
    EXPECT_LE(greys, 1) << "a game pixel's edge is blurred over at most one screen pixel";
    EXPECT_EQ(getr(getpixel(fitted, 1023, 767)), 255) << "the last row and column are filled";
    destroy_bitmap(fitted);
    destroy_bitmap(picture);
}

}  // namespace
