// Small Tiled maps written by hand for the TMX tests, so the reader is not checked by its own writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tmx_test {

// The first gid of each of the game's tilesets as the writer lays them out: tiles, types,
// enemies, items (read from data/tiled, so a new tile shifts nothing here).
struct FirstGids {
    std::uint32_t tiles = 0;
    std::uint32_t types = 0;
    std::uint32_t enemies = 0;
    std::uint32_t items = 0;
};
FirstGids OwnFirstGids();

// The four tilesets referenced from data/tiled as a map in the build folder sees them.
std::string ExternalTilesets();

// <map> around `body`, `width` x `height` cells of 32 pixels; `attributes` go into the <map> tag.
std::string Map(int width, int height, const std::string& body, const std::string& attributes = "");
// A tile layer with CSV data of the given ids.
std::string CsvLayer(const std::string& name, int width, int height, const std::vector<std::uint32_t>& gids);
// The start and checkpoint markers.
std::string Markers(double startX = 0, double startY = 0, double checkX = 32, double checkY = 0);

// Ids as Tiled stores them in base64: little-endian 32-bit, then no compression, zlib or gzip.
std::string Base64Ids(const std::vector<std::uint32_t>& gids, const std::string& compression);

}  // namespace tmx_test
