// The command line: GNU-style long options read into the launch options of the run.
#include "app/command_line.h"

#include <cstring>
#include <vector>

#include "session/settings_file.h"

#ifndef BRELLOX_VERSION
// Turns the argument words into one action plus launch options, without carrying the action out.
// ParseCommandLine reads the words from left to right, FindOption matches each option name against
// the table, and a closing chain of checks refuses bad combinations and settles the action. The
// first error ends parsing and comes back as a USAGE_ERROR result. AnswerCommandLine then takes
// that result, prints help, version or the error where one is due, and tells the caller whether to
// go on.
#define BRELLOX_VERSION "0"
#endif

namespace {

// A new option needs an id here, a row in OPTIONS, a case in ParseCommandLine's switch and a line
// in PrintUsage. It counts as a game option unless the counting in ParseCommandLine excludes it.
enum class OptionId {
    LEVEL, EDIT, CONVERT, WITH_TILESETS, SCALE, WINDOWED, FULL_SCREEN, HELP, VERSION, INSTALL_PACK, MAKE_PACK,
    REPLAY, VERIFY, RECORD,
};
// REQUIRED takes its value after '=' or from the next word. OPTIONAL takes one only after '='; a
// separate word reaches it through the plain-word branch of the parsing loop.
enum class ArgumentKind { NONE, REQUIRED, OPTIONAL };

struct OptionSpec {
    const char* name;
    OptionId id;
    ArgumentKind argument;
};

// Row order does not matter, but a new name can make a prefix that worked before ambiguous:
// "--rep" finds replay alone, while "--re" also fits record.
const OptionSpec OPTIONS[] = {
    {"level", OptionId::LEVEL, ArgumentKind::REQUIRED},
    {"edit", OptionId::EDIT, ArgumentKind::OPTIONAL},
    {"convert", OptionId::CONVERT, ArgumentKind::REQUIRED},
    {"with-tilesets", OptionId::WITH_TILESETS, ArgumentKind::NONE},
    {"scale", OptionId::SCALE, ArgumentKind::REQUIRED},
    {"windowed", OptionId::WINDOWED, ArgumentKind::NONE},
    {"fullscreen", OptionId::FULL_SCREEN, ArgumentKind::NONE},
    {"help", OptionId::HELP, ArgumentKind::NONE},
    {"version", OptionId::VERSION, ArgumentKind::NONE},
    {"install-pack", OptionId::INSTALL_PACK, ArgumentKind::REQUIRED},
    {"make-pack", OptionId::MAKE_PACK, ArgumentKind::REQUIRED},
    {"replay", OptionId::REPLAY, ArgumentKind::REQUIRED},
    {"verify", OptionId::VERIFY, ArgumentKind::REQUIRED},
    {"record", OptionId::RECORD, ArgumentKind::REQUIRED},
};

// The option spelled exactly, else the only one the prefix starts; null and a message otherwise.
const OptionSpec* FindOption(const std::string& name, std::string& error)
{
    std::vector<const OptionSpec*> matches;
    for (const OptionSpec& spec : OPTIONS) {
        if (name == spec.name) {
            // An exact name wins at once, so a name that is also the start of a longer one stays
            // usable.
            return &spec;
        }
        // The empty name comes from a word such as "--=x". Comparing zero characters would match
        // every row, so it is kept out and reported as unrecognized.
        if (!name.empty() && std::strncmp(spec.name, name.c_str(), name.size()) == 0) {
            matches.push_back(&spec);
        }
    }
    if (matches.size() == 1) {
        return matches[0];
    }
    error = (matches.empty() ? "unrecognized option '--" : "ambiguous option '--") + name + "'";
    return nullptr;
}

// --scale takes the settings file's whole scales; "auto" and "fit" are the settings' alone.
bool ParseWholeScale(const std::string& text, int& scale)
{
    int value = 0;
    if (!ParseScale(text, value) || value < 1) {
        return false;
    }
    // Written only on success, so a refused text leaves the caller's scale as it was.
    scale = value;
    return true;
}

// Only the text's letters are lowered, so tail must be given in lower case: "LEVEL.MAP" ends with
// ".map". The folding covers A to Z by hand and does not depend on the locale.
bool EndsWith(const std::string& text, const char* tail)
{
    const std::size_t size = std::strlen(tail);
    if (text.size() < size) {
        return false;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[text.size() - size + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != tail[i]) {
            return false;
        }
    }
    return true;
}

bool IsLevelName(const std::string& path)
{
    return EndsWith(path, ".map") || EndsWith(path, ".tmx");
}

// Starts from a fresh CommandLine, so options read before the error are dropped from the result.
CommandLine Fail(const std::string& error)
{
    CommandLine result;
    result.action = CommandLineAction::USAGE_ERROR;
    result.error = error;
    return result;
}

}  // namespace

// Works in two stages: the loop stores values and counts the groups of options, and the chain
// after it judges combinations. Conflicts are judged only at the end, so the order in which two
// clashing options were given does not matter.
CommandLine ParseCommandLine(int argc, const char* const argv[])
{
    CommandLine result;
    LaunchOptions& options = result.options;
    bool help = false;
    bool version = false;
    // Once "--" has been read, words starting with '-' are plain words too, which lets --edit or
    // --verify take a file name that begins with a dash.
    bool optionsEnded = false;
    // Options that start the game, and pack commands; the two do not mix.
    int gameOptions = 0;
    int packCommands = 0;
    int verifyOptions = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" and an empty word count as plain words, not options.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        // The first open place takes the word, in the order of the tests below. With --edit alone,
        // one word fills editFile and a second finds no place and is an error. Empty words are
        // never taken, since an empty string here means "not given yet".
        if (!isOption) {
            // The one word an --edit without a file may take is its file.
            if (options.edit && options.editFile.empty() && !arg.empty()) {
                options.editFile = arg;
                continue;
            }
            // And --convert's second file follows its first.
            if (!options.convertFrom.empty() && options.convertTo.empty() && !arg.empty()) {
                options.convertTo = arg;
                continue;
            }
            // Every word after --verify is a replay to verify.
            if (!result.replayFiles.empty() && !arg.empty()) {
                result.replayFiles.push_back(arg);
                continue;
            }
            // And the one word after --make-pack FOLDER is the archive to write.
            if (result.action == CommandLineAction::MAKE_PACK && result.packArchive.empty() && !arg.empty()) {
                result.packArchive = arg;
                continue;
            }
            return Fail("unexpected argument '" + arg + "'");
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The size test above guarantees a second character. Single-dash options do not exist, so
        // "-h" is refused here.
        if (arg[1] != '-') {
            return Fail("unrecognized option '" + arg + "'");
        }
        const std::size_t equals = arg.find('=');
        // In "--scale=3" the '=' is at index 7, so 5 characters from index 2 give "scale". Only
        // the first '=' splits, so a value may itself contain one.
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::string error;
        const OptionSpec* spec = FindOption(name, error);
        if (spec == nullptr) {
            return Fail(error);
        }
        // Messages use the full name from the table, even when the user typed a prefix.
        const std::string longName = std::string("--") + spec->name;
        bool hasValue = equals != std::string::npos;
        std::string value = hasValue ? arg.substr(equals + 1) : std::string();
        if (spec->argument == ArgumentKind::NONE && hasValue) {
            return Fail("option '" + longName + "' doesn't allow an argument");
        }
        if (spec->argument == ArgumentKind::REQUIRED && !hasValue) {
            if (i + 1 >= argc) {
                return Fail("option '" + longName + "' requires an argument");
            }
            // Takes the next word whatever it looks like: in "--level --edit" the file name is
            // "--edit". Advancing i keeps the loop from reading that word again as an option.
            value = argv[++i];
            hasValue = true;
        }
        // Three counters feed the conflict checks after the loop. Help and version enter none of
        // them, because either one overrides the combination, and --verify has its own counter
        // because it may be repeated.
        const bool packCommand = spec->id == OptionId::INSTALL_PACK || spec->id == OptionId::MAKE_PACK;
        packCommands += packCommand ? 1 : 0;
        verifyOptions += spec->id == OptionId::VERIFY ? 1 : 0;
        gameOptions += !packCommand && spec->id != OptionId::HELP && spec->id != OptionId::VERSION &&
                               spec->id != OptionId::VERIFY
                           ? 1
                           : 0;
        // A value can be present and still empty, as in "--make-pack=", so presence alone is not
        // enough. The cases below test their file names for the same reason.
        if (packCommand && value.empty()) {
            return Fail("option '" + longName + "' needs a " +
                        (spec->id == OptionId::INSTALL_PACK ? "pack archive" : "pack folder"));
        }
        // When an option with a value is repeated, the later value replaces the earlier one;
        // --verify instead adds to its list.
        switch (spec->id) {
        case OptionId::INSTALL_PACK:
            result.action = CommandLineAction::INSTALL_PACK;
            // packArchive is the archive to read here, but for --make-pack it is the archive to
            // write and stays empty when no name is given.
            result.packArchive = value;
            break;
        case OptionId::MAKE_PACK:
            result.action = CommandLineAction::MAKE_PACK;
            result.packFolder = value;
            break;
        case OptionId::VERIFY:
            if (value.empty()) {
                return Fail("option '--verify' needs a replay file");
            }
            result.replayFiles.push_back(value);
            break;
        case OptionId::REPLAY:
            if (value.empty()) {
                return Fail("option '--replay' needs a replay file");
            }
            options.replayFile = value;
            break;
        case OptionId::RECORD:
            if (value.empty()) {
                return Fail("option '--record' needs a file name");
            }
            options.recordFile = value;
            break;
        case OptionId::LEVEL:
            if (value.empty()) {
                return Fail("option '--level' needs a file name");
            }
            options.levelFile = value;
            break;
        case OptionId::EDIT:
            // A bare --edit is fine and leaves editFile empty. "--edit=" would look just the same
            // afterwards, so it is refused while hasValue still tells them apart.
            if (hasValue && value.empty()) {
                return Fail("option '--edit' needs a file name after '='");
            }
            options.edit = true;
            options.editFile = value;
            break;
        case OptionId::CONVERT:
            if (value.empty()) {
                return Fail("option '--convert' needs a file name");
            }
            options.convertFrom = value;
            break;
        case OptionId::WITH_TILESETS:
            options.withTilesets = true;
            break;
        case OptionId::SCALE:
            if (!ParseWholeScale(value, options.scale)) {
                return Fail("invalid scale '" + value + "': give a whole number from 1 to 4");
            }
            break;
        case OptionId::WINDOWED:
            options.display = DisplayChoice::WINDOWED;
            break;
        case OptionId::FULL_SCREEN:
            options.display = DisplayChoice::FULL_SCREEN;
            break;
        case OptionId::HELP:
            help = true;
            break;
        case OptionId::VERSION:
            version = true;
            break;
        }
    }
    // Help comes before version, and both come before the conflict checks, so "--help --level
    // a.map --edit" shows help. Errors found inside the loop have already returned by now.
    if (help) {
        result.action = CommandLineAction::SHOW_HELP;
    } else if (version) {
        result.action = CommandLineAction::SHOW_VERSION;
    } else if (packCommands + (verifyOptions > 0 ? 1 : 0) > 1 ||
               ((packCommands == 1 || verifyOptions > 0) && gameOptions > 0)) {
        // All --verify options count as one command here, while each pack option counts singly:
        // two --install-pack options are refused, two --verify options are not. One pack command
        // or --verify beside any game option also ends here.
        return Fail(verifyOptions > 0 ? "option '--verify' is used alone"
                                      : "options '--install-pack' and '--make-pack' are used alone");
    } else if (!result.replayFiles.empty()) {
        // The check before this one has ruled out pack commands and game options, so the replay
        // files stand alone.
        result.action = CommandLineAction::VERIFY;
    } else if (!options.replayFile.empty() && (!options.levelFile.empty() || options.edit)) {
        return Fail("option '--replay' cannot be used with '--level' or '--edit'");
    } else if (!options.recordFile.empty() && (options.edit || !options.replayFile.empty())) {
        return Fail("option '--record' records a game: not with '--edit' or '--replay'");
    } else if (!options.levelFile.empty() && options.edit) {
        return Fail("options '--level' and '--edit' cannot be used together");
    } else if (!options.convertFrom.empty()) {
        if (!options.levelFile.empty() || options.edit) {
            return Fail("option '--convert' cannot be used with '--level' or '--edit'");
        }
        // Still empty when --convert was followed by its first file only, because the second
        // arrives as a plain word.
        if (options.convertTo.empty()) {
            return Fail("option '--convert' needs two files: IN.map OUT.tmx or IN.tmx OUT.map");
        }
        if (!IsLevelName(options.convertFrom) || !IsLevelName(options.convertTo)) {
            return Fail("option '--convert' takes files whose names end in .map or .tmx");
        }
        // Both names have passed IsLevelName, so one that does not end in .tmx ends in .map. Equal
        // answers therefore mean the same kind twice: a.map to b.map compares false with false and
        // is refused.
        if (EndsWith(options.convertFrom, ".tmx") == EndsWith(options.convertTo, ".tmx")) {
            return Fail("option '--convert' writes the other kind of file: IN.map OUT.tmx or IN.tmx OUT.map");
        }
        if (options.withTilesets && !EndsWith(options.convertTo, ".tmx")) {
            return Fail("option '--with-tilesets' copies tilesets beside a .tmx it writes");
        }
        result.action = CommandLineAction::CONVERT;
    } else if (options.withTilesets) {
        // Reached only without --convert, since that branch deals with the tilesets option itself.
        return Fail("option '--with-tilesets' belongs to '--convert'");
    }
    // Pack commands keep the action the switch gave them, and a plain game start keeps the one
    // CommandLine begins with.
    return result;
}

// Keeps what follows the last slash, so "/usr/games/brellox" becomes "brellox". A null or empty
// argv0 falls back to a fixed name, so messages still have one to start with.
std::string ProgramName(const char* argv0)
{
    if (argv0 == nullptr || *argv0 == '\0') {
        return "brellox";
    }
    const char* slash = std::strrchr(argv0, '/');
    return slash != nullptr ? slash + 1 : argv0;
}

// The whole text is a printf format with one %s for the program name, so a literal percent sign
// added to it must be doubled.
void PrintUsage(std::FILE* stream, const std::string& programName)
{
    std::fprintf(stream,
                 "Usage: %s [OPTION]...\n"
                 "A side-scrolling platform game with a level editor built in.\n"
                 "\n"
                 "  --level FILE    play the level file FILE as a game of one level\n"
                 "  --edit [FILE]   start in the level editor, with FILE loaded\n"
                 "  --convert IN OUT  write the level IN (.map or Tiled's .tmx) as OUT, the other\n"
                 "                  kind, and exit; no display is needed\n"
                 "  --with-tilesets with --convert to a .tmx: copy the game's tilesets beside it\n"
                 "  --scale N       show the game at N times its size (1 to 4)\n"
                 "  --windowed      play in a window\n"
                 "  --fullscreen    play on the full screen\n"
                 "  --install-pack FILE\n"
                 "                  install the level pack FILE (.brxpack) for this player\n"
                 "  --make-pack FOLDER [OUT]\n"
                 "                  check the levels of the pack folder FOLDER and write them, with\n"
                 "                  its pack.ini, to the archive OUT (default FOLDER.brxpack)\n"
                 "  --replay FILE   watch the replay FILE (.brxreplay) in the window\n"
                 "  --verify FILE...\n"
                 "                  play each replay again with no display and say whether it\n"
                 "                  comes out as recorded; exit 0 only when every one does\n"
                 "  --record FILE   write the replay of every level played to FILE as well\n"
                 "  --help          show this help and exit\n"
                 "  --version       show the version and exit\n"
                 "\n"
                 "Without options the game starts with its intro and main menu.\n",
                 programName.c_str());
}

const char* GameVersion()
{
    // The build may define BRELLOX_VERSION; without that the answer is "0".
    return BRELLOX_VERSION;
}

void PrintVersion(std::FILE* stream, const std::string& programName)
{
    std::fprintf(stream, "%s %s\n", programName.c_str(), BRELLOX_VERSION);
}

// Returns -1 when there is nothing to answer and the caller should carry out the action, otherwise
// the exit code: 0 after help or version, 2 after a usage error. Requested text goes to out, while
// an error and the usage after it go to err.
int AnswerCommandLine(const CommandLine& commandLine, const std::string& programName, std::FILE* out,
                      std::FILE* err)
{
    switch (commandLine.action) {
    case CommandLineAction::RUN:
    case CommandLineAction::CONVERT:
    case CommandLineAction::VERIFY:
    case CommandLineAction::INSTALL_PACK:
    case CommandLineAction::MAKE_PACK:
        return -1;
    case CommandLineAction::SHOW_HELP:
        PrintUsage(out, programName);
        return 0;
    case CommandLineAction::SHOW_VERSION:
        PrintVersion(out, programName);
        return 0;
    case CommandLineAction::USAGE_ERROR:
        // Leaves the switch for the error report below, the one path that does not return from
        // inside it.
        break;
    }
    std::fprintf(err, "%s: %s\n", programName.c_str(), commandLine.error.c_str());
    PrintUsage(err, programName);
    return 2;
}
