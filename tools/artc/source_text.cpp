// Reading the art source files: lines with their numbers, tokens with quoted strings, colours.
#include "source_text.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

// Turns art source text into numbered lines, tokens, colours and integers. Palette::Load runs the
// whole chain: it reads the lines, skips blanks and comments, splits the rest and stores each
// colour under its character. Failures come back as false, and SourceError prints the place as
// well. Lines are appended to the caller's vector, numbered from 1.
bool ReadSourceLines(const std::string& path, std::vector<SourceLine>& lines) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "artc: cannot read %s\n", path.c_str());
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
        lines.push_back({number, text});
    }
    return true;
}

// A '#' further along is ordinary text, which leaves room for colour tokens such as #ff8800.
bool IsBlankOrComment(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    return i == std::string::npos || text[i] == '#';
}

std::vector<std::string> Tokenize(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        std::string token;
        // Quotes count only at the start of a token: ab"c d" splits into ab"c and d". An empty
        // pair gives an empty token.
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                token += text[i++];
            }
            // Steps over the closing quote. If it is missing, i ends one past the size, and the
            // loop conditions still stop.
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') token += text[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

bool SourceError(const std::string& file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
    return false;
}

Palette::Palette() { colours['.'] = MASK_RGB; }

// The check comes first because strtoul alone would accept signs, blanks and trailing text. In
// ff8800 the shifts and byte casts leave ff, 88 and 00.
static bool ParseHex(const std::string& hex, Rgb& out) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    out = Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    return true;
}

// A later entry replaces an earlier one for the same character, and entries read before a bad line
// stay in place.
bool Palette::Load(const std::string& path) {
    std::vector<SourceLine> lines;
    if (!ReadSourceLines(path, lines)) return false;
    for (const auto& line : lines) {
        if (IsBlankOrComment(line.text)) continue;
        auto tokens = Tokenize(line.text);
        Rgb c;
        if (tokens.size() < 2 || tokens[0].size() != 1 || !ParseHex(tokens[1], c))
            return SourceError(path, line.number, "expected: <character> <rrggbb> [name]");
        colours[tokens[0][0]] = c;
    }
    return true;
}

bool Palette::Parse(const std::string& token, Rgb& out) const {
    if (token == "mask") {
        out = MASK_RGB;
        return true;
    }
    if (token.size() == 7 && token[0] == '#') return ParseHex(token.substr(1), out);
    // A lone digit is therefore looked up as a palette character. Has must come first, since
    // Colour throws for an unknown one.
    if (token.size() == 1 && Has(token[0])) {
        out = Colour(token[0]);
        return true;
    }
    int r, g, b;
    if (std::sscanf(token.c_str(), "%d,%d,%d", &r, &g, &b) == 3) {
        out = Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
        return true;
    }
    return false;
}

bool ParseInt(const std::string& token, int& out) {
    // On an empty string strtol would stop at the terminator and pass as 0. Trailing text, as in
    // 12x, is refused below.
    if (token.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(token.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}
