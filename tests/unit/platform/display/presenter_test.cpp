// The picture on the display: the scale chosen for a desktop, the exact nearest-neighbour copy
// centred on black, and the pointer mapped back into the picture.
#include <gtest/gtest.h>

#include <allegro.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/display/display_mode.h"
#include "platform/display/presenter.h"
#include "platform/run/frame_clock.h"
#include "platform/run/test_events.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

struct ScaleCase {
    int width;
    int height;
    int requested;
    int window;
    int fullScreen;
};

// Windows keep room for a panel and a title bar; a full screen has none and no cap.
const ScaleCase SCALE_CASES[] = {
    {1920, 1080, 0, 2, 2},
    {1024, 768, 0, 1, 1},
    {1280, 1024, 0, 1, 2},
    {1366, 768, 0, 1, 1},
    {2560, 1440, 0, 2, 3},
    {3840, 2160, 0, 4, 4},
    {7680, 4320, 0, 4, 9},
    {640, 480, 0, 1, 1},
    {320, 200, 0, 1, 1},
    {1920, 1080, 1, 1, 1},
    // A whole scale asked for that does not fit is lowered to the largest that does.
    {1920, 1080, 3, 2, 2},
    {1024, 768, 4, 1, 1},
    // The window needs 16 pixels across for its frame and 80 down for the panel and title bar.
    {1296, 1040, 0, 2, 2},
    {1295, 1040, 0, 1, 2},
    {1296, 1039, 0, 1, 2},
};

TEST(DisplayScaleTest, WindowAndFullScreenScalesForADesktop)
{
    for (const ScaleCase& c : SCALE_CASES) {
        EXPECT_EQ(WindowScale(c.width, c.height, c.requested), c.window)
            << c.width << "x" << c.height << " asked " << c.requested;
        EXPECT_EQ(FullScreenScale(c.width, c.height, c.requested), c.fullScreen)
            << c.width << "x" << c.height << " asked " << c.requested;
    }
}

TEST(DisplayScaleTest, ThePictureIsCentred)
{
    PictureLayout layout = CentredLayout(1920, 1080, 2);
    EXPECT_EQ(layout.scale, 2);
    EXPECT_EQ(layout.x, 320);
    EXPECT_EQ(layout.y, 60);
    layout = CentredLayout(1280, 960, 2);
    EXPECT_EQ(layout.x, 0);
    EXPECT_EQ(layout.y, 0);
}

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearInput();
        picture = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT);
        // Every pixel differs from its neighbours, so a shifted or doubled column shows.
        for (int y = 0; y < PICTURE_HEIGHT; ++y) {
            for (int x = 0; x < PICTURE_WIDTH; ++x) {
                putpixel(picture, x, y, makecol(x & 255, y & 255, (x * 7 + y * 13) & 255));
            }
        }
    }

    void TearDown() override
    {
        AttachDisplay(nullptr, nullptr, PictureLayout{});
        destroy_bitmap(picture);
        if (display != nullptr) {
            destroy_bitmap(display);
        }
        ClearInput();
    }

    void ShowOn(int width, int height, int scale)
    {
        display = create_bitmap(width, height);
        clear_to_color(display, makecol(200, 0, 0));
        AttachDisplay(display, picture, CentredLayout(width, height, scale));
        PresentScreen();
    }

    // Every display pixel is its picture pixel, or black outside the picture.
    void ExpectExactCopy(int scale)
    {
        const PictureLayout& layout = CurrentLayout();
        ASSERT_EQ(layout.scale, scale);
        const int black = makecol(0, 0, 0);
        int wrong = 0;
        for (int y = 0; y < display->h; ++y) {
            for (int x = 0; x < display->w; ++x) {
                int px = x - layout.x;
                int py = y - layout.y;
                bool inside = px >= 0 && py >= 0 && px < PICTURE_WIDTH * scale && py < PICTURE_HEIGHT * scale;
                int expected = inside ? getpixel(picture, px / scale, py / scale) : black;
                if (getpixel(display, x, y) != expected && ++wrong < 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " at scale " << scale;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    BITMAP* picture = nullptr;
    BITMAP* display = nullptr;
};

TEST_F(PresenterTest, OneToOneInALargerDisplayIsCentredOnBlack)
{
    ShowOn(1024, 768, 1);
    ExpectExactCopy(1);
}

TEST_F(PresenterTest, TwiceIsAnExactNearestNeighbourCopy)
{
    ShowOn(1920, 1080, 2);
    ExpectExactCopy(2);
}

TEST_F(PresenterTest, ThreeTimesIsAnExactNearestNeighbourCopy)
{
    ShowOn(1920, 1440, 3);
    ExpectExactCopy(3);
}

TEST_F(PresenterTest, ThePointerMapsBackIntoThePictureAndStaysInside)
{
    ShowOn(1920, 1080, 2);
    struct Case {
        int mouseX;
        int mouseY;
        int x;
        int y;
    };
    const Case cases[] = {
        {320, 60, 0, 0},
        {321, 61, 0, 0},
        {322 + 2 * 99, 60 + 2 * 50 + 1, 100, 50},
        {1599, 1019, 639, 479},
        {0, 0, 0, 0},
        {1919, 1079, 639, 479},
    };
    for (const Case& c : cases) {
        mouse_x = c.mouseX;
        mouse_y = c.mouseY;
        EXPECT_EQ(PointerX(), c.x) << c.mouseX;
        EXPECT_EQ(PointerY(), c.y) << c.mouseY;
    }
}

// A library dialog's pointer is drawn by the presenter inside the picture only: the black border
// is never redrawn, so a pointer there would smear.
TEST_F(PresenterTest, TheDialogPointerStaysOffTheBorder)
{
    BITMAP* arrow = create_bitmap(24, 24);
    clear_to_color(arrow, makecol(255, 255, 255));
    BITMAP* const savedSprite = mouse_sprite;
    mouse_sprite = arrow;
    mouse_x_focus = 12;
    mouse_y_focus = 12;
    InstallDialogHooks();
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        if (display != nullptr) {
            destroy_bitmap(display);
        }
        ShowOn(1600, 1200, scale);
        const PictureLayout layout = CurrentLayout();
        const int right = layout.x + PICTURE_WIDTH * scale;
        const int bottom = layout.y + PICTURE_HEIGHT * scale;
        // The pointer at each corner of the picture overhangs it by half the arrow.
        for (const auto& corner : {std::make_pair(layout.x, layout.y), std::make_pair(right - 1, bottom - 1)}) {
            mouse_x = corner.first;
            mouse_y = corner.second;
            // One dialog frame is drawn at most every 16 ms.
            usleep(20000);
            gui_mouse_b();
        }
        const int white = makecol(255, 255, 255);
        EXPECT_EQ(getpixel(display, right - 1, bottom - 1), white) << "the pointer is drawn";
        int onBorder = 0;
        for (int y = 0; y < display->h; ++y) {
            for (int x = 0; x < display->w; ++x) {
                const bool inside = x >= layout.x && y >= layout.y && x < right && y < bottom;
                onBorder += !inside && getpixel(display, x, y) != makecol(0, 0, 0);
            }
        }
        EXPECT_EQ(onBorder, 0);
        LeaveLibraryDialog();
    }
    mouse_sprite = savedSprite;
    mouse_x_focus = 0;
    mouse_y_focus = 0;
    destroy_bitmap(arrow);
}

// In a child, where the event stream opens afresh: three pictures, the mouse moved before the last.
void ShowPicturesMovingTheMouseOnce(const std::string& events)
{
    setenv(TEST_EVENTS_VARIABLE, events.c_str(), 1);
    tickCount.store(7);
    AttachDisplay(nullptr, nullptr, PictureLayout());
    mouse_x = 10;
    mouse_y = 20;
    PresentScreen();
    PresentScreen();
    mouse_x = 11;
    PresentScreen();
    std::_Exit(0);
}

// The end-to-end tests wait for the pointer by this report.
TEST(PresenterEventsDeathTest, TheMouseIsReportedWithThePictureAfterItMoved)
{
    const TempFolder folder("presenter");
    const std::string events = folder.Path() + "/events.txt";
    EXPECT_EXIT(ShowPicturesMovingTheMouseOnce(events), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(folder.Read("events.txt"),
              "7 pointer 10 20\n7 frame shown\n7 frame shown\n7 pointer 11 20\n7 frame shown\n");
}

TEST_F(PresenterTest, WithoutADisplayThePointerIsTheMouseItself)
{
    mouse_x = 700;
    mouse_y = -3;
    EXPECT_EQ(PointerX(), 700);
    EXPECT_EQ(PointerY(), -3);
}

}  // namespace
