// The Levels screen's list of the player's own levels and the small pictures of levels.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "frontend/level_chooser.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

class LevelChooserTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessAllegro(); }
    ScratchDir scratch;
};

TEST_F(LevelChooserTest, OwnLevelsAreListedByNameAndDamagedOnesMarked)
{
    std::filesystem::create_directories("mine/sub.map");
    TinyLevelFile good(4, 3);
    good.SetTypes({"....", "....", "####"});
    good.WriteTo("mine/b_good.map");
    good.WriteTo("mine/a_cut.map", 40);
    good.WriteTo("mine/level003.map");  // a shipped level's name: shown with the shipped levels
    good.WriteTo("mine/notes.txt");
    good.WriteTo("mine/.hidden.map");
    std::ofstream("mine/c_text.map") << "not a level";
    mkfifo("mine/d_pipe.map", 0600);
    // Tiled maps are levels too; this one carries its tileset.
    std::ofstream("mine/e_tiled.tmx")
        << "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
           "<tileset firstgid=\"1\" name=\"brellox-types\" tilecount=\"5\"/>"
           "<layer name=\"types\"><data encoding=\"csv\">2,2</data></layer>"
           "<layer name=\"pictures 1\"><data encoding=\"csv\">0,0</data></layer>"
           "<layer name=\"pictures 2\"><data encoding=\"csv\">0,0</data></layer>"
           "<objectgroup name=\"markers\"><object name=\"start\"/><object name=\"checkpoint\"/></objectgroup></map>";
    std::ofstream("mine/f_broken.tmx") << "<map";

    const std::vector<ChooserEntry> entries = OwnLevelEntries("mine/");
    struct Expected {
        const char* title;
        bool readable;
    };
    const Expected expected[] = {
        {"a_cut.map", false},     {"b_good.map", true},      {"c_text.map", false}, {"d_pipe.map", false},
        {"e_tiled.tmx", true},    {"f_broken.tmx", false},   {"sub.map", false},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].title, expected[i].title);
        EXPECT_EQ(entries[i].readable, expected[i].readable) << entries[i].title;
        EXPECT_EQ(entries[i].shippedIndex, -1);
    }
    EXPECT_TRUE(OwnLevelEntries("no-such-folder/").empty());
}

TEST_F(LevelChooserTest, APictureShowsTheTileTypesOrACrossForADamagedFile)
{
    TinyLevelFile level(4, 3);
    level.SetTypes({"....", "....", "####"});
    level.WriteTo("level.map");
    BITMAP* picture = create_bitmap(40, 30);
    ASSERT_TRUE(DrawLevelPicture("level.map", picture));
    const int ground = getpixel(picture, 20, 25);
    const int sky = getpixel(picture, 20, 5);
    EXPECT_NE(ground, sky);
    EXPECT_GT(getr(ground), getr(sky)) << "solid ground is drawn lighter than empty sky";

    level.WriteTo("cut.map", 50);
    EXPECT_FALSE(DrawLevelPicture("cut.map", picture));
    EXPECT_FALSE(DrawLevelPicture("missing.map", picture));
    destroy_bitmap(picture);
}

}  // namespace
