// Number and hex text of the TMX maps: std::to_chars and std::from_chars, whatever the locale says.
#include "map/tmx_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::string PictureLayerName(std::int32_t layer)
{
    return std::string(TMX_PICTURES_LAYER) + " " + std::to_string(layer);
}

// The result is built from the written range because to_chars adds no terminating zero. The
// shortest form of a double needs about 24 characters, well within the buffer.
std::string NumberText(double value)
{
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, written.ptr);
}

std::string NumberText(std::int64_t value)
{
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, written.ptr);
}

// On failure the value stays as it was, so a caller may set a default first.
bool ParseNumber(const char* text, double& value)
{
    if (text == nullptr) {
        return false;
    }
    const char* end = text + std::strlen(text);
    // Tiled writes plain decimals; a leading '+' is all from_chars would not take of them.
    const char* first = *text == '+' ? text + 1 : text;
    double parsed = 0.0;
    const std::from_chars_result read = std::from_chars(first, end, parsed, std::chars_format::general);
    // The pointer check refuses trailing text such as "12px", and isfinite refuses "inf" and
    // "nan", which from_chars would accept.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// Works like ParseNumber but for whole decimal numbers: "3.0" fails because reading stops at the
// point, and a number beyond 64 bits is reported as out of range. Here too the value changes only
// on success.
bool ParseInteger(const char* text, std::int64_t& value)
{
    if (text == nullptr) {
        return false;
    }
    const char* end = text + std::strlen(text);
    const char* first = *text == '+' ? text + 1 : text;
    std::int64_t parsed = 0;
    const std::from_chars_result read = std::from_chars(first, end, parsed);
    if (read.ec != std::errc() || read.ptr != end || first == end) {
        return false;
    }
    value = parsed;
    return true;
}

std::string HexText(const std::uint8_t* bytes, std::size_t count)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // The high half comes first: 0x3f gives "3", then "f".
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 0x0F];
    }
    return text;
}

// The text must have exactly two digits for each byte; upper case is read as well. A bad digit may
// come after some bytes are already written, so the output counts only when the result is true.
bool ParseHex(const std::string& text, std::uint8_t* bytes, std::size_t count)
{
    if (text.size() != 2 * count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        const char* first = text.data() + 2 * i;
        const std::from_chars_result read = std::from_chars(first, first + 2, value, 16);
        // "1g" would parse as 1 and stop after one character; the pointer check refuses such a
        // half pair.
        if (read.ec != std::errc() || read.ptr != first + 2) {
            return false;
        }
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}
