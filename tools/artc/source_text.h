// Reading the art source files: lines with their numbers, tokens with quoted strings, colours.
#pragma once

#include "image.h"

#include <map>
#include <string>
#include <vector>

struct SourceLine {
    int number = 0;
    std::string text;  // without the line end; trailing blanks removed
};

// All lines of a file; false if it cannot be read.
bool ReadSourceLines(const std::string& path, std::vector<SourceLine>& lines);

// True for a blank line or a comment (first non-blank character '#').
bool IsBlankOrComment(const std::string& text);

// Splits on blanks; "double quoted" runs are one token (quotes removed, \" and \\ escapes).
std::vector<std::string> Tokenize(const std::string& text);

// Reports "file:line: message" on stderr and returns false, for one-line error exits.
bool SourceError(const std::string& file, int line, const std::string& message);

// Palette characters of the pixel grids. '.' is always the mask colour.
class Palette {
public:
    Palette();
    bool Load(const std::string& path);
    bool Has(char c) const { return colours.count(c) != 0; }
    Rgb Colour(char c) const { return colours.at(c); }
    void Define(char c, Rgb colour) { colours[c] = colour; }
    // A colour token: "mask", "#rrggbb", "r,g,b" or a single palette character.
    bool Parse(const std::string& token, Rgb& out) const;

private:
    std::map<char, Rgb> colours;
};

bool ParseInt(const std::string& token, int& out);
