// Tiled itself draws and saves the exported levels: tmxrasterizer's picture of each shipped level's
// map, the types and object layers hidden, is compared cell by cell with the game's own drawing of
// the map, and what Tiled saves of the map reads back to the same level.
#include <gtest/gtest.h>

#include <allegro.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/level_actors.h"
#include "map/level_source.h"
#include "map/tile_map.h"
#include "map/tmx_tilesets.h"
#include "platform/files/datafiles.h"
#include "support/headless.h"
#include "support/shipped_levels.h"

namespace {

namespace fs = std::filesystem;

// Exports each shipped level as a TMX map, runs Tiled's own programs on it and checks what comes
// back. The suite's setup finds out once whether those programs can be had, and both tests skip
// without them. The drawing test decodes Tiled's PNG into an Rgba through ReadPng, loads the same
// level into the global tileMap, draws it to a bitmap and compares the two. The saving test draws
// nothing and compares level bytes. Both write into the screenshots folder and point the tileset
// folder at an absolute path while they run.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 4 bytes a pixel, rows top to bottom
};

// PNG stores its numbers high byte first: 0, 0, 1, 44 is 300. The casts come before the shifts
// because a byte of 128 or more moved up 24 places does not fit a signed int. The caller makes
// sure four bytes are there.
std::uint32_t BigEndian(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Picks the neighbour (left, up or upper left) nearest to a + b - c. For 10, 20, 10 the guess is
// 20, so b wins. Ties go to a, then b; the PNG format fixes that order, and another one would
// decode wrong colours.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The 8-bit RGB or RGBA pictures without interlacing that Qt writes; false for anything else.
bool ReadPng(const std::string& path, Rgba& image)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature takes 8 bytes and the header chunk 25: length, type, 13 bytes of data and a
    // checksum. A file that could not be opened reads as empty and ends here too.
    if (file.size() < 8 + 25 || file[1] != 'P') {
        return false;
    }
    std::vector<std::uint8_t> packed;
    int channels = 0;
    // A chunk is its data plus 12 bytes for length, type and checksum, so the 13-byte header moves
    // the position from 8 to 33. Checksums are stepped over, not verified.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = BigEndian(&file[at]);
        const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
        const std::uint8_t* data = &file[at + 8];
        // The length comes from the file, so the whole chunk has to fit before the IDAT copy below
        // may use it.
        if (at + 12 + length > file.size()) {
            return false;
        }
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian(data));
            image.height = static_cast<int>(BigEndian(data + 4));
            // These bytes are the bit depth, the colour type (2 is RGB, 6 is RGBA) and the
            // interlace method.
            if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0) {
                return false;
            }
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // All IDAT chunks together hold one zlib stream that may be split at any byte, so they
            // are joined before unpacking.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
    // Each packed row has one filter byte ahead of its pixels: an RGBA picture 10 pixels wide
    // takes 41 bytes a row.
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // Zero channels means no header was seen. The unpacked size must match exactly, since the loop
    // below reads every row in full.
    if (channels == 0 || uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return false;
    }
    // The format treats the row above the first as all zeros.
    std::vector<std::uint8_t> previous(stride, 0);
    std::vector<std::uint8_t> row(stride);
    // Filling with 255 makes RGB pictures opaque, as the copy below then writes only three of the
    // four bytes.
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 255);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = &raw[static_cast<std::size_t>(y) * (stride + 1)];
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbour to the left is the same channel one pixel back, already decoded, so
            // bytes must be worked through in order. At the left edge it counts as 0.
            const int left = i >= static_cast<std::size_t>(channels) ? row[i - static_cast<std::size_t>(channels)] : 0;
            const int up = previous[i];
            const int corner = i >= static_cast<std::size_t>(channels) ? previous[i - static_cast<std::size_t>(channels)] : 0;
            // Indexed by the row's filter byte: none, left, up, average, Paeth. The average is
            // taken in int, so the sum of two bytes is not cut.
            const int filters[] = {0, left, up, (left + up) / 2, Paeth(left, up, corner)};
            if (line[0] > 4) {
                return false;
            }
            // The sum wraps at 256, as the format wants: a stored 200 with a prediction of 100
            // gives 44.
            row[i] = static_cast<std::uint8_t>(line[1 + i] + filters[line[0]]);
        }
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)] =
                    row[static_cast<std::size_t>(x) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            }
        }
        // The decoded row becomes the one above. The old contents left in row are overwritten
        // before they are read.
        previous.swap(row);
    }
    return true;
}

// One test needs tmxrasterizer and the other tiled, so both must be found.
bool HaveRasterizer()
{
    return std::system("command -v tmxrasterizer >/dev/null 2>&1 && command -v tiled >/dev/null 2>&1") == 0;
}

class TiledRenderTest : public ::testing::Test {
protected:
    // Googletest calls this once before the suite's first test, so an install is tried once and
    // not for each test.
    static void SetUpTestSuite()
    {
        // Debian's tiled brings tmxrasterizer; it is installed here for this check alone.
        if (!HaveRasterizer()) {
            // With -n sudo fails at once instead of waiting for a password.
            const char* sudo = geteuid() == 0 ? "" : "sudo -n ";
            const std::string install = std::string(sudo) +
                                        "env DEBIAN_FRONTEND=noninteractive apt-get install -y tiled "
                                        ">tiled-install.log 2>&1";
            std::system(install.c_str());
        }
        // Looking for the programs again decides the matter, whatever the install command
        // returned.
        rasterizer = HaveRasterizer();
    }

    static bool rasterizer;
};

bool TiledRenderTest::rasterizer = false;

TEST_F(TiledRenderTest, EveryTileTheGameDrawsTiledDrawsAtTheSamePlace)
{
    if (!rasterizer) {
        GTEST_SKIP() << "Debian's tiled (tmxrasterizer) could not be installed (see tiled-install.log): "
                        "the levels were not compared with Tiled's drawing";
    }
    StartHeadlessAllegro();
    // Tiled gets absolute paths, so the result does not hang on which folder a relative path is
    // resolved against.
    const fs::path shots = fs::absolute("screenshots");
    fs::create_directories(shots);
    SetTiledFolder(fs::absolute("data/tiled").string());
    for (int number = 1; number <= shipped::LEVELS; ++number) {
        SCOPED_TRACE(shipped::LevelFile(number));
        const std::string name = "tiled-level" + std::to_string(number);
        const std::string map = (shots / (name + ".tmx")).string();
        const std::string picture = (shots / (name + "-tiled.png")).string();
        LevelData level;
        TmxReport report;
        std::string reason;
        ASSERT_TRUE(ReadAnyLevel(shipped::LevelFile(number), level, report)) << report.error;
        ASSERT_TRUE(SaveAnyLevel(map, level, false, reason)) << reason;
        // The offscreen platform lets Qt run without a display. Smoothing would blend colours and
        // break the exact comparison, and the hidden layers have no counterpart in the game's
        // picture below.
        const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --no-smoothing --hide-layer types "
                                    "--hide-layer enemies --hide-layer items --hide-layer markers '" +
                                    map + "' '" + picture + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Rgba tiled;
        ASSERT_TRUE(ReadPng(picture, tiled)) << picture;

        // The game's drawing of the whole map at once, onto the mask colour.
        ResetEnemyPool();
        ResetItemPool();
        ASSERT_TRUE(tileMap.AllocateLayers(3, 100, 100));
        ASSERT_TRUE(LoadLevelFile(shipped::LevelFile(number).c_str()));
        ASSERT_TRUE(tileMap.LoadTiles(TILES_DATA_PATH));
        tileMap.editorView = false;
        // A screen as large as the map, with the camera at the origin, makes one Draw call cover
        // every cell.
        tileMap.screenTilesX = tileMap.width;
        tileMap.screenTilesY = tileMap.height;
        tileMap.camera.x = 0;
        tileMap.camera.y = 0;
        ASSERT_EQ(tiled.width, tileMap.width * TILE_SIZE);
        ASSERT_EQ(tiled.height, tileMap.height * TILE_SIZE);
        BITMAP* game = create_bitmap(tiled.width, tiled.height);
        // Magenta is Allegro's mask colour in true colour modes, so pixels still magenta after
        // drawing stand for "nothing here".
        clear_to_color(game, makecol(255, 0, 255));
        // Only the picture layers: the checkpoint's box is no tile.
        const float checkpointX = tileMap.checkpointX;
        tileMap.checkpointX = -1.0e6f;
        tileMap.Draw(game);
        tileMap.checkpointX = checkpointX;

        int differing = 0;
        std::string first;
        for (std::int32_t row = 0; row < tileMap.height; ++row) {
            for (std::int32_t column = 0; column < tileMap.width; ++column) {
                bool same = true;
                // Both pixel loops stop at the first mismatch, because cells are counted and not
                // pixels.
                for (int y = row * TILE_SIZE; same && y < (row + 1) * TILE_SIZE; ++y) {
                    for (int x = column * TILE_SIZE; same && x < (column + 1) * TILE_SIZE; ++x) {
                        const int colour = getpixel(game, x, y);
                        const bool clear = getr(colour) == 255 && getg(colour) == 0 && getb(colour) == 255;
                        const std::uint8_t* pixel =
                            &tiled.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tiled.width) +
                                           static_cast<std::size_t>(x)) * 4];
                        // An untouched pixel must be fully transparent in Tiled's picture and any
                        // other fully opaque with the same colour. A half-transparent one, say
                        // alpha 128, differs either way.
                        same = clear ? pixel[3] == 0
                                     : pixel[3] == 255 && pixel[0] == getr(colour) && pixel[1] == getg(colour) &&
                                           pixel[2] == getb(colour);
                    }
                }
                // The counter goes up only for a differing cell, and its old value of 0 marks the
                // first one.
                if (!same && differing++ == 0) {
                    first = std::to_string(column) + "," + std::to_string(row);
                }
            }
        }
        if (differing > 0) {
            // Beside Tiled's picture, for a look at what differs.
            save_bitmap((shots / (name + "-game.bmp")).string().c_str(), game, nullptr);
        }
        destroy_bitmap(game);
        // An EXPECT rather than an ASSERT, so the levels after a differing one are still compared.
        EXPECT_EQ(differing, 0) << "cells drawn otherwise by Tiled, the first at column,row " << first;
    }
    // The folder is a setting that outlives the test, so the relative path is set again for
    // whatever runs next.
    SetTiledFolder("data/tiled");
}

// Tiled's own save of each exported map, its tilesets referenced or embedded, reads back to the
// same level file byte for byte.
TEST_F(TiledRenderTest, WhatTiledSavesReadsBackToTheSameLevel)
{
    if (!rasterizer) {
        GTEST_SKIP() << "Debian's tiled could not be installed (see tiled-install.log): Tiled's saves were not read";
    }
    const fs::path shots = fs::absolute("screenshots");
    fs::create_directories(shots);
    SetTiledFolder(fs::absolute("data/tiled").string());
    for (int number = 1; number <= shipped::LEVELS; ++number) {
        SCOPED_TRACE(shipped::LevelFile(number));
        const std::string map = (shots / ("tiled-level" + std::to_string(number) + ".tmx")).string();
        LevelData level;
        TmxReport report;
        std::string reason;
        ASSERT_TRUE(ReadAnyLevel(shipped::LevelFile(number), level, report)) << report.error;
        // The map is exported afresh, so this test does not need the drawing test to have run
        // first.
        ASSERT_TRUE(SaveAnyLevel(map, level, false, reason)) << reason;
        for (const char* embed : {"", "--embed-tilesets "}) {
            // Cutting the four characters of ".tmx" turns tiled-level1.tmx into
            // tiled-level1-saved.tmx or tiled-level1-embedded.tmx, so neither save overwrites the
            // export it is made from.
            const std::string saved = map.substr(0, map.size() - 4) + (*embed ? "-embedded" : "-saved") + ".tmx";
            const std::string command = std::string("QT_QPA_PLATFORM=offscreen tiled ") + embed + "--export-map tmx '" +
                                        map + "' '" + saved + "' >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            LevelData back;
            TmxReport again;
            ASSERT_TRUE(ReadAnyLevel(saved, back, again)) << saved << ": " << again.error;
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(again.warnings.empty()) << saved << ": " << again.warnings.front();
            EXPECT_EQ(LevelToBytes(back), LevelToBytes(level)) << saved;
        }
    }
    SetTiledFolder("data/tiled");
}

}  // namespace
