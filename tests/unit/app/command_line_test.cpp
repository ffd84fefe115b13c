// The command line: every option, its spellings, and the mistakes that end with status 2.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/launch.h"
#include "play/level_list.h"
#include "play/level_play.h"
#include "support/headless.h"

namespace {

// A stream whose text a test can read back.
struct Captured {
    // The temporary file is open for both writing and reading, so the code under test and Text()
    // can share one stream. It has no lasting name and goes away when the destructor closes it.
    std::FILE* file = std::tmpfile();
    ~Captured() { std::fclose(file); }
    // Flushes what is still buffered, then reads from the start to the end. Reading leaves the
    // position at the end, so a later write is appended and a later call returns the earlier text
    // as well. The method can be const because the stream moves but the pointer does not change.
    std::string Text() const
    {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        // The int keeps EOF apart from a real byte 0xFF, so the cast to char must wait until after
        // the comparison.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text += static_cast<char>(c);
        }
        return text;
    }
};

// Puts the program name in front, where argv[0] belongs, so that tests list just the words a
// player would type. The vector is taken by value, which leaves the caller's list as it was. No
// null follows the last word, so the parser has to go by the count: {"--scale", "2"} arrives with
// a count of 3.
CommandLine Parse(std::vector<const char*> words)
{
    words.insert(words.begin(), "brellox");
    return ParseCommandLine(static_cast<int>(words.size()), words.data());
}

// One accepted line and the launch options it must give. Fields the line does not touch are still
// spelled out: scale 0, the build's default display, empty file names and false for edit. An
// option that leaks into another's field therefore fails its row.
struct Accepted {
    std::vector<const char*> words;
    CommandLineAction action;
    int scale;
    DisplayChoice display;
    const char* levelFile;
    bool edit;
    const char* editFile;
};

// The command line itself names a case in the test list and in a failure.
void PrintWords(const std::vector<const char*>& words, std::ostream* out)
{
    *out << "brellox";
    // The quotes keep empty words and words with blanks visible: {"--scale", ""} prints as brellox
    // '--scale' ''.
    for (const char* word : words) {
        *out << " '" << word << "'";
    }
}

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// Accepted. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Accepted& line, std::ostream* out)
{
    PrintWords(line.words, out);
}

// Empty on purpose: it just ties the parameter type to the test. The body below runs once for each
// row of the table.
class AcceptedLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLine, FillsTheLaunchOptions)
{
    const Accepted& want = GetParam();
    // Twice: the parser must keep nothing from one call to the next.
    for (int round = 0; round < 2; ++round) {
        CommandLine got = Parse(want.words);
        // Streaming the parser's error shows why a line was refused when it should have been
        // accepted.
        EXPECT_EQ(got.action, want.action) << got.error;
        EXPECT_EQ(got.options.scale, want.scale);
        EXPECT_EQ(got.options.display, want.display);
        EXPECT_EQ(got.options.levelFile, want.levelFile);
        EXPECT_EQ(got.options.edit, want.edit);
        EXPECT_EQ(got.options.editFile, want.editFile);
    }
}

constexpr auto RUN = CommandLineAction::RUN;
// What a row expects when neither --windowed nor --fullscreen is on its line.
constexpr auto DEFAULT = DisplayChoice::BUILD_DEFAULT;

// The rows also fix how options combine. A repeated option takes its last value, so "--scale 2
// --scale 3" gives 3, and a later --windowed replaces --fullscreen. Help changes the action but
// keeps the values read, hence scale 3 in its row. The file for --edit may come after other
// options, and after "--" a name may begin with a dash. Edit without a file is valid: the flag is
// true and the name is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedLine,
    ::testing::Values(
        Accepted{{}, RUN, 0, DEFAULT, "", false, ""},
        Accepted{{"--help"}, CommandLineAction::SHOW_HELP, 0, DEFAULT, "", false, ""},
        Accepted{{"--version"}, CommandLineAction::SHOW_VERSION, 0, DEFAULT, "", false, ""},
        // Help wins over the other options on the line.
        Accepted{{"--scale", "3", "--help", "--version"}, CommandLineAction::SHOW_HELP, 3, DEFAULT, "", false, ""},
        Accepted{{"--scale", "1"}, RUN, 1, DEFAULT, "", false, ""},
        Accepted{{"--scale=4"}, RUN, 4, DEFAULT, "", false, ""},
        Accepted{{"--scale", "2", "--scale", "3"}, RUN, 3, DEFAULT, "", false, ""},
        Accepted{{"--windowed"}, RUN, 0, DisplayChoice::WINDOWED, "", false, ""},
        Accepted{{"--fullscreen"}, RUN, 0, DisplayChoice::FULL_SCREEN, "", false, ""},
        Accepted{{"--fullscreen", "--windowed"}, RUN, 0, DisplayChoice::WINDOWED, "", false, ""},
        Accepted{{"--level", "my.map"}, RUN, 0, DEFAULT, "my.map", false, ""},
        Accepted{{"--level=dir/a b.map", "--scale", "2"}, RUN, 2, DEFAULT, "dir/a b.map", false, ""},
        Accepted{{"--edit"}, RUN, 0, DEFAULT, "", true, ""},
        Accepted{{"--edit", "x.map"}, RUN, 0, DEFAULT, "", true, "x.map"},
        Accepted{{"--edit=x.map", "--windowed"}, RUN, 0, DisplayChoice::WINDOWED, "", true, "x.map"},
        Accepted{{"--edit", "--scale", "2", "x.map"}, RUN, 2, DEFAULT, "", true, "x.map"},
        Accepted{{"--edit", "--", "-odd.map"}, RUN, 0, DEFAULT, "", true, "-odd.map"},
        // GNU style: any unique prefix of a long option.
        Accepted{{"--lev", "a.map", "--win", "--sc=2"}, RUN, 2, DisplayChoice::WINDOWED, "a.map", false, ""},
        Accepted{{"--full", "--ed"}, RUN, 0, DisplayChoice::FULL_SCREEN, "", true, ""}));

// A line that must be turned down, with a part of the message it must give. Holding a part lets
// the rest of the wording change without touching the table.
struct Refused {
    std::vector<const char*> words;
    const char* errorPart;
};

// A separate overload is needed because GoogleTest looks for PrintTo by the exact row type.
void PrintTo(const Refused& line, std::ostream* out)
{
    PrintWords(line.words, out);
}

class RefusedLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLine, IsAUsageError)
{
    CommandLine got = Parse(GetParam().words);
    EXPECT_EQ(got.action, CommandLineAction::USAGE_ERROR);
    // The message is compared as well as the action, since a line refused for the wrong reason
    // would otherwise pass.
    EXPECT_NE(got.error.find(GetParam().errorPart), std::string::npos) << got.error;
}

// Together with the accepted rows these fix the scale's range at 1 to 4: 0, 5 and -1 are refused,
// and so are trailing letters, an empty word and a number too large for a 32-bit int. "--w" is
// ambiguous because it begins both --windowed and --with-tilesets. "a.tmx" to "B.TMX" is refused
// as the same kind of file, so the ending is compared without regard to case. Pack commands refuse
// other options and each other, whichever comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedLine,
    ::testing::Values(Refused{{"--bogus"}, "unrecognized option '--bogus'"},
                      Refused{{"-h"}, "unrecognized option '-h'"},
                      Refused{{"stray"}, "unexpected argument 'stray'"},
                      Refused{{"--level", "a.map", "b.map"}, "unexpected argument 'b.map'"},
                      Refused{{"--edit", "a.map", "b.map"}, "unexpected argument 'b.map'"},
                      Refused{{"--level"}, "'--level' requires an argument"},
                      Refused{{"--level="}, "needs a file name"},
                      Refused{{"--edit="}, "needs a file name"},
                      Refused{{"--scale"}, "'--scale' requires an argument"},
                      Refused{{"--scale", "0"}, "invalid scale '0'"},
                      Refused{{"--scale", "5"}, "invalid scale '5'"},
                      Refused{{"--scale=-1"}, "invalid scale '-1'"},
                      Refused{{"--scale", "2x"}, "invalid scale '2x'"},
                      Refused{{"--scale", ""}, "invalid scale ''"},
                      Refused{{"--scale", "999999999999"}, "invalid scale"},
                      Refused{{"--windowed=yes"}, "'--windowed' doesn't allow an argument"},
                      Refused{{"--=x"}, "unrecognized option '--'"},
                      Refused{{"--level", "a.map", "--edit"}, "cannot be used together"},
                      Refused{{"--convert", "a.map"}, "needs two files"},
                      Refused{{"--convert", "a.map", "b.tmx", "c.tmx"}, "unexpected argument 'c.tmx'"},
                      Refused{{"--convert", "a.map", "b.png"}, "end in .map or .tmx"},
                      Refused{{"--convert", "a.lvl", "b.tmx"}, "end in .map or .tmx"},
                      Refused{{"--convert", "a.map", "b.map"}, "writes the other kind of file"},
                      Refused{{"--convert", "a.tmx", "B.TMX"}, "writes the other kind of file"},
                      Refused{{"--convert", "a.tmx", "b.map", "--with-tilesets"}, "beside a .tmx"},
                      Refused{{"--with-tilesets"}, "belongs to '--convert'"},
                      Refused{{"--convert", "a.map", "b.tmx", "--level", "c.map"}, "cannot be used with"},
                      Refused{{"--w"}, "ambiguous option '--w'"},
                      Refused{{"--install-pack"}, "'--install-pack' requires an argument"},
                      Refused{{"--install-pack="}, "needs a pack archive"},
                      Refused{{"--make-pack="}, "needs a pack folder"},
                      Refused{{"--install-pack", "a.brxpack", "b.brxpack"}, "unexpected argument 'b.brxpack'"},
                      Refused{{"--make-pack", "mine", "out.brxpack", "more"}, "unexpected argument 'more'"},
                      Refused{{"--install-pack", "a", "--scale", "2"}, "are used alone"},
                      Refused{{"--windowed", "--make-pack", "mine"}, "are used alone"},
                      Refused{{"--install-pack", "a", "--make-pack", "b"}, "are used alone"}));

// A conversion needs two names, and the first may be joined to the option with "=" or follow as
// its own word. --with-tilesets may stand before, between or after the names in principle, but it
// is accepted just when the output is a .tmx file.
TEST(CommandLine, ConvertTakesTwoLevelFilesAndItsTilesetsWord)
{
    const struct {
        std::vector<const char*> words;
        const char* from;
        const char* to;
        bool withTilesets;
    } lines[] = {
        {{"--convert", "a.map", "b.tmx"}, "a.map", "b.tmx", false},
        {{"--convert=dir/A.TMX", "out.map"}, "dir/A.TMX", "out.map", false},
        {{"--with-tilesets", "--conv", "a.map", "b.tmx"}, "a.map", "b.tmx", true},
        {{"--convert", "a.map", "--with-tilesets", "b.tmx"}, "a.map", "b.tmx", true},
        {{"--convert", "a.tmx", "--", "-b.map"}, "a.tmx", "-b.map", false},
    };
    // Both names are checked so that a swap of source and target shows up: the first file on the
    // line is the one read, the second the one written.
    for (const auto& line : lines) {
        const CommandLine got = Parse(line.words);
        EXPECT_EQ(got.action, CommandLineAction::CONVERT) << got.error;
        EXPECT_EQ(got.options.convertFrom, line.from);
        EXPECT_EQ(got.options.convertTo, line.to);
        EXPECT_EQ(got.options.withTilesets, line.withTilesets);
        // A result of -1 means there is no exit status yet and the caller has to carry out the
        // action itself.
        EXPECT_EQ(AnswerCommandLine(got, "brellox"), -1) << "the program goes on to convert";
    }
}

// The two commands fill the same pair of fields from different places. Installing takes its first
// name as the archive and has no folder. Making takes its first name as the folder, and an
// optional second name as the archive, which stays empty when it is left out.
TEST(CommandLine, PackCommandsTakeTheirFiles)
{
    struct Case {
        std::vector<const char*> words;
        CommandLineAction action;
        const char* archive;
        const char* folder;
    };
    // "--install" and "--make" work as unique prefixes. In the last row help takes over the
    // action, yet the folder already read is kept.
    const Case cases[] = {
        {{"--install-pack", "a.brxpack"}, CommandLineAction::INSTALL_PACK, "a.brxpack", ""},
        {{"--install=dir/a b.brxpack"}, CommandLineAction::INSTALL_PACK, "dir/a b.brxpack", ""},
        {{"--make-pack", "mine"}, CommandLineAction::MAKE_PACK, "", "mine"},
        {{"--make-pack", "mine", "out.brxpack"}, CommandLineAction::MAKE_PACK, "out.brxpack", "mine"},
        {{"--make=mine", "--", "-odd.brxpack"}, CommandLineAction::MAKE_PACK, "-odd.brxpack", "mine"},
        {{"--make-pack", "mine", "--help"}, CommandLineAction::SHOW_HELP, "", "mine"},
    };
    for (const Case& c : cases) {
        const CommandLine got = Parse(c.words);
        // The first word is the option that starts the case, which is enough to tell the rows
        // apart in a failure.
        EXPECT_EQ(got.action, c.action) << c.words[0] << ": " << got.error;
        EXPECT_EQ(got.packArchive, c.archive) << c.words[0];
        EXPECT_EQ(got.packFolder, c.folder) << c.words[0];
    }
}

TEST(CommandLine, DoubleDashAloneRunsAsWithoutOptions)
{
    // The double dash ends the options and is not itself a file name. Were it counted as one, this
    // would be refused as an unexpected argument.
    CommandLine got = Parse({"--"});
    EXPECT_EQ(got.action, CommandLineAction::RUN);
}

// The name is what follows the last slash, and a null pointer gives the plain name. The rest of
// the name is kept, so a second program such as brellox-windowed speaks under its own name in
// messages.
TEST(CommandLine, ProgramNameDropsTheFolder)
{
    EXPECT_EQ(ProgramName("/usr/games/brellox-windowed"), "brellox-windowed");
    EXPECT_EQ(ProgramName("./brellox"), "brellox");
    EXPECT_EQ(ProgramName(nullptr), "brellox");
}

TEST(CommandLine, AnswerGivesTheExitStatusAndWritesWhereGnuToolsDo)
{
    // Two streams, so that text written to the wrong one is noticed.
    Captured out;
    Captured err;
    // A plain run is left to the caller and must print nothing: the text checked below has to
    // begin with the usage line, which leaves no room for output from this call.
    EXPECT_EQ(AnswerCommandLine(Parse({}), "brellox", out.file, err.file), -1);
    EXPECT_EQ(AnswerCommandLine(Parse({"--help"}), "brellox", out.file, err.file), 0);
    EXPECT_EQ(AnswerCommandLine(Parse({"--version"}), "brellox", out.file, err.file), 0);
    // Holds the help followed by the version, since both calls wrote to the same stream.
    std::string printed = out.Text();
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for a prefix.
    EXPECT_EQ(printed.rfind("Usage: brellox [OPTION]...\n", 0), 0u) << printed;
    EXPECT_NE(printed.find("--edit [FILE]"), std::string::npos);
    EXPECT_NE(printed.find("--install-pack FILE"), std::string::npos);
    EXPECT_NE(printed.find("--make-pack FOLDER [OUT]"), std::string::npos);
    // A pack command is not answered here: it runs.
    EXPECT_EQ(AnswerCommandLine(Parse({"--install-pack", "a.brxpack"}), "brellox", out.file, err.file), -1);
    // The version line has to come last, as the program's name and three numbers joined by dots.
    EXPECT_TRUE(std::regex_search(printed, std::regex("\nbrellox [0-9]+\\.[0-9]+\\.[0-9]+\n$"))) << printed;
    EXPECT_EQ(err.Text(), "");

    // Fresh streams keep the earlier help text out of the checks on the refused line.
    Captured out2;
    Captured err2;
    // Status 2 marks a usage error. The complaint goes to the error stream, starts with the
    // program name passed in and is followed by the usage line, while the output stream stays
    // empty.
    EXPECT_EQ(AnswerCommandLine(Parse({"--scale", "9"}), "brellox-windowed", out2.file, err2.file), 2);
    EXPECT_EQ(out2.Text(), "");
    std::string complaint = err2.Text();
    EXPECT_EQ(complaint.rfind("brellox-windowed: invalid scale '9'", 0), 0u) << complaint;
    EXPECT_NE(complaint.find("Usage: brellox-windowed [OPTION]..."), std::string::npos);
}

}  // namespace

namespace {

// Runs the command line and exits 1 only when the run ended with status 1 before it entered the
// data folder or set a level to play.
[[noreturn]] void RunAndExit(const char* option, const char* file)
{
    // With a null buffer, glibc's getcwd allocates one of the right size. The folder is noted
    // before the run because entering the data folder would change it.
    char* before = getcwd(nullptr, 0);
    std::vector<const char*> words = {"brellox", option, file};
    // The cast is there for a parameter shaped like main's argv, which points to non-const
    // characters.
    const int status = RunFromCommandLine(static_cast<int>(words.size()), const_cast<char**>(words.data()));
    char* after = getcwd(nullptr, 0);
    // The folder is compared by its text, not by pointer. A level count still equal to the
    // built-in one shows that no level from the command line has been put in its place.
    const bool untouched = std::string(before) == after && GameLevelCount() == LEVEL_COUNT;
    // Folds the checks into one exit code: 1 when they hold, 3 for anything else. A run that ends
    // with 0, or with 1 after changing folder, thus exits with 3 and fails the test.
    std::exit(status == 1 && untouched ? 1 : 3);
}

// A level named on the command line that cannot be read ends the run at once, on the terminal,
// before the data folder is entered or any level is set to play.
TEST(CommandLineDeathTest, AMissingLevelFileEndsTheRunBeforeTheGame)
{
    // Also links the test build's FULL_SCREEN, which the program's entry unit defines.
    StartHeadlessAllegro();
    for (const char* option : {"--level", "--edit"}) {
        SCOPED_TRACE(option);
        // EXPECT_EXIT runs the call in a child process, so its exit does not end the test program.
        // The pattern is matched against what the child writes to the error stream.
        EXPECT_EXIT(RunAndExit(option, "/nonexistent/level.map"), ::testing::ExitedWithCode(1),
                    "cannot read the level file '/nonexistent/level.map'");
        // This device exists and can be read without end, so it has to be refused by its file type
        // and not by a failed read.
        EXPECT_EXIT(RunAndExit(option, "/dev/zero"), ::testing::ExitedWithCode(1), "not a regular file");
    }
}

}  // namespace
