// Fades: frame counts and strengths for each step, and the picture left on the screen.
#include <gtest/gtest.h>

#include <allegro.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/service/fade.h"
#include "platform/run/quit_request.h"
#include "support/headless.h"

namespace {

// The observers capture nothing, so what they see is collected here. Two tests store colour values
// in it instead of alphas.
std::vector<int> shownAlphas;

void RecordFrame(BITMAP*, int alpha)
{
    shownAlphas.push_back(alpha);
}

// Checks every seventh pixel in both directions and compares the colours exactly, so a picture
// left even slightly dimmed does not pass.
bool AllPixels(BITMAP* bitmap, int r, int g, int b)
{
    for (int y = 0; y < bitmap->h; y += 7) {
        for (int x = 0; x < bitmap->w; x += 7) {
            int c = getpixel(bitmap, x, y);
            if (getr(c) != r || getg(c) != g || getb(c) != b) {
                return false;
            }
        }
    }
    return true;
}

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allegro has to be started first, because SCREEN_W and SCREEN_H come from the graphics
        // mode that is set.
        StartHeadlessAllegro();
        shownAlphas.clear();
        fadeFrameObserver = RecordFrame;
        picture = create_bitmap(SCREEN_W, SCREEN_H);
        clear_to_color(picture, makecol(200, 100, 50));
    }
    void TearDown() override
    {
        // The observer is a global hook, so it is taken out before later fades can call it.
        fadeFrameObserver = nullptr;
        destroy_bitmap(picture);
    }
    BITMAP* picture = nullptr;
};

struct FadeCase {
    int step;
    int frames;
    int firstAlpha;
    int lastAlpha;
};

TEST_F(FadeTest, FadeInFrameCounts)
{
    // Alpha starts at 0 and grows by the step while it is at most 255. Step 15 gives 0, 15 and so
    // on to 255, which is 18 frames; step 32 stops at 224 after 8, since 256 would be too much.
    // Steps of 0 and below behave as 16.
    const FadeCase cases[] = {{15, 18, 0, 255}, {16, 16, 0, 240}, {32, 8, 0, 224}, {0, 16, 0, 240}, {-5, 16, 0, 240}};
    for (const FadeCase& c : cases) {
        shownAlphas.clear();
        clear_bitmap(screen);
        FadeIn(picture, c.step);
        ASSERT_EQ(static_cast<int>(shownAlphas.size()), c.frames) << "step " << c.step;
        EXPECT_EQ(shownAlphas.front(), c.firstAlpha);
        EXPECT_EQ(shownAlphas.back(), c.lastAlpha);
        // The last alpha can be as low as 224, so the exact colours need the unblended picture on
        // the screen at the end.
        EXPECT_TRUE(AllPixels(screen, 200, 100, 50)) << "the picture stays at full strength";
    }
}

TEST_F(FadeTest, FadeInStartsFromBlackAndLeavesTheSourceAlone)
{
    bool firstFrameBlack = false;
    // This replaces the recorder from SetUp and keeps only the colour sum of the frame at alpha 0.
    // The sum is 0 only when all three channels are, so a single entry of 0 means one black first
    // frame.
    fadeFrameObserver = [](BITMAP* frame, int alpha) {
        if (alpha == 0) {
            int c = getpixel(frame, 10, 10);
            shownAlphas.push_back(getr(c) + getg(c) + getb(c));
        }
    };
    FadeIn(picture, 32);
    firstFrameBlack = shownAlphas.size() == 1 && shownAlphas[0] == 0;
    EXPECT_TRUE(firstFrameBlack);
    EXPECT_TRUE(AllPixels(picture, 200, 100, 50));
}

TEST_F(FadeTest, FadeOutFrameCountsAndBlackScreen)
{
    // Alpha starts one step below 255 and falls while it stays above 0. Step 24 gives 231, 207 and
    // so on to 15, which is 10 frames, as the next would be -9. Step 0 behaves as 16.
    const FadeCase cases[] = {{24, 10, 231, 15}, {16, 15, 239, 15}, {14, 18, 241, 3},
                              {13, 19, 242, 8},  {10, 25, 245, 5},  {0, 15, 239, 15}};
    for (const FadeCase& c : cases) {
        shownAlphas.clear();
        blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        FadeOut(c.step);
        ASSERT_EQ(static_cast<int>(shownAlphas.size()), c.frames) << "step " << c.step;
        EXPECT_EQ(shownAlphas.front(), c.firstAlpha);
        EXPECT_EQ(shownAlphas.back(), c.lastAlpha);
        EXPECT_TRUE(AllPixels(screen, 0, 0, 0));
    }
}

TEST_F(FadeTest, FadeOutDimsTheScreenTowardsBlack)
{
    // The list holds the red value of one pixel here. With red at 200, a step of 24 takes off
    // about 19 a frame, enough for each entry to be strictly lower than the one before.
    fadeFrameObserver = [](BITMAP* frame, int) { shownAlphas.push_back(getr(getpixel(frame, 5, 5))); };
    blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    FadeOut(24);
    for (size_t i = 1; i < shownAlphas.size(); ++i) {
        EXPECT_LT(shownAlphas[i], shownAlphas[i - 1]);
    }
    EXPECT_LT(shownAlphas.front(), 200);
}

}  // namespace

namespace {

// The second number in statm is the resident size in pages, so it is scaled by the page size: with
// 4096-byte pages, each counts as 4 KB. The result is 0 when the file cannot be read.
long ResidentKb()
{
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm != nullptr) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A close request unwinds out of a fade's first frame: its screen-sized work bitmaps go with it.
TEST_F(FadeTest, AFadeLeftByACloseRequestKeepsNoBitmap)
{
    // Sixty rounds at over 3 MB would add more than 180 MB, far beyond the 16 MB allowed for
    // ordinary growth.
    constexpr int ROUNDS = 60;
    // Each round would keep three screen-sized bitmaps, over 3 MB, if the fades leaked them.
    constexpr long MAX_GROWTH_KB = 16 * 1024;
#if defined(__SANITIZE_ADDRESS__)
#define FADE_TEST_UNDER_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FADE_TEST_UNDER_ASAN
#endif
#endif
#if defined(FADE_TEST_UNDER_ASAN)
    // The sanitizer's quarantine keeps freed memory resident; its leak check at exit stands in.
    GTEST_SKIP();
#endif
    const long before = ResidentKb();
    // The request stays pending after each throw, so one call makes every fade in the loop unwind.
    // It must be reset afterwards, or fades in later tests would throw too.
    RequestCloseFromButton();
    for (int round = 0; round < ROUNDS; ++round) {
        EXPECT_THROW(FadeIn(picture, 1), QuitUnwind);
        EXPECT_THROW(FadeOut(1), QuitUnwind);
    }
    ResetQuitRequest();
    EXPECT_LT(ResidentKb() - before, MAX_GROWTH_KB);
}

}  // namespace
