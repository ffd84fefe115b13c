// A tile layer's <data> as Tiled writes it: XML tiles, CSV, or base64 plain, zlib or gzip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

// The ids of `count` cells, rows top to bottom, left to right. False with the reason for an
// encoding or compression the game does not take, broken base64 or compression, or a count
// other than `count`.
bool DecodeLayerData(const tinyxml2::XMLElement& data, std::size_t count, std::vector<std::uint32_t>& gids,
                     std::string& reason);

// CSV as Tiled writes it: one line per row, each id followed by a comma but the very last.
std::string LayerCsv(const std::vector<std::uint32_t>& gids, std::int64_t width);
