// The words of the level source: numbers that survive a round trip, kind names and tile types.
#include "level_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actors/enemy.h"
#include "actors/item.h"
#include "map/tile_map.h"

namespace {

// A word's position is its type number, so "hurt" is 2. Reordering the words would change what
// existing sources mean, and TILE_TYPE_WORD_COUNT has to follow the table's length because both
// lookups stop at it.
const char* const TILE_TYPE_WORDS[] = {"empty", "solid", "hurt", "bounce", "exit"};
constexpr std::int32_t TILE_TYPE_WORD_COUNT = 5;
// Nine significant digits are enough to tell any two floats apart, so a longer search would gain
// nothing.
constexpr int MAX_FLOAT_DIGITS = 9;

std::string Hyphenated(const char* name)
{
    std::string word(name);
    for (char& c : word) {
        if (c == ' ') {
            c = '-';
        }
    }
    return word;
}

}  // namespace

// Takes the whole text or nothing: "12x" fails because the scan stops at 'x', and "abc" because it
// never starts. On failure value keeps what it held.
bool ParseInt(const std::string& text, std::int32_t& value)
{
    if (text.empty()) {
        return false;
    }
    // strtoll reports overflow through errno and leaves an earlier value there on success, so a
    // stale error would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(parsed);
    return true;
}

namespace {

// The bits are compared rather than the floats because == holds 0.0 and -0.0 to be equal, and the
// sign would then be lost in the text.
std::uint32_t FloatBits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

}  // namespace


// Tries ever more digits and stops at the first text that ParseFloat turns back into the same
// bits. 100 needs one digit and comes out as "1e+02"; 0.25 needs two. A NaN skips the search and
// is written as its bits.
std::string FormatFloat(float value)
{
    if (!std::isnan(value)) {
        // The fewest significant digits that read back to the same bits, in %g's form, which the
        // level sources have always been written in; to_chars never looks at the locale.
        char buffer[64];
        for (int digits = 1; digits <= MAX_FLOAT_DIGITS; ++digits) {
            // to_chars adds no terminator, so one byte of the buffer is held back for the one
            // stored below.
            const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value,
                                                               std::chars_format::general, digits);
            *written.ptr = '\0';
            float back = 0.0f;
            if (ParseFloat(buffer, back) && FloatBits(back) == FloatBits(value)) {
                return buffer;
            }
        }
    }
    char bits[32];
    std::snprintf(bits, sizeof(bits), "bits:%08x", static_cast<unsigned>(FloatBits(value)));
    return bits;
}

bool ParseFloat(const std::string& text, float& value)
{
    // The exact form, where "bits:3f800000" is 1.0. Eight hex digits are demanded first, so
    // strtoul can neither stop early nor overflow 32 bits.
    if (text.rfind("bits:", 0) == 0) {
        const std::string hex = text.substr(5);
        if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return false;
        }
        const std::uint32_t bits = static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
        std::memcpy(&value, &bits, sizeof(value));
        return true;
    }
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // A written "nan" is refused: it would not say which NaN bits are meant, so the "bits:" form
    // is the way to give one.
    if (*end != '\0' || std::isnan(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// A kind without a name becomes its plain number, which ParseEnemyKind reads back through
// ParseInt.
std::string EnemyKindWord(std::int32_t kind)
{
    const char* name = EnemyKindName(kind);
    return name ? Hyphenated(name) : std::to_string(kind);
}

std::string ItemKindWord(std::int32_t kind)
{
    const char* name = ItemKindName(kind);
    return name ? Hyphenated(name) : std::to_string(kind);
}

// Compares against the same hyphenated names that EnemyKindWord writes, so each kind below
// ENEMY_KIND_COUNT must have a name. Other words are read as a number with no range check: a kind
// the game does not know still survives the round trip.
bool ParseEnemyKind(const std::string& word, std::int32_t& kind)
{
    for (std::int32_t k = 0; k < ENEMY_KIND_COUNT; ++k) {
        if (word == Hyphenated(EnemyKindName(k))) {
            kind = k;
            return true;
        }
    }
    return ParseInt(word, kind);
}

bool ParseItemKind(const std::string& word, std::int32_t& kind)
{
    for (std::int32_t k = 0; k < ITEM_KIND_COUNT; ++k) {
        if (word == Hyphenated(ItemKindName(k))) {
            kind = k;
            return true;
        }
    }
    return ParseInt(word, kind);
}

std::string TileTypeWord(std::int32_t type)
{
    // The range test guards the table index; a type such as -1 or 7 is written as its number
    // instead.
    if (type >= 0 && type < TILE_TYPE_WORD_COUNT) {
        return TILE_TYPE_WORDS[type];
    }
    return std::to_string(type);
}

bool ParseTileType(const std::string& word, std::int32_t& type)
{
    for (std::int32_t t = 0; t < TILE_TYPE_WORD_COUNT; ++t) {
        if (word == TILE_TYPE_WORDS[t]) {
            type = t;
            return true;
        }
    }
    return ParseInt(word, type);
}
