// The HUD and the frame of play drawn into memory bitmaps: hearts, lives and score with their shadows.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "play/level_play.h"
#include "play/play_assists.h"
#include "actors/player.h"
#include "app/main_loop.h"
#include "support/headless.h"

namespace {

// The widths differ from one another and so do the heights, so an offset worked out from the wrong
// picture's size moves a corner and fails a check.
constexpr int HEART_W = 20;
constexpr int HEART_H = 16;
constexpr int ICON_W = 24;
constexpr int ICON_H = 24;
constexpr int PANEL_W = 50;
constexpr int PANEL_H = 20;

// OTHER takes in all remaining colours. It is never an expected shade, so a pixel of that kind
// counts as a mismatch in ExpectShadowedText.
enum Shade { BLACK, WHITE, GREY, OTHER };

Shade ShadeAt(BITMAP* bitmap, int x, int y)
{
    // getpixel returns -1 off the bitmap, which is no real pixel, so callers must keep x and y
    // inside it.
    int c = getpixel(bitmap, x, y);
    int r = getr(c);
    int g = getg(c);
    int b = getb(c);
    if (r == 0 && g == 0 && b == 0) {
        return BLACK;
    }
    if (r == 255 && g == 255 && b == 255) {
        return WHITE;
    }
    if (r == 128 && g == 128 && b == 128) {
        return GREY;
    }
    return OTHER;
}

bool IsColour(BITMAP* bitmap, int x, int y, int r, int g, int b)
{
    int c = getpixel(bitmap, x, y);
    return getr(c) == r && getg(c) == g && getb(c) == b;
}

// Scans the whole bitmap, so an exact count also proves that the colour appears nowhere else. With
// two opposite corners checked as well, it pins a solid picture's place and size.
int CountColour(BITMAP* bitmap, int r, int g, int b)
{
    int count = 0;
    for (int y = 0; y < bitmap->h; ++y) {
        for (int x = 0; x < bitmap->w; ++x) {
            count += IsColour(bitmap, x, y, r, g, b) ? 1 : 0;
        }
    }
    return count;
}

// An interface datafile built in memory: a backdrop, solid HUD pictures and the library's 8x8 font.
class FakeInterface {
public:
    // Must be built after SetUp has started the library, because create_bitmap and makecol depend
    // on its colour depth. The tests therefore create it in their bodies.
    FakeInterface()
    {
        background = Solid(640, 480, 0, 0, 64);
        heart = Solid(HEART_W, HEART_H, 255, 0, 0);
        icon = Solid(ICON_W, ICON_H, 0, 0, 255);
        panel = Solid(PANEL_W, PANEL_H, 0, 255, 0);
        // A datafile is looked up by position, so the order of these entries decides which picture
        // is drawn for which purpose. DAT_END closes the list.
        objects = {
            {background, DAT_BITMAP, 0, nullptr}, {heart, DAT_BITMAP, 0, nullptr},
            {icon, DAT_BITMAP, 0, nullptr},       {panel, DAT_BITMAP, 0, nullptr},
            {font, DAT_FONT, 0, nullptr},         {nullptr, DAT_END, 0, nullptr},
        };
        // The global points into the vector's own storage, so objects must not grow or be
        // reassigned while this object lives.
        interfaceData = objects.data();
        hudFont = font;
    }
    ~FakeInterface()
    {
        // The globals are cleared before the bitmaps go, so that nothing is left pointing at freed
        // pictures. The font belongs to the library and is not destroyed here.
        interfaceData = nullptr;
        hudFont = nullptr;
        for (BITMAP* b : {background, heart, icon, panel}) {
            destroy_bitmap(b);
        }
    }
    // A copy would destroy the same four bitmaps a second time.
    FakeInterface(const FakeInterface&) = delete;
    FakeInterface& operator=(const FakeInterface&) = delete;

private:
    static BITMAP* Solid(int w, int h, int r, int g, int b)
    {
        BITMAP* bitmap = create_bitmap(w, h);
        clear_to_color(bitmap, makecol(r, g, b));
        return bitmap;
    }
    BITMAP* background;
    BITMAP* heart;
    BITMAP* icon;
    BITMAP* panel;
    std::vector<DATAFILE> objects;
};

// Checks a number drawn white at (x, y) over its grey copy one pixel right and down, on black:
// every pixel of the region is white where the glyphs are, else grey where the shifted glyphs are,
// else black.
void ExpectShadowedText(BITMAP* bitmap, const std::string& text, int x, int y)
{
    int w = text_length(font, text.c_str());
    int h = text_height(font);
    BITMAP* glyphs = create_bitmap(w, h);
    clear_bitmap(glyphs);
    // The reference glyphs are drawn white on black, without a shadow. Background -1 leaves the
    // pixels between the strokes untouched.
    textout_ex(glyphs, font, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    // The bounds are tested before the pixel is read, so a point outside the glyph bitmap counts
    // as no glyph.
    auto inGlyph = [&](int gx, int gy) { return gx >= 0 && gy >= 0 && gx < w && gy < h && ShadeAt(glyphs, gx, gy) == WHITE; };
    int mismatches = 0;
    // The shadow ends at column x + w and row y + h. The loops run two pixels past it and start
    // two before the text, so stray drawing around the number is caught too.
    for (int py = y - 2; py < y + h + 3; ++py) {
        for (int px = x - 2; px < x + w + 3; ++px) {
            // White is tested first because the number lies over its shadow where the two overlap.
            Shade expected = inGlyph(px - x, py - y) ? WHITE : inGlyph(px - x - 1, py - y - 1) ? GREY : BLACK;
            if (ShadeAt(bitmap, px, py) != expected) {
                ++mismatches;
            }
        }
    }
    destroy_bitmap(glyphs);
    EXPECT_EQ(mismatches, 0) << "text '" << text << "' at (" << x << ", " << y << ")";
}

class LevelPlayHudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHeadlessAllegro();
        bitmap = create_bitmap(640, 480);
        clear_bitmap(bitmap);
        // A frame drawn after the loop was asked to end stays empty, so an end requested earlier
        // must not carry over into this test.
        ResumeFrameLoop();
    }
    void TearDown() override { destroy_bitmap(bitmap); }
    BITMAP* bitmap = nullptr;
};

TEST_F(LevelPlayHudTest, OneHeartPerPointOfHealthFromTheTopLeft)
{
    FakeInterface fake;
    for (std::int32_t health : {0, 1, 2}) {
        SCOPED_TRACE("health " + std::to_string(health));
        clear_bitmap(bitmap);
        player.health = health;
        player.lives = 2;
        player.score = 0;
        DrawHud(bitmap);
        // Two hearts give 2 * 20 * 16 = 640 red pixels. Overlapping hearts would give fewer and a
        // surplus one more.
        EXPECT_EQ(CountColour(bitmap, 255, 0, 0), health * HEART_W * HEART_H);
        for (int i = 0; i < health; ++i) {
            // The hearts start at columns 18 and 50. Each is 20 wide, which leaves 12 columns
            // between them.
            int left = 18 + 32 * i;
            EXPECT_TRUE(IsColour(bitmap, left, 10, 255, 0, 0));
            EXPECT_TRUE(IsColour(bitmap, left + HEART_W - 1, 10 + HEART_H - 1, 255, 0, 0));
            EXPECT_FALSE(IsColour(bitmap, left - 1, 10, 255, 0, 0));
        }
    }
}

// The mark sits in the bottom right corner while any assist is on, and nowhere while none is.
TEST_F(LevelPlayHudTest, AnAssistOnIsMarked)
{
    FakeInterface fake;
    PlayAssists slower;
    slower.gameSpeed = 80;
    PlayAssists invincible;
    invincible.invincible = true;
    PlayAssists lives;
    lives.infiniteLives = true;
    const struct {
        const char* name;
        PlayAssists assists;
        bool marked;
    } cases[] = {{"none", PlayAssists{}, false}, {"slower", slower, true}, {"invincible", invincible, true},
                 {"infinite lives", lives, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_bitmap(bitmap);
        // The assists are state outside the fixture, so the last case's setting has to be undone
        // after the loop.
        UseTickAssists(c.assists);
        DrawHud(bitmap);
        // This colour is in none of the pictures above, so a single pixel of it is enough to show
        // the mark.
        EXPECT_EQ(CountColour(bitmap, 130, 170, 220) > 0, c.marked);
        int outsideCorner = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // The allowed corner is x from 560 and y from 460, an area of 80 by 20 pixels.
                outsideCorner += IsColour(bitmap, x, y, 130, 170, 220) && (x < 560 || y < 460) ? 1 : 0;
            }
        }
        EXPECT_EQ(outsideCorner, 0) << "the mark sits in the bottom right corner";
    }
    UseTickAssists(PlayAssists{});
}

TEST_F(LevelPlayHudTest, LivesAndScoreSitBesideTheirPicturesWithAShadowOnePixelRightAndDown)
{
    FakeInterface fake;
    // No health means no hearts, which leaves the lives and the score to be checked.
    player.health = 0;
    player.lives = 3;
    player.score = 24100;

    DrawHud(bitmap);

    // The lives icon ends 30 pixels from the right edge; the number starts 27 from it.
    int iconLeft = 640 - ICON_W - 30;
    EXPECT_TRUE(IsColour(bitmap, iconLeft, 10, 0, 0, 255));
    EXPECT_TRUE(IsColour(bitmap, iconLeft + ICON_W - 1, 10 + ICON_H - 1, 0, 0, 255));
    EXPECT_FALSE(IsColour(bitmap, iconLeft - 1, 10, 0, 0, 255));
    EXPECT_EQ(CountColour(bitmap, 0, 0, 255), ICON_W * ICON_H);
    // The icon covers columns 586 to 609 and the compared region starts at 611, so the icon does
    // not disturb the black expected around the number.
    ExpectShadowedText(bitmap, "3", 640 - 27, 12);

    // The score panel stands 8 pixels above the bottom; the number 20 right of it, 13 above its top.
    int panelTop = 480 - PANEL_H - 8;
    // The panel covers columns 10 to 59 and rows 452 to 471. The number at (70, 447) shares some
    // of those rows, but its compared region starts only at column 68.
    EXPECT_TRUE(IsColour(bitmap, 10, panelTop, 0, 255, 0));
    EXPECT_TRUE(IsColour(bitmap, 10 + PANEL_W - 1, panelTop + PANEL_H - 1, 0, 255, 0));
    EXPECT_EQ(CountColour(bitmap, 0, 255, 0), PANEL_W * PANEL_H);
    ExpectShadowedText(bitmap, "24100", PANEL_W + 20, 480 - PANEL_H - 13);
}

TEST_F(LevelPlayHudTest, TheFrameStartsWithTheBackdropAndDrawsNothingOnceTheGameHasEnded)
{
    FakeInterface fake;
    player.health = 2;
    player.lives = 2;
    player.score = 0;

    RequestFrameLoopEnd();
    // Drawing nothing still returns true: an ended game is not a failure. The bitmap keeps the
    // black from SetUp, without even the backdrop.
    ASSERT_TRUE(DoGameGraphics(bitmap));
    EXPECT_EQ(CountColour(bitmap, 0, 0, 0), 640 * 480);

    ResumeFrameLoop();
    ASSERT_TRUE(DoGameGraphics(bitmap));
    // The middle of the screen is clear of the HUD and shows the bare backdrop. The heart's corner
    // checked next shows that the HUD is drawn over it.
    EXPECT_TRUE(IsColour(bitmap, 320, 240, 0, 0, 64));
    EXPECT_TRUE(IsColour(bitmap, 18, 10, 255, 0, 0));
}

}  // namespace
