// The settings file: reading good and damaged text, the file on disk, and the saved round trip.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/settings_file.h"
#include "support/scratch_dir.h"

namespace {

// One row of the parse table: a whole file's text, the values it must leave in a fresh Settings,
// and the number of complaints it must cause. A field the text doesn't set, or sets wrongly, is
// expected at its default, so a changed default in Settings means changing the rows here as well.
struct SettingsCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A std::string and not a char pointer, because the BinaryJunk text holds zero bytes and a
    // pointer would end it at the first of them.
    std::string text;
    // What differs from the defaults, checked field by field below.
    int jump;
    int left;
    int musicVolume;
    int scale;
    // BUILD_DEFAULT stands for a text with no usable display line.
    DisplaySetting display;
    // Counts refused lines and also repeated keys: in DuplicateLaterCounts the second scale line
    // takes effect (4) and is still complained about.
    std::size_t complaints;
};

// BinaryJunk passes its length, 8 junk bytes plus the 10 of "jump = UP\n", so the zero bytes stay
// in; its literal is split after \x7f because the E that follows would be read as another hex
// digit. The junk spoils only its own line, and scale = 3 still counts. In
// AKeyGivenAgainAfterItsActionMovedOn, jump has gone on to W by the third line, so A is free and
// left gets it; the one complaint is for the repeated jump.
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
    // A key the file gives two actions: the later line is a mistake, and moves nothing about.
    {"AKeyGivenTwiceCountsOnce", "jump = A\nleft = A\n", KEY_A, KEY_LEFT, 10, SCALE_AUTO,
     DisplaySetting::BUILD_DEFAULT, 1},
    {"AKeyGivenAgainAfterItsActionMovedOn", "jump = A\njump = W\nleft = A\n", KEY_W, KEY_A, 10, SCALE_AUTO,
     DisplaySetting::BUILD_DEFAULT, 1},
    {"ByteOrderMark", "\xEF\xBB\xBFjump = UP\nmusic_volume = 4\n", KEY_UP, KEY_LEFT, 4, SCALE_AUTO,
     DisplaySetting::BUILD_DEFAULT, 0},
};

// Empty because it only carries the row. The plain TESTs below use the same suite name without
// this fixture; they don't clash, since the parameterised tests are registered under
// Lines/SettingsParseTest.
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
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    for (const std::string& complaint : complaints) {
        EXPECT_EQ(complaint.rfind("line ", 0), 0u) << complaint;
    }
}

// Without this name function the tests would be told apart only by their index in CASES.
INSTANTIATE_TEST_SUITE_P(Lines, SettingsParseTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<SettingsCase>& test) { return test.param.name; });

// Comment and blank lines count too, so the number is the one an editor shows: the comment is 1,
// jump is 2, the blank is 3 and volume is 4.
TEST(SettingsParseTest, ComplaintNamesTheLineNumber)
{
    Settings settings;
    std::vector<std::string> complaints;
    ParseSettings("# one\njump = UP\n\nvolume = 3\n", settings, complaints);
    // Has to stop the test on failure, as the next line would index an empty vector.
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_EQ(complaints[0], "line 4: unknown key 'volume'");
}

// A hand-edited file that gives one key or button to two actions: the later line is named and left
// out, and the others keep what the file and the defaults gave them (no swap ripples through).
TEST(SettingsParseTest, AKeyOrButtonGivenToTwoActionsIsAComplaintOnTheLaterLine)
{
    Settings settings;
    std::vector<std::string> complaints;
    // D and button 3 were given out by earlier lines of this same text, so the later lines are
    // refused. A key that another action holds only by default is swapped instead, as
    // TakenKeySwaps shows.
    ParseSettings("right = D\njump = W\npause = D\npad_jump = 3\npad_back = 3\n", settings, complaints);
    EXPECT_EQ(complaints, (std::vector<std::string>{
                              "line 3: 'D' is given to 'right' already; this line is not used",
                              "line 5: '3' is given to 'pad_jump' already; this line is not used"}));
    const KeyBindings& keys = settings.bindings;
    EXPECT_EQ(keys.keys[ACTION_LEFT], KEY_LEFT);
    EXPECT_EQ(keys.keys[ACTION_RIGHT], KEY_D);
    EXPECT_EQ(keys.keys[ACTION_JUMP], KEY_W);
    // The refused lines leave pause at P here and back at button 2 below, their defaults.
    EXPECT_EQ(keys.keys[ACTION_PAUSE], KEY_P);
    EXPECT_EQ(keys.padButtons[PAD_JUMP], 3);
    EXPECT_EQ(keys.padButtons[PAD_PAUSE], 8);
    EXPECT_EQ(keys.padButtons[PAD_BACK], 2);
}

// Two conditions must both hold: each line that isn't a comment has the key = value form, and at
// least one key is known. A lone sound_theme line fails the second; a good line followed by plain
// words or junk bytes fails the first.
TEST(SettingsParseTest, OnlyAFileOfKeyValueLinesWithAKnownKeyIsTheGamesOwn)
{
    const struct {
        const char* text;
        bool own;
    } cases[] = {
        {"music_volume = 3\n", true},
        {"# saved\nsound_theme = retro\nmusic_volume = 99\n", true},  // unknown keys and bad values are still lines of it
        {"\xEF\xBB\xBFscale = 2\n", true},
        {"sound_theme = retro\n", false},
        {"# only a comment\n", false},
        {"music_volume = 3\nremember the milk\n", false},
        {"music_volume = 3\n\x01\x02\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSettingsText(c.text), c.own) << c.text;
    }
}

// Two copies of the game: what one changed goes over what the other saved, the rest stays theirs.
TEST(SettingsParseTest, AMergeTakesOnlyTheChangedSettings)
{
    // The state both copies started from. The merge compares mine with it to tell what this copy
    // changed, so mine's untouched effects volume of 10 must not replace their 2.
    Settings before;
    Settings mine = before;
    mine.musicVolume = 3;
    BindKey(mine.bindings, ACTION_JUMP, KEY_W);
    Settings theirs;
    theirs.effectsVolume = 2;
    // Sets up the clash: both copies now use W, for different actions.
    BindKey(theirs.bindings, ACTION_LEFT, KEY_W);
    MergeChangedSettings(before, mine, theirs);
    EXPECT_EQ(theirs.musicVolume, 3);
    EXPECT_EQ(theirs.effectsVolume, 2);
    EXPECT_EQ(theirs.bindings.keys[ACTION_JUMP], KEY_W);
    // Their left had W: it takes jump's old key, so no two actions share one.
    EXPECT_EQ(theirs.bindings.keys[ACTION_LEFT], KEY_SPACE);
}

// One complaints vector serves all four reads, so the expected counts are running totals: 0, 1, 2,
// 3.
TEST(SettingsFileTest, MissingFolderAndUnreadableFiles)
{
    // The paths below are relative to the working folder, and create_directory makes only the last
    // part of a path, so data has to exist once this object is built.
    ScratchDir scratch;
    Settings settings;
    std::vector<std::string> complaints;
    ReadSettingsFile("data/settings.ini", settings, complaints);
    EXPECT_TRUE(complaints.empty()) << "a missing file is the defaults, without complaint";

    std::filesystem::create_directory("data/folder.ini");
    ReadSettingsFile("data/folder.ini", settings, complaints);
    EXPECT_EQ(complaints.size(), 1u);

    // Opening a pipe for reading normally blocks until something opens it for writing, so a
    // mistake here shows as a test that hangs and not as a failed check.
    mkfifo("data/pipe.ini", 0600);
    ReadSettingsFile("data/pipe.ini", settings, complaints);
    EXPECT_EQ(complaints.size(), 2u) << "a pipe is refused without waiting for a writer";

    // One byte over the limit, and all of it a single comment line, so only the size can cause the
    // complaint. The unnamed stream closes at the end of the statement, so the bytes are on disk
    // before the read.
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
    Settings merged;
    // Defaults are passed as the starting state, so each value set above counts as changed. No
    // file exists yet to merge with, which is why merged must equal saved.
    ASSERT_TRUE(SaveChangedSettings("config/deeper/settings.ini", Settings{}, saved, merged).saved)
        << "the folder is made on the way";
    // Comparing the formatted text covers all the written rows at once, without an equality
    // operator on Settings.
    EXPECT_EQ(FormatSettings(merged), FormatSettings(saved));

    Settings read;
    std::vector<std::string> complaints;
    ReadSettingsFile("config/deeper/settings.ini", read, complaints);
    EXPECT_TRUE(complaints.empty());
    EXPECT_EQ(FormatSettings(read), FormatSettings(saved));
    // A field that the formatting got wrong in the same way on both sides would pass the text
    // comparison, so a few are checked directly.
    EXPECT_EQ(read.bindings.keys[ACTION_JUMP], KEY_W);
    EXPECT_EQ(read.bindings.padButtons[PAD_BACK], 4);
    EXPECT_EQ(read.display, DisplaySetting::WHOLE_SCREEN);
}

}  // namespace

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Every key differs from its default, so each line of the file shows its own row.
Settings AllChanged()
{
    Settings changed;
    // None of the keys and buttons chosen here is a default of another action. Binding one that is
    // would swap, and so alter a second row.
    BindKey(changed.bindings, ACTION_LEFT, KEY_A);
    BindKey(changed.bindings, ACTION_RIGHT, KEY_D);
    BindKey(changed.bindings, ACTION_JUMP, KEY_W);
    BindKey(changed.bindings, ACTION_PAUSE, KEY_TAB);
    BindPadButton(changed.bindings, PAD_JUMP, 3);
    BindPadButton(changed.bindings, PAD_PAUSE, 4);
    BindPadButton(changed.bindings, PAD_BACK, 5);
    changed.musicVolume = 0;
    changed.effectsVolume = 7;
    changed.display = DisplaySetting::WHOLE_SCREEN;
    changed.scale = 2;
    changed.editorGroundBrush = 1;
    changed.editorDimLayers = 1;
    changed.gameSpeed = 60;
    changed.invincible = 1;
    changed.infiniteLives = 1;
    changed.ghost = GHOST_OFF;
    return changed;
}

TEST(SettingsTableTest, TheFileIsWrittenAsItAlwaysWas)
{
    // These are std::string so that + joins them; two plain literals could not be added.
    const std::string comments[] = {
        "# Brellox settings, saved by the Options screen. Lines are key = value.\n",
        "# Keys as the library names them: LEFT, RIGHT, UP, SPACE, A ... Z, 0 ... 9, LCONTROL.\n",
        "# Gamepad buttons, numbered from 1.\n",
        "# Volumes from 0 (silent) to 10.\n",
        "# display = window or fullscreen; scale = auto, fit, 1, 2, 3 or 4.\n",
        "# The level editor's ground brush (G) and dimmed layers (D): on or off.\n",
        "# Assists, whose runs are kept apart: game_speed = 50 to 100 in tens; off or on.\n",
        "# ghost = best (your best run of the level drawn beside you) or off.\n",
    };
    // The exact text is compared, so a new row, a reworded comment or a different order needs both
    // expectations here updated.
    EXPECT_EQ(FormatSettings(Settings{}),
              comments[0] + comments[1] + "left = LEFT\nright = RIGHT\njump = SPACE\npause = P\n" + comments[2] +
                  "pad_jump = 1\npad_pause = 8\npad_back = 2\n" + comments[3] +
                  "music_volume = 10\neffects_volume = 10\n" + comments[4] + "scale = auto\n" + comments[5] +
                  "editor_ground_brush = off\neditor_dim_layers = off\n" + comments[6] +
                  "game_speed = 100\ninvincible = off\ninfinite_lives = off\n" + comments[7] + "ghost = best\n")
        << "the program's own display choice is not written";
    EXPECT_EQ(FormatSettings(AllChanged()),
              comments[0] + comments[1] + "left = A\nright = D\njump = W\npause = TAB\n" + comments[2] +
                  "pad_jump = 3\npad_pause = 4\npad_back = 5\n" + comments[3] + "music_volume = 0\neffects_volume = 7\n" +
                  comments[4] + "display = fullscreen\nscale = 2\n" + comments[5] +
                  "editor_ground_brush = on\neditor_dim_layers = on\n" + comments[6] +
                  "game_speed = 60\ninvincible = on\ninfinite_lives = on\n" + comments[7] + "ghost = off\n");
}

// What a save that merges key by key needs: one row copied between two Settings changes that
// row's line and no other.
TEST(SettingsTableTest, EachRowCopiesItsOwnFieldOnly)
{
    const Settings changed = AllChanged();
    const Settings defaults;
    // Runs over the whole table, so a new row is tested without being listed here, but it must be
    // given a non-default value in AllChanged or the first check fails.
    for (std::size_t i = 0; i < SETTING_ROW_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        SCOPED_TRACE(row.name);
        EXPECT_NE(SettingValue(row, changed), SettingValue(row, defaults));
        Settings copy;
        PutSettingValue(row, copy, SettingValue(row, changed));
        EXPECT_EQ(SettingValue(row, copy), SettingValue(row, changed));
        const std::vector<std::string> got = Lines(FormatSettings(copy));
        const std::vector<std::string> before = Lines(FormatSettings(defaults));
        // The " = " is included so that a longer key beginning with this name can't pass as this
        // row's line.
        const std::string own = std::string(row.name) + " = ";
        int newLines = 0;
        // Looks for lines the defaults don't have. For music_volume that is "music_volume = 0",
        // while "music_volume = 10" is the one gone in the loop after it.
        for (const std::string& line : got) {
            if (std::find(before.begin(), before.end(), line) == before.end()) {
                ++newLines;
                EXPECT_EQ(line.rfind(own, 0), 0u) << line;
            }
        }
        EXPECT_EQ(newLines, 1);
        // Lines that went are not counted, only checked for their owner: display has no line by
        // default, so its row adds one and removes none.
        for (const std::string& line : before) {
            if (std::find(got.begin(), got.end(), line) == got.end()) {
                EXPECT_EQ(line.rfind(own, 0), 0u) << line << " went";
            }
        }
    }
}

// A step is one position and not one unit: -1 takes game_speed from 100 to 90. Scale goes round
// although it has numbers, in the order auto, fit, 1 up to the largest, then auto again.
TEST(SettingsTableTest, StepsStopAtANumbersEndsAndGoRoundWords)
{
    const struct {
        const char* setting;
        int from;
        int step;
        int to;
    } cases[] = {
        {"music_volume", 5, 1, 6},
        {"music_volume", MAX_VOLUME, 1, MAX_VOLUME},
        {"effects_volume", 0, -1, 0},
        {"scale", SCALE_AUTO, 1, SCALE_FIT},
        {"scale", SCALE_FIT, 1, 1},
        {"scale", MAX_SETTING_SCALE, 1, SCALE_AUTO},
        {"scale", SCALE_AUTO, -1, MAX_SETTING_SCALE},
        {"display", static_cast<int>(DisplaySetting::WINDOW), 1, static_cast<int>(DisplaySetting::WHOLE_SCREEN)},
        {"game_speed", FULL_GAME_SPEED, -1, 90},
        {"game_speed", 60, -1, MIN_GAME_SPEED},
        {"game_speed", MIN_GAME_SPEED, -1, MIN_GAME_SPEED},
        {"game_speed", FULL_GAME_SPEED, 1, FULL_GAME_SPEED},
        {"invincible", 0, 1, 1},
        {"infinite_lives", 1, 1, 0},
    };
    for (const auto& c : cases) {
        const SettingRow* row = FindSetting(c.setting);
        ASSERT_NE(row, nullptr) << c.setting;
        Settings settings;
        PutSettingValue(*row, settings, c.from);
        // The return value tells whether anything changed, so it must be false for a step against
        // an end, such as music_volume at MAX_VOLUME.
        EXPECT_EQ(StepSetting(*row, settings, c.step), c.from != c.to);
        EXPECT_EQ(SettingValue(*row, settings), c.to) << c.setting << " from " << c.from << " by " << c.step;
    }
}

// The game speed goes in tens: a number between the steps is no speed at all.
TEST(SettingsParseTest, GameSpeedOnlyInStepsOfTen)
{
    const struct {
        const char* text;
        int speed;
        std::size_t complaints;
    } cases[] = {
        {"game_speed = 50\n", 50, 0},   {"game_speed = 70\n", 70, 0},   {"game_speed = 100\n", 100, 0},
        {"game_speed = 55\n", 100, 1},  {"game_speed = 40\n", 100, 1},  {"game_speed = 110\n", 100, 1},
        {"game_speed = slow\n", 100, 1},
    };
    // The refused values fall between steps (55), outside the range (40 and 110) or are no number
    // (slow); each leaves the default of 100.
    for (const auto& c : cases) {
        Settings settings;
        std::vector<std::string> complaints;
        ParseSettings(c.text, settings, complaints);
        EXPECT_EQ(settings.gameSpeed, c.speed) << c.text;
        EXPECT_EQ(complaints.size(), c.complaints) << c.text;
    }
    // Full speed with both switches off, as the defaults have it, must not count as an assisted
    // run.
    EXPECT_FALSE(AnyAssistOn(Settings{}));
}

TEST(SettingsTableTest, OneScaleReaderForTheFileAndTheCommandLine)
{
    const struct {
        const char* text;
        bool read;
        int scale;
    } cases[] = {
        {"auto", true, SCALE_AUTO}, {"fit", true, SCALE_FIT}, {"1", true, 1},   {"4", true, 4},
        {"0", false, 0},            {"5", false, 0},          {"Auto", false, 0}, {"2x", false, 0},
    };
    for (const auto& c : cases) {
        // Refused texts are expected to end at this same 0, so a reader that stored the 5, or the
        // 2 of "2x", before refusing would be caught.
        int scale = 0;
        EXPECT_EQ(ParseScale(c.text, scale), c.read) << c.text;
        EXPECT_EQ(scale, c.scale) << c.text;
    }
}

}  // namespace
