// Command line of the level compiler: compile a source, decompile a level file, lint either.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "level_lint.h"
#include "level_text.h"
#include "output_file.h"

namespace {

// Kept apart from 1, which main returns when the command was understood but the work failed.
constexpr int EXIT_USAGE = 2;

int Usage()
{
    std::cerr << "usage: levelc compile SOURCE OUTPUT.map [--lint]\n"
                 "       levelc decompile LEVEL.map [OUTPUT]\n"
                 "       levelc lint FILE...   (level sources or level files)\n";
    return EXIT_USAGE;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The size test has to come first: for a text shorter than the tail the unsigned subtraction
    // would wrap around.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A level from a binary file (*.map) or from a source; false with the reason printed.
bool LoadAny(const std::string& path, LevelData& level)
{
    // The ending alone picks the reader, and case counts: "a.MAP" would be parsed as a source.
    if (EndsWith(path, ".map")) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadBinaryFile(path, bytes)) {
            std::cerr << "levelc: cannot read " << path << "\n";
            return false;
        }
        if (!LevelFromBytes(bytes, level, error)) {
            std::cerr << path << ": not a level file: " << error << "\n";
            return false;
        }
        return true;
    }
    std::ifstream in(path);
    if (!in) {
        std::cerr << "levelc: cannot read " << path << "\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // The path goes along as the source name, so a parse error already starts with "path:line:
        // " and is printed without a prefix of its own.
        level = ParseLevelText(text.str(), path);
    } catch (const LevelTextError& e) {
        std::cerr << e.what() << "\n";
        return false;
    }
    return true;
}

bool Lint(const std::string& path, const LevelData& level)
{
    const std::vector<std::string> problems = LintLevel(level);
    for (const std::string& problem : problems) {
        std::cerr << path << ": " << problem << "\n";
    }
    return problems.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return Usage();
    }
    const std::string command = argv[1];
    // The flag is accepted only as the last argument. Any other count or word falls through to the
    // usage text at the end.
    if (command == "compile" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "--lint"))) {
        LevelData level;
        // The order matters: lint runs only on a level that loaded, and a level that fails it
        // returns here, before the output file is touched.
        if (!LoadAny(argv[2], level) || (argc == 5 && !Lint(argv[2], level))) {
            return 1;
        }
        return WriteOutputFile("levelc", argv[3], LevelToBytes(level)) ? 0 : 1;
    }
    if (command == "decompile" && (argc == 3 || argc == 4)) {
        LevelData level;
        if (!LoadAny(argv[2], level)) {
            return 1;
        }
        const std::string text = WriteLevelText(level);
        // Without an output path the text goes to standard output, and the exit code then depends
        // on whether that output was really written.
        if (argc == 3) {
            std::cout << text;
            return StandardOutputWritten("levelc") ? 0 : 1;
        }
        return WriteOutputFile("levelc", argv[3], text) ? 0 : 1;
    }
    if (command == "lint") {
        bool clean = true;
        for (int i = 2; i < argc; ++i) {
            LevelData level;
            // clean stands last so that a failure in one file does not short-circuit the loading
            // and linting of the files after it.
            clean = LoadAny(argv[i], level) && Lint(argv[i], level) && clean;
        }
        return clean ? 0 : 1;
    }
    return Usage();
}
