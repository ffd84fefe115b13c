// Decoding a tile layer's ids: CSV, XML tiles, base64 with no compression, zlib or gzip (zlib's inflate).
#include "map/tmx_layer_data.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <charconv>
#include <cstring>

namespace {

// Turns a tile layer's data into one 32-bit id per cell, and ids back into CSV. DecodeLayerData
// picks the route from the encoding and compression attributes: XML tiles and CSV read decimal
// numbers through ParseGid, while base64 goes through DecodeBase64, then Inflate if compressed,
// then assembly from four bytes per id. Success means exactly count ids. After a failure gids may
// hold part of the layer, so it is only to be used when the result is true.
bool ParseGid(const char* first, const char* last, std::uint32_t& gid)
{
    // from_chars skips no spaces, takes no sign for an unsigned type and reports overflow past
    // 4294967295. Requiring it to stop at last refuses trailing characters, as in "12x".
    const std::from_chars_result read = std::from_chars(first, last, gid);
    return read.ec == std::errc() && read.ptr == last && first != last;
}

// Whitespace or a comma ends a number, and one comma is consumed after each id. So "1,2," and "1
// 2" both give two ids, while "1,,2" fails: the second comma leaves ParseGid an empty range.
bool DecodeCsv(const char* text, std::size_t count, std::vector<std::uint32_t>& gids, std::string& reason)
{
    gids.clear();
    gids.reserve(count);
    // An element without text gives a null pointer here; it then counts as zero ids and fails the
    // final count check unless count is 0.
    const char* p = text == nullptr ? "" : text;
    while (true) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        const char* start = p;
        while (*p != '\0' && *p != ',' && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') {
            ++p;
        }
        std::uint32_t gid = 0;
        if (!ParseGid(start, p, gid)) {
            reason = "the CSV data holds '" + std::string(start, std::min<std::size_t>(p - start, 20)) +
                     "', which is no tile id";
            return false;
        }
        // Tested before the push, so the vector never grows past count however long the text is.
        if (gids.size() == count) {
            reason = "the CSV data holds more ids than the layer has cells (" + std::to_string(count) + ")";
            return false;
        }
        gids.push_back(gid);
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        }
        if (*p == ',') {
            ++p;
        }
    }
    if (gids.size() != count) {
        reason = "the CSV data holds " + std::to_string(gids.size()) + " ids for " + std::to_string(count) + " cells";
        return false;
    }
    return true;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Whitespace is skipped; '=' may only pad the end. At most `limit` bytes are kept.
bool DecodeBase64(const char* text, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // Only the low bits still held matter; older ones may be shifted out at the top. For "TW" the
    // values 19 and 22 give 19 * 64 + 22 = 1238 with 12 bits held; shifting right by 4 yields the
    // byte 77, and 4 bits stay for the next character.
    std::uint32_t bits = 0;
    int held = 0;
    // Padding is counted but not required: "TQ" decodes to the same single byte as "TQ==".
    int padding = 0;
    for (const char* p = text == nullptr ? "" : text; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = Base64Value(c);
        if (value < 0 || padding > 0) {
            return false;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            if (bytes.size() >= limit) {
                return false;
            }
            bytes.push_back(static_cast<std::uint8_t>((bits >> held) & 0xFFu));
        }
    }
    // Left-over bits must be the zero padding of the last group; at most two '='.
    return padding <= 2 && held < 6 && (bits & ((1u << held) - 1)) == 0;
}

// Exactly `size` bytes out of a zlib or gzip stream, no more: a bomb stops at the bound.
bool Inflate(const std::vector<std::uint8_t>& packed, bool gzip, std::size_t size, std::vector<std::uint8_t>& bytes)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // Adding 16 to the window bits makes zlib expect a gzip header; without it, a zlib header. The
    // wrong choice makes inflate fail on the header.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        return false;
    }
    // The spare byte gives a longer stream somewhere to show itself and keeps the buffer non-empty
    // when size is 0. With size 4, a stream of 9 bytes stops after 5 without reaching
    // Z_STREAM_END.
    bytes.assign(size + 1, 0);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    // All input and the whole output buffer are supplied up front, so a single Z_FINISH call is
    // enough. A result other than Z_STREAM_END means the stream was cut short, damaged or too
    // long.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = bytes.size() - stream.avail_out;
    // Frees zlib's internal state, and must run whatever inflate returned, so the result is judged
    // only afterwards.
    inflateEnd(&stream);
    bytes.resize(produced);
    return result == Z_STREAM_END && produced == size;
}

}  // namespace

bool DecodeLayerData(const tinyxml2::XMLElement& data, std::size_t count, std::vector<std::uint32_t>& gids,
                     std::string& reason)
{
    const char* encoding = data.Attribute("encoding");
    const char* compression = data.Attribute("compression");
    if (data.FirstChildElement("chunk") != nullptr) {
        reason = "its data comes in chunks, as in an infinite map";
        return false;
    }
    if (encoding == nullptr) {
        if (compression != nullptr) {
            reason = "compressed data without an encoding";
            return false;
        }
        gids.clear();
        for (const tinyxml2::XMLElement* tile = data.FirstChildElement("tile"); tile != nullptr;
             tile = tile->NextSiblingElement("tile")) {
            if (gids.size() == count) {
                reason = "more <tile> elements than the layer has cells (" + std::to_string(count) + ")";
                return false;
            }
            // A <tile> with no gid attribute keeps this 0, which is Tiled's id for an empty cell.
            std::uint32_t gid = 0;
            const char* text = tile->Attribute("gid");
            if (text != nullptr && !ParseGid(text, text + std::strlen(text), gid)) {
                reason = std::string("a <tile> whose gid '") + text + "' is no tile id";
                return false;
            }
            gids.push_back(gid);
        }
        if (gids.size() != count) {
            reason = std::to_string(gids.size()) + " <tile> elements for " + std::to_string(count) + " cells";
            return false;
        }
        return true;
    }
    if (std::strcmp(encoding, "csv") == 0) {
        if (compression != nullptr) {
            reason = "compressed CSV data";
            return false;
        }
        return DecodeCsv(data.GetText(), count, gids, reason);
    }
    if (std::strcmp(encoding, "base64") != 0) {
        reason = std::string("the encoding '") + encoding + "' (csv and base64 are taken)";
        return false;
    }
    const std::string method = compression == nullptr ? "" : compression;
    if (method == "zstd") {
        reason = "zstd compression, which the game does not read: choose zlib, gzip or none in Tiled's map "
                 "properties (Tile Layer Format)";
        return false;
    }
    if (!method.empty() && method != "zlib" && method != "gzip") {
        reason = "the compression '" + method + "' (zlib and gzip are taken)";
        return false;
    }
    // Each id is stored as four bytes, so 100 cells need 400 bytes. Compressed input for them may
    // then take up to 400 + 0 + 1024 = 1424 bytes.
    const std::size_t size = count * 4;
    std::vector<std::uint8_t> packed;
    // Compressed data can be no larger than stored data plus zlib's small overhead per block.
    const std::size_t limit = method.empty() ? size : size + size / 1000 + 1024;
    if (!DecodeBase64(data.GetText(), limit, packed)) {
        reason = "broken base64 data";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (method.empty()) {
        bytes.swap(packed);
    } else if (!Inflate(packed, method == "gzip", size, bytes)) {
        reason = "broken " + method + " data, or not " + std::to_string(size) + " bytes of it";
        return false;
    }
    // This matters for uncompressed data that is too short: longer data was stopped by the limit,
    // and Inflate has already insisted on the exact size. The loop below relies on it when
    // indexing.
    if (bytes.size() != size) {
        reason = "the base64 data holds " + std::to_string(bytes.size()) + " bytes for " + std::to_string(count) +
                 " cells";
        return false;
    }
    gids.resize(count);
    // The low byte comes first, whatever the host's byte order: bytes 1, 2, 0, 0 give 1 + 2 * 256
    // = 513. Widening before the shift keeps a high byte of 128 or more, where the flip flags sit,
    // out of a signed int's sign bit.
    for (std::size_t i = 0; i < count; ++i) {
        gids[i] = static_cast<std::uint32_t>(bytes[4 * i]) | static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8 |
                  static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
    }
    return true;
}

// Ids 1 to 4 with a width of 2 give a newline, "1,2,", a newline, "3,4" and a newline. A width of
// zero or less puts all ids on one line, and the test also prevents a division by zero.
std::string LayerCsv(const std::vector<std::uint32_t>& gids, std::int64_t width)
{
    std::string text = "\n";
    // The largest id, 4294967295, has ten digits, so 16 characters suffice. to_chars writes no
    // terminator, hence the append up to its end pointer.
    char buffer[16];
    for (std::size_t i = 0; i < gids.size(); ++i) {
        const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), gids[i]);
        text.append(buffer, written.ptr);
        if (i + 1 < gids.size()) {
            text += ',';
        }
        if (width > 0 && (i + 1) % static_cast<std::size_t>(width) == 0) {
            text += '\n';
        }
    }
    return text;
}
