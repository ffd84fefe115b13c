// Reading a Tiled map into a level: the map, its tilesets and layers by name, checked as untrusted.
#include "map/tmx_level.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "map/tile_map.h"
#include "map/tmx_layer_data.h"
#include "map/tmx_objects.h"
#include "map/tmx_text.h"
#include "map/tmx_tilesets.h"

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

namespace {

// Far more tiles than a tileset of the game's has; a larger count is no tileset of ours.
constexpr std::int64_t MAX_TILESET_TILES = std::int64_t{1} << 20;

// A refusal thrown from deep in the reading and caught once, as one line.
struct Refusal {
    std::string reason;
};

[[noreturn]] void Refuse(const std::string& reason)
{
    throw Refusal{reason};
}

using Properties = std::map<std::string, std::string>;

class Reader {
public:
    Reader(const std::string& mapPath, TmxReport& report) : mapPath_(mapPath), report_(report) {}

    void Read(const XMLElement& map, LevelData& level);

private:
    void Warn(const std::string& text);
    Properties ReadProperties(const XMLElement& owner, const std::string& where,
                              std::initializer_list<const char*> known);
    void ReadTileset(const XMLElement& element);
    void ReadTileLayer(const XMLElement& layer, std::int32_t index, LevelData& level);
    void ReadActors(const XMLElement* group, bool enemies, LevelData& level);
    void ReadMarkers(const XMLElement* group, LevelData& level);
    std::int64_t TileCount(TilesetKind kind) const;

    std::string mapPath_;
    TmxReport& report_;
    std::set<std::string> warned_;
    std::vector<MapTileset> tilesets_;
};

void Reader::Warn(const std::string& text)
{
    if (warned_.insert(text).second) {
        report_.warnings.push_back(text);
    }
}

Properties Reader::ReadProperties(const XMLElement& owner, const std::string& where,
                                  std::initializer_list<const char*> known)
{
    Properties properties;
    const XMLElement* list = owner.FirstChildElement("properties");
    for (const XMLElement* p = list ? list->FirstChildElement("property") : nullptr; p != nullptr;
         p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        if (name == nullptr) {
            continue;
        }
        const bool isKnown = std::any_of(known.begin(), known.end(),
                                         [&](const char* k) { return std::strcmp(k, name) == 0; });
        if (!isKnown) {
            Warn(where + ": property '" + name + "' ignored");
            continue;
        }
        const char* value = p->Attribute("value");
        if (value == nullptr) {
            value = p->GetText();  // Tiled writes a string with line breaks as the element's text
        }
        properties[name] = value == nullptr ? "" : value;
    }
    return properties;
}

void Reader::ReadTileset(const XMLElement& element)
{
    MapTileset tileset;
    std::int64_t firstGid = 0;
    if (!ParseInteger(element.Attribute("firstgid"), firstGid) || firstGid < 1 ||
        firstGid > std::numeric_limits<std::uint32_t>::max()) {
        Refuse("a <tileset> without a firstgid of 1 or more");
    }
    tileset.firstGid = static_cast<std::uint32_t>(firstGid);
    std::string name;
    if (const char* source = element.Attribute("source")) {
        tileset.label = source;
        // Beside the map as the map says, else the game's own copy of a tileset of that file name.
        const fs::path beside = fs::path(mapPath_).parent_path() / source;
        std::string reason;
        if (!ReadTilesetFile(beside.string(), name, tileset.tileCount, reason)) {
            const TilesetKind byFile = TilesetKindByFileName(source);
            std::string ownReason;
            if (byFile == TilesetKind::FOREIGN ||
                !ReadTilesetFile((fs::path(TiledFolder()) / TilesetFileName(byFile)).string(), name,
                                 tileset.tileCount, ownReason)) {
                Refuse("the tileset '" + std::string(source) + "' cannot be read: " + reason);
            }
        }
        tileset.kind = TilesetKindByName(name);
        if (tileset.kind == TilesetKind::FOREIGN) {
            tileset.kind = TilesetKindByFileName(source);
        }
    } else {
        const char* nameText = element.Attribute("name");
        name = nameText == nullptr ? "" : nameText;
        tileset.label = name;
        tileset.kind = TilesetKindByName(name);
        if (!ParseInteger(element.Attribute("tilecount"), tileset.tileCount) || tileset.tileCount < 0) {
            Refuse("the tileset '" + name + "' has no tile count");
        }
    }
    if (tileset.tileCount > MAX_TILESET_TILES) {
        Refuse("the tileset '" + tileset.label + "' has more tiles than any of the game's");
    }
    if (tileset.kind == TilesetKind::FOREIGN) {
        Warn("the tileset '" + tileset.label + "' is none of the game's: its tiles cannot be used");
    }
    tilesets_.push_back(tileset);
}

std::int64_t Reader::TileCount(TilesetKind kind) const
{
    for (const MapTileset& tileset : tilesets_) {
        if (tileset.kind == kind) {
            return tileset.tileCount;
        }
    }
    return 0;
}

// "column,row,code" entries, separated by spaces: cells whose codes no tile shows.
void ApplyOddCells(const std::string& text, const std::string& layerName, std::int32_t layer,
                   const std::vector<std::uint32_t>& gids, LevelData& level)
{
    std::istringstream entries(text);
    std::string entry;
    while (entries >> entry) {
        std::int64_t values[3];
        std::size_t start = 0;
        bool parsed = true;
        for (int i = 0; i < 3 && parsed; ++i) {
            const std::size_t comma = i < 2 ? entry.find(',', start) : entry.size();
            parsed = comma != std::string::npos && ParseInteger(entry.substr(start, comma - start).c_str(), values[i]);
            start = comma + 1;
        }
        if (!parsed || values[0] < 0 || values[0] >= level.width || values[1] < 0 || values[1] >= level.height ||
            values[2] < std::numeric_limits<std::int32_t>::min() ||
            values[2] > std::numeric_limits<std::int32_t>::max()) {
            Refuse("layer '" + layerName + "': the odd cell '" + entry + "' is not 'column,row,code' inside the map");
        }
        // A tile painted over the cell in Tiled wins.
        const std::size_t index = static_cast<std::size_t>(values[1] * level.width + values[0]);
        if (gids[index] == 0) {
            level.SetCell(layer, static_cast<std::int32_t>(values[0]), static_cast<std::int32_t>(values[1]),
                          static_cast<std::int32_t>(values[2]));
        }
    }
}

void Reader::ReadTileLayer(const XMLElement& element, std::int32_t layer, LevelData& level)
{
    const std::string name = element.Attribute("name");
    std::int64_t width = level.width;
    std::int64_t height = level.height;
    if ((element.Attribute("width") && !ParseInteger(element.Attribute("width"), width)) ||
        (element.Attribute("height") && !ParseInteger(element.Attribute("height"), height)) ||
        width != level.width || height != level.height) {
        Refuse("layer '" + name + "' is not the map's size");
    }
    const XMLElement* data = element.FirstChildElement("data");
    if (data == nullptr) {
        Refuse("layer '" + name + "' has no <data>");
    }
    const Properties properties = ReadProperties(element, "layer '" + name + "'", {TMX_ODD_CELLS});
    std::vector<std::uint32_t> gids;
    std::string reason;
    if (!DecodeLayerData(*data, static_cast<std::size_t>(width * height), gids, reason)) {
        Refuse("layer '" + name + "': " + reason);
    }
    const TilesetKind wanted = layer == 0 ? TilesetKind::TYPES : TilesetKind::PICTURES;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        const std::int32_t column = static_cast<std::int32_t>(i % static_cast<std::size_t>(width));
        const std::int32_t row = static_cast<std::int32_t>(i / static_cast<std::size_t>(width));
        if ((gids[i] & GID_FLIP_BITS) != 0) {
            Warn("layer '" + name + "': flipped or rotated tiles are drawn unflipped (the game cannot flip a tile)");
        }
        ResolvedTile tile;
        if (!ResolveGid(tilesets_, gids[i], tile)) {
            Refuse("layer '" + name + "' at column " + std::to_string(column) + ", row " + std::to_string(row) +
                   ": the tile id " + std::to_string(gids[i] & ~GID_FLIP_BITS) + " lies outside the tilesets");
        }
        if (tile.empty) {
            gids[i] = 0;
            continue;
        }
        if (tile.tileset->kind != wanted) {
            Refuse("layer '" + name + "' at column " + std::to_string(column) + ", row " + std::to_string(row) +
                   ": a tile of '" + tile.tileset->label + "', where a tile of " + TilesetName(wanted) + " belongs");
        }
        level.SetCell(layer, column, row, static_cast<std::int32_t>(tile.localId));
    }
    const auto odd = properties.find(TMX_ODD_CELLS);
    if (odd != properties.end()) {
        ApplyOddCells(odd->second, name, layer, gids, level);
    }
}

std::uint32_t ObjectGid(const XMLElement& object, const std::string& where)
{
    std::int64_t gid = 0;
    if (object.Attribute("gid") != nullptr &&
        (!ParseInteger(object.Attribute("gid"), gid) || gid < 0 || gid > std::numeric_limits<std::uint32_t>::max())) {
        Refuse(where + ": its gid is no tile id");
    }
    return static_cast<std::uint32_t>(gid);
}

double ObjectNumber(const XMLElement& object, const char* name, double fallback, const std::string& where)
{
    const char* text = object.Attribute(name);
    double value = fallback;
    if (text != nullptr && !ParseNumber(text, value)) {
        Refuse(where + ": its " + name + " '" + text + "' is no number");
    }
    return value;
}

std::string ObjectWhere(const XMLElement& object, const char* layer)
{
    const char* id = object.Attribute("id");
    return std::string("object ") + (id ? id : "?") + " in '" + layer + "'";
}

void Reader::ReadActors(const XMLElement* group, bool enemies, LevelData& level)
{
    if (group == nullptr) {
        return;
    }
    const char* layerName = enemies ? TMX_ENEMIES_LAYER : TMX_ITEMS_LAYER;
    const TilesetKind wanted = enemies ? TilesetKind::ENEMIES : TilesetKind::ITEMS;
    struct Placed {
        std::int64_t slot;
        EnemyRecord enemy;
        ItemRecord item;
        std::string where;
    };
    std::vector<Placed> placed;
    for (const XMLElement* object = group->FirstChildElement("object"); object != nullptr;
         object = object->NextSiblingElement("object")) {
        const std::string where = ObjectWhere(*object, layerName);
        ActorObject read;
        const std::uint32_t gid = ObjectGid(*object, where);
        if ((gid & GID_FLIP_BITS) != 0) {
            Warn(where + ": flipped tile objects are drawn unflipped (the game cannot flip a picture)");
        }
        ResolvedTile tile;
        if (!ResolveGid(tilesets_, gid, tile)) {
            Refuse(where + ": its tile id lies outside the tilesets");
        }
        if (!tile.empty && tile.tileset->kind != wanted) {
            Refuse(where + ": a tile of '" + tile.tileset->label + "', where a tile of " + TilesetName(wanted) +
                   " belongs");
        }
        read.tile = !tile.empty;
        read.localId = tile.localId;
        read.x = ObjectNumber(*object, "x", 0.0, where);
        read.y = ObjectNumber(*object, "y", 0.0, where);
        // A tile object with no size takes its tile's, which is the game's one size.
        read.width = ObjectNumber(*object, "width", TMX_OBJECT_SIZE, where);
        read.height = ObjectNumber(*object, "height", TMX_OBJECT_SIZE, where);
        const Properties properties = ReadProperties(
            *object, where, {TMX_KIND, TMX_FACING, TMX_USED, TMX_SLOT, TMX_RECORD});
        Placed entry{-1, {}, {}, where};
        for (const auto& [name, value] : properties) {
            std::int64_t number = 0;
            const bool numeric = ParseInteger(value.c_str(), number);
            if (name == TMX_KIND || name == TMX_USED || name == TMX_SLOT) {
                if (!numeric) {
                    Refuse(where + ": its '" + name + "' property '" + value + "' is no whole number");
                }
                if (name == TMX_KIND) {
                    read.hasKind = true;
                    read.kind = number;
                } else if (name == TMX_USED) {
                    read.used = number;
                } else if (number < 0 || number >= static_cast<std::int64_t>(ENTITY_RECORD_COUNT)) {
                    Refuse(where + ": its slot " + value + " is not 0 to 99");
                } else {
                    entry.slot = number;
                }
            } else if (name == TMX_FACING) {
                read.facing = value;
            } else if (name == TMX_RECORD) {
                read.record = value;
            }
        }
        if (!enemies && !read.facing.empty()) {
            Warn(where + ": property 'facing' ignored");
        }
        std::string reason;
        const bool fits = enemies ? EnemyFromObject(read, TileCount(wanted), entry.enemy, reason)
                                  : ItemFromObject(read, TileCount(wanted), entry.item, reason);
        if (!fits) {
            Refuse(where + ": " + reason);
        }
        placed.push_back(entry);
    }
    std::vector<bool> taken(ENTITY_RECORD_COUNT, false);
    const auto put = [&](const Placed& entry, std::size_t slot) {
        taken[slot] = true;
        if (enemies) {
            level.enemies[slot] = entry.enemy;
        } else {
            level.items[slot] = entry.item;
        }
    };
    for (const Placed& entry : placed) {
        if (entry.slot >= 0) {
            if (taken[static_cast<std::size_t>(entry.slot)]) {
                Refuse(entry.where + ": slot " + std::to_string(entry.slot) + " is taken twice");
            }
            put(entry, static_cast<std::size_t>(entry.slot));
        }
    }
    std::size_t next = 0;
    for (const Placed& entry : placed) {
        if (entry.slot >= 0) {
            continue;
        }
        while (next < ENTITY_RECORD_COUNT && taken[next]) {
            ++next;
        }
        if (next == ENTITY_RECORD_COUNT) {
            Refuse(std::string("more than 100 objects in '") + layerName + "'");
        }
        put(entry, next);
    }
}

void Reader::ReadMarkers(const XMLElement* group, LevelData& level)
{
    bool seen[2] = {false, false};
    for (const XMLElement* object = group ? group->FirstChildElement("object") : nullptr; object != nullptr;
         object = object->NextSiblingElement("object")) {
        const std::string where = ObjectWhere(*object, TMX_MARKERS_LAYER);
        const char* nameText = object->Attribute("name");
        const std::string name = nameText == nullptr ? "" : nameText;
        const int which = name == TMX_START_MARKER ? 0 : name == TMX_CHECKPOINT_MARKER ? 1 : -1;
        if (which < 0) {
            Warn(where + ": only objects named start and checkpoint count; '" + name + "' ignored");
            continue;
        }
        if (seen[which]) {
            Refuse("two objects named " + name + " in '" + std::string(TMX_MARKERS_LAYER) + "'");
        }
        seen[which] = true;
        MarkerObject marker;
        marker.x = ObjectNumber(*object, "x", 0.0, where);
        marker.y = ObjectNumber(*object, "y", 0.0, where);
        if (object->Attribute("gid") != nullptr) {
            marker.y -= ObjectNumber(*object, "height", TMX_OBJECT_SIZE, where);
        }
        const Properties properties = ReadProperties(*object, where, {TMX_RECORD});
        const auto record = properties.find(TMX_RECORD);
        marker.record = record == properties.end() ? "" : record->second;
        std::string reason;
        float& x = which == 0 ? level.startX : level.checkpointX;
        float& y = which == 0 ? level.startY : level.checkpointY;
        if (!PointFromObject(marker, x, y, reason)) {
            Refuse(where + ": " + reason);
        }
    }
    for (int which = 0; which < 2; ++which) {
        if (!seen[which]) {
            Refuse(std::string("no object named ") + (which == 0 ? TMX_START_MARKER : TMX_CHECKPOINT_MARKER) +
                   " in an object layer '" + TMX_MARKERS_LAYER + "'");
        }
    }
}

std::int64_t MapNumber(const XMLElement& map, const char* name)
{
    std::int64_t value = 0;
    if (!ParseInteger(map.Attribute(name), value)) {
        Refuse(std::string("the map has no ") + name);
    }
    return value;
}

void Reader::Read(const XMLElement& map, LevelData& level)
{
    const char* orientation = map.Attribute("orientation");
    if (orientation != nullptr && std::strcmp(orientation, "orthogonal") != 0) {
        Refuse(std::string("the map is ") + orientation + ", not orthogonal");
    }
    if (map.Attribute("infinite") != nullptr && std::strcmp(map.Attribute("infinite"), "0") != 0) {
        Refuse("the map is infinite: give it a fixed size in Tiled (Map Properties, Infinite off)");
    }
    const std::int64_t width = MapNumber(map, "width");
    const std::int64_t height = MapNumber(map, "height");
    if (MapNumber(map, "tilewidth") != TILE_SIZE || MapNumber(map, "tileheight") != TILE_SIZE) {
        Refuse("the map's tiles are not 32 x 32 pixels");
    }
    const Properties properties = ReadProperties(map, "the map", {TMX_LAYER_COUNT, TMX_NO_GRID});
    std::int64_t layerCount = 3;
    if (properties.count(TMX_LAYER_COUNT) != 0 &&
        (!ParseInteger(properties.at(TMX_LAYER_COUNT).c_str(), layerCount) || layerCount < 1)) {
        Refuse("the map's 'layers' property is not a count of 1 or more");
    }
    level = LevelData{};
    level.tileWidth = TILE_SIZE;
    level.tileHeight = TILE_SIZE;
    const bool grid = properties.count(TMX_NO_GRID) == 0;
    if (!grid) {
        std::istringstream header(properties.at(TMX_NO_GRID));
        std::int64_t values[3] = {};
        header >> values[0] >> values[1] >> values[2];
        for (const std::int64_t value : values) {
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                Refuse("the map's 'no grid' property is not three counts");
            }
        }
        level.width = static_cast<std::int32_t>(values[0]);
        level.height = static_cast<std::int32_t>(values[1]);
        level.layerCount = static_cast<std::int32_t>(values[2]);
        if (level.HasGrid()) {
            Refuse("the map's 'no grid' property describes a grid");
        }
    } else {
        if (width < 1 || height < 1 || width > MAX_GRID_CELLS || height > MAX_GRID_CELLS ||
            layerCount > MAX_GRID_CELLS || width * height > MAX_GRID_CELLS ||
            width * height * layerCount > MAX_GRID_CELLS) {
            Refuse("the map is " + std::to_string(width) + " x " + std::to_string(height) +
                   " cells, beyond the game's grid");
        }
        level.width = static_cast<std::int32_t>(width);
        level.height = static_cast<std::int32_t>(height);
        level.layerCount = static_cast<std::int32_t>(layerCount);
        level.cells.assign(static_cast<std::size_t>(width * height * layerCount), 0);
    }

    std::map<std::string, const XMLElement*> tileLayers;
    std::map<std::string, const XMLElement*> objectLayers;
    for (const XMLElement* child = map.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        const std::string element = child->Name();
        const char* nameText = child->Attribute("name");
        const std::string name = nameText == nullptr ? "" : nameText;
        if (element == "tileset") {
            ReadTileset(*child);
        } else if (element == "layer" || element == "objectgroup") {
            auto& found = element == "layer" ? tileLayers : objectLayers;
            if (!found.emplace(name, child).second) {
                Warn("a second " + element + " named '" + name + "' ignored");
            }
        } else if (element != "properties" && element != "editorsettings") {
            Warn("element <" + element + "> ignored");
        }
    }
    for (std::int32_t layer = 0; grid && layer < level.layerCount; ++layer) {
        const std::string name = layer == 0 ? std::string(TMX_TYPES_LAYER) : PictureLayerName(layer);
        const auto found = tileLayers.find(name);
        if (found == tileLayers.end()) {
            Refuse("no tile layer named '" + name + "'");
        }
        ReadTileLayer(*found->second, layer, level);
        tileLayers.erase(found);
    }
    for (const auto& [name, element] : tileLayers) {
        Warn("tile layer '" + name + "' ignored");
    }
    const auto objects = [&](const char* name) -> const XMLElement* {
        const auto found = objectLayers.find(name);
        if (found == objectLayers.end()) {
            return nullptr;
        }
        const XMLElement* element = found->second;
        objectLayers.erase(found);
        return element;
    };
    ReadActors(objects(TMX_ENEMIES_LAYER), true, level);
    ReadActors(objects(TMX_ITEMS_LAYER), false, level);
    ReadMarkers(objects(TMX_MARKERS_LAYER), level);
    for (const auto& [name, element] : objectLayers) {
        Warn("object layer '" + name + "' ignored");
    }
}

}  // namespace

bool IsTmxPath(const std::string& path)
{
    if (path.size() < 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".tmx";
}

bool ParseTmxLevel(const std::string& text, const std::string& mapPath, LevelData& level, TmxReport& report)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        report.error = std::string("broken XML: ") + document.ErrorStr();
        return false;
    }
    const XMLElement* map = document.RootElement();
    if (map == nullptr || std::strcmp(map->Name(), "map") != 0) {
        report.error = "not a Tiled map (no <map>)";
        return false;
    }
    LevelData result;
    try {
        Reader reader(mapPath, report);
        reader.Read(*map, result);
    } catch (const Refusal& refusal) {
        report.error = refusal.reason;
        return false;
    }
    level = std::move(result);
    return true;
}
