// What every part of reading a Tiled map shares: the warnings, the refusal, properties and tilesets.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "map/tmx_level.h"
#include "map/tmx_tilesets.h"

namespace tinyxml2 {
class XMLElement;
}

// A refusal thrown from deep in the reading and caught once, as one line.
struct TmxRefusal {
    std::string reason;
};

[[noreturn]] void RefuseTmx(const std::string& reason);

using TmxProperties = std::map<std::string, std::string>;

class TmxReadContext {
public:
    explicit TmxReadContext(TmxReport& report) : report_(report) {}

    // Each warning once, however many cells or objects give it.
    void Warn(const std::string& text);
    // The properties of an element that the game knows; the others are warned about and dropped.
    TmxProperties ReadProperties(const tinyxml2::XMLElement& owner, const std::string& where,
                                 std::initializer_list<const char*> known);
    // The size of the map's tileset of that kind; 0 when the map has none.
    std::int64_t TileCount(TilesetKind kind) const;

    std::vector<MapTileset> tilesets;

private:
    TmxReport& report_;
    std::set<std::string> warned_;
};
