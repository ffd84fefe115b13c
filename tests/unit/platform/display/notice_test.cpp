// Notices: shown over every presented picture for a few seconds of ticks, in one framed box at the
// bottom, long texts wrapped; a failed save is also an error line in the log and counts for its end.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "platform/display/notice.h"
#include "platform/display/presenter.h"
#include "platform/run/frame_clock.h"
#include "platform/run/log.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

namespace {

bool IsGold(int colour)
{
    return getr(colour) == 255 && getg(colour) == 220 && getb(colour) == 90;
}

bool RowHasGold(BITMAP* picture, int y)
{
    for (int x = 0; x < picture->w; ++x) {
        if (IsGold(getpixel(picture, x, y))) {
            return true;
        }
    }
    return false;
}

// Lines of the notice's gold text in `picture`: runs of rows that hold some.
int GoldLines(BITMAP* picture)
{
    int lines = 0;
    for (int y = 0; y < picture->h; ++y) {
        if (RowHasGold(picture, y) && (y == 0 || !RowHasGold(picture, y - 1))) {
            ++lines;
        }
    }
    return lines;
}

class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        ClearNotices();
        ResetRunErrors();
        tickCount.store(1000);
        frame = create_bitmap(640, 480);
        clear_bitmap(frame);
    }
    void TearDown() override
    {
        ClearNotices();
        ResetRunErrors();
        destroy_bitmap(frame);
    }
    BITMAP* frame = nullptr;
};

TEST_F(NoticeTest, ShowsAtTheBottomOfEachPictureForAFewSeconds)
{
    const unsigned before = NoticeStamp();
    ShowNotice("The level could not be kept");
    EXPECT_NE(NoticeStamp(), before);
    DrawNotices(frame);
    // Gold text in a frame, below the high-score table's last row (y 440 to 460).
    EXPECT_EQ(GoldLines(frame), 1);
    for (int y = 0; y < 462; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(getpixel(frame, x, y), 0) << "drawn at " << x << "," << y;
        }
    }

    const unsigned shown = NoticeStamp();
    tickCount.store(1000 + NOTICE_TICKS - 1);
    EXPECT_EQ(NoticesShowing().size(), 1u);
    EXPECT_EQ(NoticeStamp(), shown);
    tickCount.store(1000 + NOTICE_TICKS);
    EXPECT_TRUE(NoticesShowing().empty());
    EXPECT_NE(NoticeStamp(), shown) << "a screen that draws on a change must learn it went";
    clear_bitmap(frame);
    DrawNotices(frame);
    EXPECT_EQ(GoldLines(frame), 0);
}

TEST_F(NoticeTest, EveryPresentedFrameShowsIt)
{
    ShowNotice("High score not saved: No space left on device");
    clear_bitmap(screen);
    PresentFrame(frame);
    EXPECT_EQ(GoldLines(screen), 1);
}

TEST_F(NoticeTest, ALongTextIsWrappedInsideThePictureAndARepeatIsShownOnce)
{
    const std::string text(60, 'W');
    const std::string words = text + " " + text + " " + text;
    ShowNotice(words);
    ShowNotice(words);
    EXPECT_EQ(NoticesShowing().size(), 1u);
    DrawNotices(frame);
    for (int y = 0; y < 480; ++y) {
        EXPECT_EQ(getpixel(frame, 0, y), 0);
        EXPECT_EQ(getpixel(frame, 639, y), 0);
    }
    EXPECT_EQ(GoldLines(frame), 3);
}

TEST_F(NoticeTest, AFailedSaveIsAnErrorOfTheRunInTheLog)
{
    ScratchDir dir;
    OpenLog();
    EXPECT_EQ(RunErrorCount(), 0);
    ReportFailedSave("High score not saved: No space left on device");
    EXPECT_EQ(RunErrorCount(), 1);
    EXPECT_EQ(NoticesShowing(), std::vector<std::string>{"High score not saved: No space left on device"});
    EXPECT_NE(dir.Read("data/log.txt").find("*** ERROR : High score not saved: No space left on device ***\n"),
              std::string::npos);
}

}  // namespace
