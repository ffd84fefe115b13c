// Fixture for the front-end screen tests: headless Allegro, a scratch working folder with
// data/misc/, the fake menus datafile loaded, and recorders for fade frames and tunes.
#include "support/frontend_fixture.h"

#include <allegro.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/menus_data.h"
#include "platform/service/fade.h"
#include "platform/display/presenter.h"
#include "support/fake_menus.h"
#include "support/headless.h"

namespace {

// SetUp hooks two plain functions into the fade and tune observers, and they reach the running
// test through this pointer to record into its public fields. That allows one live fixture at a
// time. TearDown unhooks the observers before it clears the pointer, so no late fade or tune can
// follow a null one.
FrontendTest* current = nullptr;

// Full strength is reached only by fades whose step divides 255 (the intro and ending use 15).
constexpr int FULL_STRENGTH = 255;

void RecordFadeFrame(BITMAP* frame, int alpha)
{
    ++current->fadeFrames;
    if (alpha == FULL_STRENGTH) {
        // The copy keeps the picture as it is now, whatever is drawn on the frame later; TearDown
        // destroys it.
        BITMAP* copy = create_bitmap(frame->w, frame->h);
        blit(frame, copy, 0, 0, 0, 0, frame->w, frame->h);
        current->fullFadeFrames.push_back(copy);
    }
}

void RecordTune(int index, bool loop)
{
    current->tunes.emplace_back(index, loop);
}

}  // namespace

void FrontendTest::SetUp()
{
    // Allegro starts once per process, so the clears below wipe what an earlier test drew.
    StartHeadlessAllegro();
    ClearInput();
    clear_bitmap(screen);
    clear_bitmap(backBuffer);
    scratchDir.emplace();
    scratch = scratchDir->Path();
    // create_directory makes one level only and relies on ScratchDir having made data/. A failure
    // here leaves SetUp early, before the observers are hooked.
    ASSERT_TRUE(std::filesystem::create_directory(scratch + "/data/misc"));
    menusData = MakeFakeMenusData();
    current = this;
    fadeFrameObserver = RecordFadeFrame;
    menusTuneObserver = RecordTune;
}

void FrontendTest::TearDown()
{
    fadeFrameObserver = nullptr;
    menusTuneObserver = nullptr;
    current = nullptr;
    if (menusData != nullptr) {
        unload_datafile(menusData);
        menusData = nullptr;
    }
    for (BITMAP* frame : fullFadeFrames) {
        destroy_bitmap(frame);
    }
    ClearInput();
    scratchDir.reset();
}

// The file's folder must exist already, since the stream makes none.
void FrontendTest::WriteScratchFile(const std::string& relativePath, const std::string& text)
{
    std::ofstream(scratch + "/" + relativePath, std::ios::binary) << text;
}

std::string FrontendTest::ReadScratchFile(const std::string& relativePath)
{
    std::ifstream in(scratch + "/" + relativePath, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts lines, not occurrences: a line holding the text twice adds one, and a missing log gives
// 0.
int FrontendTest::LogLinesWith(const std::string& text)
{
    std::ifstream in(scratch + "/data/log.txt");
    int count = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

// Goes row by row with both corners included, so (0, 0, 1, 1) looks at four pixels.
int FirstColourIn(BITMAP* bitmap, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int c = getpixel(bitmap, x, y);
            if (getr(c) != 0 || getg(c) != 0 || getb(c) != 0) {
                return c;
            }
        }
    }
    return -1;
}

bool HasRgb(int colour, int r, int g, int b)
{
    // The -1 of an all-black rectangle is ruled out first, since its set bits would read as white
    // in a true-colour mode.
    return colour != -1 && getr(colour) == r && getg(colour) == g && getb(colour) == b;
}
