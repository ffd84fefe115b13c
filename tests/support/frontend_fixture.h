// Fixture for the front-end screen tests: headless Allegro, a scratch working folder with
// data/misc/, the fake menus datafile loaded, and recorders for fade frames and tunes.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch_dir.h"

struct BITMAP;

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the scratch folder, e.g. WriteScratchFile("data/misc/highscores.dat", ...).
    void WriteScratchFile(const std::string& relativePath, const std::string& text);
    // The text of a scratch file, or "<missing>".
    std::string ReadScratchFile(const std::string& relativePath);
    // The lines of the run log that contain the text.
    int LogLinesWith(const std::string& text);

public:
    // Copies of the last frame of every fade-in that reached full strength, in order.
    std::vector<BITMAP*> fullFadeFrames;
    // Number of fade frames shown.
    int fadeFrames = 0;
    // Every tune started: (object index, looping).
    std::vector<std::pair<int, bool>> tunes;

    std::string scratch;

private:
    std::optional<ScratchDir> scratchDir;
};

// The colour of the first non-black pixel in the rectangle, or -1 when it is all black.
int FirstColourIn(BITMAP* bitmap, int x0, int y0, int x1, int y1);

// True when the colour has exactly these components.
bool HasRgb(int colour, int r, int g, int b);
