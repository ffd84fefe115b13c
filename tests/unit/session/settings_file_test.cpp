// The settings file: reading good and damaged text, the file on disk, and the saved round trip.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "session/settings_file.h"
#include "support/scratch_dir.h"

namespace {

struct SettingsCase {
    const char* name;
    std::string text;
    // What differs from the defaults, checked field by field below.
    int jump;
    int left;
    int musicVolume;
    int scale;
    DisplaySetting display;
    std::size_t complaints;
};

const SettingsCase CASES[] = {
    {"Empty", "", KEY_SPACE, KEY_LEFT, 10, SCALE_AUTO, DisplaySetting::BUILD_DEFAULT, 0},
    {"CommentsAndBlanks", "# hello\n\n   # indented\n", KEY_SPACE, KEY_LEFT, 10, SCALE_AUTO,
     DisplaySetting::BUILD_DEFAULT, 0},
    {"AllGood", "jump = UP\nmusic_volume=3\r\nscale = fit\ndisplay = window\n", KEY_UP, KEY_LEFT, 3, SCALE_FIT,
     DisplaySetting::WINDOW, 0},
    {"UnknownKeyKeepsTheRest", "jmup = UP\nmusic_volume = 2\n", KEY_SPACE, KEY_LEFT, 2, SCALE_AUTO,
     DisplaySetting::BUILD_DEFAULT, 1},
    {"BadValues", "jump = KEY_UP\nmusic_volume = 11\nscale = 5\ndisplay = tv\nleft = ESC\n", KEY_SPACE, KEY_LEFT,
     10, SCALE_AUTO, DisplaySetting::BUILD_DEFAULT, 5},
    {"NegativeAndHugeNumbers", "music_volume = -1\nscale = 99999999999999\npad_jump = 0\n", KEY_SPACE, KEY_LEFT,
     10, SCALE_AUTO, DisplaySetting::BUILD_DEFAULT, 3},
    {"NoEqualsOrKey", "jump UP\n= 3\nscale = 2\n", KEY_SPACE, KEY_LEFT, 10, 2, DisplaySetting::BUILD_DEFAULT, 2},
    {"BinaryJunk", std::string("\x7f" "ELF\x01\x02\0\0jump = UP\n", 18) + "scale = 3\n", KEY_SPACE, KEY_LEFT, 10,
     3, DisplaySetting::BUILD_DEFAULT, 1},
    {"DuplicateLaterCounts", "scale = 2\nscale = 4\n", KEY_SPACE, KEY_LEFT, 10, 4, DisplaySetting::BUILD_DEFAULT,
     1},
    // The key another action had swaps over: left takes Space, jump takes Left.
    {"TakenKeySwaps", "left = SPACE\n", KEY_LEFT, KEY_SPACE, 10, SCALE_AUTO, DisplaySetting::BUILD_DEFAULT, 0},
};

class SettingsParseTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsParseTest, KeepsGoodLinesAndNamesTheOthers)
{
    const SettingsCase& c = GetParam();
    Settings settings;
    std::vector<std::string> complaints;
    ParseSettings(c.text, settings, complaints);
    EXPECT_EQ(settings.bindings.keys[ACTION_JUMP], c.jump);
    EXPECT_EQ(settings.bindings.keys[ACTION_LEFT], c.left);
    EXPECT_EQ(settings.musicVolume, c.musicVolume);
    EXPECT_EQ(settings.scale, c.scale);
    EXPECT_EQ(settings.display, c.display);
    EXPECT_EQ(complaints.size(), c.complaints);
    for (const std::string& complaint : complaints) {
        EXPECT_EQ(complaint.rfind("line ", 0), 0u) << complaint;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsParseTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<SettingsCase>& test) { return test.param.name; });

TEST(SettingsParseTest, ComplaintNamesTheLineNumber)
{
    Settings settings;
    std::vector<std::string> complaints;
    ParseSettings("# one\njump = UP\n\nvolume = 3\n", settings, complaints);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_EQ(complaints[0], "line 4: unknown key 'volume'");
}

TEST(SettingsFileTest, MissingFolderAndUnreadableFiles)
{
    ScratchDir scratch;
    Settings settings;
    std::vector<std::string> complaints;
    ReadSettingsFile("data/settings.ini", settings, complaints);
    EXPECT_TRUE(complaints.empty()) << "a missing file is the defaults, without complaint";

    std::filesystem::create_directory("data/folder.ini");
    ReadSettingsFile("data/folder.ini", settings, complaints);
    EXPECT_EQ(complaints.size(), 1u);

    mkfifo("data/pipe.ini", 0600);
    ReadSettingsFile("data/pipe.ini", settings, complaints);
    EXPECT_EQ(complaints.size(), 2u) << "a pipe is refused without waiting for a writer";

    std::ofstream("data/big.ini") << std::string(MAX_SETTINGS_BYTES + 1, '#');
    ReadSettingsFile("data/big.ini", settings, complaints);
    EXPECT_EQ(complaints.size(), 3u);
    EXPECT_EQ(settings.bindings.keys[ACTION_JUMP], KEY_SPACE);
}

TEST(SettingsFileTest, SavedFileReadsBackTheSame)
{
    ScratchDir scratch;
    Settings saved;
    BindKey(saved.bindings, ACTION_JUMP, KEY_W);
    BindKey(saved.bindings, ACTION_PAUSE, KEY_TAB);
    BindPadButton(saved.bindings, PAD_BACK, 4);
    saved.musicVolume = 0;
    saved.effectsVolume = 7;
    saved.display = DisplaySetting::WHOLE_SCREEN;
    saved.scale = SCALE_FIT;
    ASSERT_TRUE(SaveSettingsFile("config/deeper/settings.ini", saved)) << "the folder is made on the way";

    Settings read;
    std::vector<std::string> complaints;
    ReadSettingsFile("config/deeper/settings.ini", read, complaints);
    EXPECT_TRUE(complaints.empty());
    EXPECT_EQ(FormatSettings(read), FormatSettings(saved));
    EXPECT_EQ(read.bindings.keys[ACTION_JUMP], KEY_W);
    EXPECT_EQ(read.bindings.padButtons[PAD_BACK], 4);
    EXPECT_EQ(read.display, DisplaySetting::WHOLE_SCREEN);
}

}  // namespace
