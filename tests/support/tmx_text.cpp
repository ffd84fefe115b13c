// Hand-written Tiled maps for the TMX tests: the map frame, CSV layers, markers, base64 ids.
#include "support/tmx_text.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "map/tmx_tilesets.h"

namespace tmx_test {

// Builds pieces of TMX text as plain strings, which Map can wrap as its body. OwnFirstGids works
// out where each tileset's ids begin, and ExternalTilesets writes those numbers into its
// references. Ids given to CsvLayer and Base64Ids are written unchanged, so a caller has to take
// them from the same ranges. Nothing is escaped or checked and no state is kept, which lets a
// caller make a broken map on purpose.
FirstGids OwnFirstGids()
{
    std::int64_t counts[TILESET_KIND_COUNT] = {};
    std::string reason;
    // Stopping here matters: with the counts left at zero, all four first gids would come out as
    // 1.
    if (!ReadOwnTileCounts(counts, reason)) {
        throw std::runtime_error(reason);
    }
    FirstGids gids;
    // Gid 0 is Tiled's empty cell, so the first tileset starts at 1 and each later one where the
    // last ended. Counts of 10, 5 and 3 give 1, 11, 16 and 19.
    gids.tiles = 1;
    gids.types = gids.tiles + static_cast<std::uint32_t>(counts[0]);
    gids.enemies = gids.types + static_cast<std::uint32_t>(counts[1]);
    gids.items = gids.enemies + static_cast<std::uint32_t>(counts[2]);
    return gids;
}

std::string ExternalTilesets()
{
    const FirstGids gids = OwnFirstGids();
    return "<tileset firstgid=\"" + std::to_string(gids.tiles) + "\" source=\"data/tiled/brellox-tiles.tsx\"/>\n"
           "<tileset firstgid=\"" + std::to_string(gids.types) + "\" source=\"data/tiled/brellox-types.tsx\"/>\n"
           "<tileset firstgid=\"" + std::to_string(gids.enemies) + "\" source=\"data/tiled/brellox-enemies.tsx\"/>\n"
           "<tileset firstgid=\"" + std::to_string(gids.items) + "\" source=\"data/tiled/brellox-items.tsx\"/>\n";
}

std::string Map(int width, int height, const std::string& body, const std::string& attributes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" tiledversion=\"1.8.2\" "
           "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" " +
           attributes + ">\n" + body + "</map>\n";
}

std::string CsvLayer(const std::string& name, int width, int height, const std::vector<std::uint32_t>& gids)
{
    std::string csv;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        // The comma comes before the line break, and the last id gets none: 1, 2, 3, 4 at width 2
        // gives "1,2," then "3,4". The width must not be 0 when there are ids.
        csv += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "");
        if ((i + 1) % static_cast<std::size_t>(width) == 0) {
            csv += "\n";
        }
    }
    return "<layer id=\"1\" name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">\n<data encoding=\"csv\">\n" + csv + "</data>\n</layer>\n";
}

std::string Markers(double startX, double startY, double checkX, double checkY)
{
    return "<objectgroup id=\"9\" name=\"markers\">\n"
           "<object id=\"90\" name=\"start\" x=\"" + std::to_string(startX) + "\" y=\"" + std::to_string(startY) +
           "\"><point/></object>\n"
           "<object id=\"91\" name=\"checkpoint\" x=\"" + std::to_string(checkX) + "\" y=\"" +
           std::to_string(checkY) + "\"><point/></object>\n"
           "</objectgroup>\n";
}

std::string Base64Ids(const std::vector<std::uint32_t>& gids, const std::string& compression)
{
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Shifting gives the low byte first on any host: 258 becomes 2, 1, 0, 0.
            bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
        }
    }
    if (!compression.empty()) {
        z_stream stream;
        // Zeroed allocator fields make zlib use its own allocator.
        std::memset(&stream, 0, sizeof(stream));
        // Adding 16 asks zlib for a gzip wrapper. Any other non-empty name gets a zlib one.
        const int windowBits = compression == "gzip" ? 16 + MAX_WBITS : MAX_WBITS;
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
        // The bound depends on the settings above, so it is asked for after the init. With that
        // much room one Z_FINISH call takes all the input.
        std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
        stream.next_in = bytes.data();
        stream.avail_in = static_cast<uInt>(bytes.size());
        stream.next_out = packed.data();
        stream.avail_out = static_cast<uInt>(packed.size());
        deflate(&stream, Z_FINISH);
        packed.resize(packed.size() - stream.avail_out);
        deflateEnd(&stream);
        bytes.swap(packed);
    }
    static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes count as 0 and show as '=': the single id 1, uncompressed, gives
        // "AQAAAA==".
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 |
                                    (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += ALPHABET[(group >> 18) & 63];
        text += ALPHABET[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? ALPHABET[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? ALPHABET[group & 63] : '=';
    }
    return text;
}

}  // namespace tmx_test
