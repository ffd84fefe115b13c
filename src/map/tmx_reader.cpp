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
#include "map/tmx_object_layers.h"
#include "map/tmx_read_context.h"
#include "map/tmx_text.h"
#include "map/tmx_tilesets.h"

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

namespace {

// Far more tiles than a tileset of the game's has; a larger count is no tileset of ours.
constexpr std::int64_t MAX_TILESET_TILES = std::int64_t{1} << 20;

// Reads one map for one ParseTmxLevel call. Read checks the map's own attributes, sizes the level,
// then fills it from the child elements. The context collects the tilesets and the warnings
// already given, so a Reader is not meant to be used for a second map.
class Reader {
public:
    Reader(const std::string& mapPath, TmxReport& report) : mapPath_(mapPath), context_(report) {}

    void Read(const XMLElement& map, LevelData& level);

private:
    void ReadTileset(const XMLElement& element);
    void ReadTileLayer(const XMLElement& layer, std::int32_t index, LevelData& level);

    // Only its folder matters: a tileset's source is looked up relative to it.
    std::string mapPath_;
    TmxReadContext context_;
};

// Settles a tileset's first gid, kind and tile count, either from the file it names or from its
// own attributes, and adds it to the context's list for the later gid lookups.
void Reader::ReadTileset(const XMLElement& element)
{
    MapTileset tileset;
    std::int64_t firstGid = 0;
    // A missing or unreadable attribute fails here too. The range of 1 to 4294967295 makes the
    // cast below lossless and leaves gid 0 free to mean an empty cell.
    if (!ParseInteger(element.Attribute("firstgid"), firstGid) || firstGid < 1 ||
        firstGid > std::numeric_limits<std::uint32_t>::max()) {
        RefuseTmx("a <tileset> without a firstgid of 1 or more");
    }
    tileset.firstGid = static_cast<std::uint32_t>(firstGid);
    std::string name;
    if (const char* source = element.Attribute("source")) {
        tileset.label = source;
        // Beside the map as the map says, else the game's own copy of a tileset of that file name.
        const fs::path beside = fs::path(mapPath_).parent_path() / source;
        std::string reason;
        // A map moved away from its tilesets still opens when the source has one of the game's
        // file names. The second reason is kept apart, so that the message tells why the file the
        // map itself names could not be read.
        if (!ReadTilesetFile(beside.string(), name, tileset.tileCount, reason)) {
            const TilesetKind byFile = TilesetKindByFileName(source);
            std::string ownReason;
            if (byFile == TilesetKind::FOREIGN ||
                !ReadTilesetFile((fs::path(TiledFolder()) / TilesetFileName(byFile)).string(), name,
                                 tileset.tileCount, ownReason)) {
                RefuseTmx("the tileset '" + std::string(source) + "' cannot be read: " + reason);
            }
        }
        // The name inside the file decides first, the file name only when that one is unknown. A
        // brellox-items.tsx whose inner name was changed therefore still counts as ITEMS.
        tileset.kind = TilesetKindByName(name);
        if (tileset.kind == TilesetKind::FOREIGN) {
            tileset.kind = TilesetKindByFileName(source);
        }
    } else {
        const char* nameText = element.Attribute("name");
        name = nameText == nullptr ? "" : nameText;
        tileset.label = name;
        tileset.kind = TilesetKindByName(name);
        // An embedded tileset has no file to ask, so its count must stand on the element itself.
        // ResolveGid needs it to tell where the tileset's ids end.
        if (!ParseInteger(element.Attribute("tilecount"), tileset.tileCount) || tileset.tileCount < 0) {
            RefuseTmx("the tileset '" + name + "' has no tile count");
        }
    }
    // The limit covers both branches above. Local ids stay below 1048576 with it, so ReadTileLayer
    // can cast them to 32 bits without loss.
    if (tileset.tileCount > MAX_TILESET_TILES) {
        RefuseTmx("the tileset '" + tileset.label + "' has more tiles than any of the game's");
    }
    if (tileset.kind == TilesetKind::FOREIGN) {
        context_.Warn("the tileset '" + tileset.label + "' is none of the game's: its tiles cannot be used");
    }
    // A foreign tileset is listed as well. Its ids then resolve to it and are refused by its label
    // in ReadTileLayer; left out, they would be measured against the tileset before it.
    context_.tilesets.push_back(tileset);
}

// "column,row,code" entries, separated by spaces: cells whose codes no tile shows.
void ApplyOddCells(const std::string& text, const std::string& layerName, std::int32_t layer,
                   const std::vector<std::uint32_t>& gids, LevelData& level)
{
    std::istringstream entries(text);
    std::string entry;
    // Extraction splits at whitespace, so repeated spaces do no harm and an empty text gives no
    // entries.
    while (entries >> entry) {
        std::int64_t values[3];
        std::size_t start = 0;
        bool parsed = true;
        // For "3,7,-2" the first comma is at 1 and gives 3, the next at 3 gives 7, and the last
        // field takes the rest, -2. With "1,2,3,4" the last field would be "3,4", which
        // ParseInteger refuses.
        for (int i = 0; i < 3 && parsed; ++i) {
            const std::size_t comma = i < 2 ? entry.find(',', start) : entry.size();
            parsed = comma != std::string::npos && ParseInteger(entry.substr(start, comma - start).c_str(), values[i]);
            start = comma + 1;
        }
        // The parsed flag must be tested first: after a failed field the remaining values were
        // never set. The column and row checks keep the index below inside gids, and the code has
        // to fit the 32 bits of a cell.
        if (!parsed || values[0] < 0 || values[0] >= level.width || values[1] < 0 || values[1] >= level.height ||
            values[2] < std::numeric_limits<std::int32_t>::min() ||
            values[2] > std::numeric_limits<std::int32_t>::max()) {
            RefuseTmx("layer '" + layerName + "': the odd cell '" + entry + "' is not 'column,row,code' inside the map");
        }
        // A tile painted over the cell in Tiled wins.
        const std::size_t index = static_cast<std::size_t>(values[1] * level.width + values[0]);
        // ReadTileLayer has by now set the gid of its empty cells to 0, so this asks whether a
        // tile was placed there. If two entries name the same cell, the later one stays.
        if (gids[index] == 0) {
            level.SetCell(layer, static_cast<std::int32_t>(values[0]), static_cast<std::int32_t>(values[1]),
                          static_cast<std::int32_t>(values[2]));
        }
    }
}

// Fills one layer of the level: checks the size, decodes the gids, turns each into the tile's
// local id, then adds the odd cells. The level must already have its size and cells, and the
// context its tilesets.
void Reader::ReadTileLayer(const XMLElement& element, std::int32_t layer, LevelData& level)
{
    // Read found this element under a name that is not empty, so the attribute exists.
    const std::string name = element.Attribute("name");
    std::int64_t width = level.width;
    std::int64_t height = level.height;
    // Both sizes are optional. They start as the map's own and ParseInteger replaces them only
    // when it succeeds, so an absent attribute passes the comparison.
    if ((element.Attribute("width") && !ParseInteger(element.Attribute("width"), width)) ||
        (element.Attribute("height") && !ParseInteger(element.Attribute("height"), height)) ||
        width != level.width || height != level.height) {
        RefuseTmx("layer '" + name + "' is not the map's size");
    }
    const XMLElement* data = element.FirstChildElement("data");
    if (data == nullptr) {
        RefuseTmx("layer '" + name + "' has no <data>");
    }
    const TmxProperties properties = context_.ReadProperties(element, "layer '" + name + "'", {TMX_ODD_CELLS});
    std::vector<std::uint32_t> gids;
    std::string reason;
    // The number of cells is passed in as the count the data has to match the map with; the loop
    // below relies on gids being laid out row by row.
    if (!DecodeLayerData(*data, static_cast<std::size_t>(width * height), gids, reason)) {
        RefuseTmx("layer '" + name + "': " + reason);
    }
    const TilesetKind wanted = layer == 0 ? TilesetKind::TYPES : TilesetKind::PICTURES;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        // With a width of 40, entry 283 is column 283 % 40 = 3 and row 283 / 40 = 7.
        const std::int32_t column = static_cast<std::int32_t>(i % static_cast<std::size_t>(width));
        const std::int32_t row = static_cast<std::int32_t>(i / static_cast<std::size_t>(width));
        // Only the warning is needed here, since ResolveGid clears the flip bits itself. The
        // context gives it once per layer, not once per cell.
        if ((gids[i] & GID_FLIP_BITS) != 0) {
            context_.Warn("layer '" + name + "': flipped or rotated tiles are drawn unflipped (the game cannot flip a tile)");
        }
        ResolvedTile tile;
        if (!ResolveGid(context_.tilesets, gids[i], tile)) {
            RefuseTmx("layer '" + name + "' at column " + std::to_string(column) + ", row " + std::to_string(row) +
                   ": the tile id " + std::to_string(gids[i] & ~GID_FLIP_BITS) + " lies outside the tilesets");
        }
        // A gid made of flip bits alone is empty too. Setting it to 0 lets ApplyOddCells treat it
        // like a plain empty cell. The level's cell is left at the 0 it got in Read.
        if (tile.empty) {
            gids[i] = 0;
            continue;
        }
        // Local ids of different tilesets overlap, so a tile from the wrong tileset would silently
        // become another code. Layer 0 takes types, the others pictures.
        if (tile.tileset->kind != wanted) {
            RefuseTmx("layer '" + name + "' at column " + std::to_string(column) + ", row " + std::to_string(row) +
                   ": a tile of '" + tile.tileset->label + "', where a tile of " + TilesetName(wanted) + " belongs");
        }
        // The local id is the cell's code, the reverse of Writer::Gid.
        level.SetCell(layer, column, row, static_cast<std::int32_t>(tile.localId));
    }
    const auto odd = properties.find(TMX_ODD_CELLS);
    // This has to follow the loop, because odd cells go only where the loop found no tile.
    if (odd != properties.end()) {
        ApplyOddCells(odd->second, name, layer, gids, level);
    }
}

// For attributes the map cannot do without: a missing one and one that is not a whole number are
// refused alike.
std::int64_t MapNumber(const XMLElement& map, const char* name)
{
    std::int64_t value = 0;
    if (!ParseInteger(map.Attribute(name), value)) {
        RefuseTmx(std::string("the map has no ") + name);
    }
    return value;
}

// Works in three steps: checks the map's attributes, gives the level its size, then reads the
// children. Refusals leave through RefuseTmx, so the level may be half filled at that point;
// ParseTmxLevel passes a temporary for that reason.
void Reader::Read(const XMLElement& map, LevelData& level)
{
    // A map without this attribute is taken as orthogonal, and one without "infinite" as of fixed
    // size.
    const char* orientation = map.Attribute("orientation");
    if (orientation != nullptr && std::strcmp(orientation, "orthogonal") != 0) {
        RefuseTmx(std::string("the map is ") + orientation + ", not orthogonal");
    }
    if (map.Attribute("infinite") != nullptr && std::strcmp(map.Attribute("infinite"), "0") != 0) {
        RefuseTmx("the map is infinite: give it a fixed size in Tiled (Map Properties, Infinite off)");
    }
    const std::int64_t width = MapNumber(map, "width");
    const std::int64_t height = MapNumber(map, "height");
    if (MapNumber(map, "tilewidth") != TILE_SIZE || MapNumber(map, "tileheight") != TILE_SIZE) {
        RefuseTmx("the map's tiles are not 32 x 32 pixels");
    }
    const TmxProperties properties = context_.ReadProperties(map, "the map", {TMX_LAYER_COUNT, TMX_NO_GRID});
    std::int64_t layerCount = 3;
    // Without the property the map has 3 layers. The writer names the count only when it differs
    // from 3, so the default here and the test in Writer::Write must stay the same.
    if (properties.count(TMX_LAYER_COUNT) != 0 &&
        (!ParseInteger(properties.at(TMX_LAYER_COUNT).c_str(), layerCount) || layerCount < 1)) {
        RefuseTmx("the map's 'layers' property is not a count of 1 or more");
    }
    level = LevelData{};
    level.tileWidth = TILE_SIZE;
    level.tileHeight = TILE_SIZE;
    // The mere presence of the property marks a level without a grid. The map's own width and
    // height mean nothing then, as the writer puts 1 x 1 there; the real header numbers are in the
    // property.
    const bool grid = properties.count(TMX_NO_GRID) == 0;
    if (!grid) {
        std::istringstream header(properties.at(TMX_NO_GRID));
        std::int64_t values[3] = {};
        header >> values[0] >> values[1] >> values[2];
        // The numbers are read as 64 bits and checked before the casts, so that one too large for
        // the level's fields is refused and not cut down.
        for (const std::int64_t value : values) {
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                RefuseTmx("the map's 'no grid' property is not three counts");
            }
        }
        level.width = static_cast<std::int32_t>(values[0]);
        level.height = static_cast<std::int32_t>(values[1]);
        level.layerCount = static_cast<std::int32_t>(values[2]);
        // No cells are allocated on this branch. A header that HasGrid accepts would describe a
        // grid without any cells behind it.
        if (level.HasGrid()) {
            RefuseTmx("the map's 'no grid' property describes a grid");
        }
    } else {
        // The order matters: each factor is bounded before it is multiplied, and width * height is
        // checked before the layer count comes in, which keeps the products small.
        if (width < 1 || height < 1 || width > MAX_GRID_CELLS || height > MAX_GRID_CELLS ||
            layerCount > MAX_GRID_CELLS || width * height > MAX_GRID_CELLS ||
            width * height * layerCount > MAX_GRID_CELLS) {
            RefuseTmx("the map is " + std::to_string(width) + " x " + std::to_string(height) +
                   " cells, beyond the game's grid");
        }
        level.width = static_cast<std::int32_t>(width);
        level.height = static_cast<std::int32_t>(height);
        level.layerCount = static_cast<std::int32_t>(layerCount);
        // Each cell starts at 0, which is why ReadTileLayer can simply skip the empty ones.
        level.cells.assign(static_cast<std::size_t>(width * height * layerCount), 0);
    }

    std::map<std::string, const XMLElement*> tileLayers;
    std::map<std::string, const XMLElement*> objectLayers;
    // Tilesets are read at once, layers only remembered. A layer may thus stand before a tileset
    // in the file, and the tileset list no longer grows when ResolveGid starts to hand out
    // pointers into it.
    for (const XMLElement* child = map.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        const std::string element = child->Name();
        const char* nameText = child->Attribute("name");
        const std::string name = nameText == nullptr ? "" : nameText;
        if (element == "tileset") {
            ReadTileset(*child);
        } else if (element == "layer" || element == "objectgroup") {
            auto& found = element == "layer" ? tileLayers : objectLayers;
            // emplace does not replace an entry, so the first layer of a name is the one that is
            // read.
            if (!found.emplace(name, child).second) {
                context_.Warn("a second " + element + " named '" + name + "' ignored");
            }
        } else if (element != "properties" && element != "editorsettings") {
            context_.Warn("element <" + element + "> ignored");
        }
    }
    // A used layer is taken out of the map of layers, so what remains afterwards is what the game
    // does not know. Without a grid this loop does not run, and any tile layers are warned about
    // below.
    for (std::int32_t layer = 0; grid && layer < level.layerCount; ++layer) {
        const std::string name = layer == 0 ? std::string(TMX_TYPES_LAYER) : PictureLayerName(layer);
        const auto found = tileLayers.find(name);
        if (found == tileLayers.end()) {
            RefuseTmx("no tile layer named '" + name + "'");
        }
        ReadTileLayer(*found->second, layer, level);
        tileLayers.erase(found);
    }
    for (const auto& [name, element] : tileLayers) {
        context_.Warn("tile layer '" + name + "' ignored");
    }
    // Looks up an object layer and removes it in one step, for the same warning about leftovers.
    // The result is null when the map has no layer of that name.
    const auto objects = [&](const char* name) -> const XMLElement* {
        const auto found = objectLayers.find(name);
        if (found == objectLayers.end()) {
            return nullptr;
        }
        const XMLElement* element = found->second;
        objectLayers.erase(found);
        return element;
    };
    ReadActorLayer(context_, objects(TMX_ENEMIES_LAYER), true, level);
    ReadActorLayer(context_, objects(TMX_ITEMS_LAYER), false, level);
    ReadMarkerLayer(context_, objects(TMX_MARKERS_LAYER), level);
    for (const auto& [name, element] : objectLayers) {
        context_.Warn("object layer '" + name + "' ignored");
    }
}

// Control characters become spaces and a very long line is cut.
void OneLine(std::string& text)
{
    constexpr std::size_t LONGEST = 300;
    // A cut text ends up 303 characters long, the dots included.
    if (text.size() > LONGEST) {
        text.resize(LONGEST);
        text += "...";
    }
    for (char& c : text) {
        // The cast keeps bytes of 0x80 and above, as in UTF-8 letters, from counting as negative
        // and turning into spaces where char is signed.
        if (static_cast<unsigned char>(c) < ' ') {
            c = ' ';
        }
    }
}

}  // namespace

// Compares the last four characters without regard to case, so "Level.TMX" passes.
bool IsTmxPath(const std::string& path)
{
    if (path.size() < 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".tmx";
}

// Parses the text and lets a Reader build the level. On false, report.error holds the reason and
// level is unchanged; the warnings gathered until then stay in the report.
bool ParseTmxLevel(const std::string& text, const std::string& mapPath, LevelData& level, TmxReport& report)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        report.error = "broken XML (line " + std::to_string(document.ErrorLineNum()) + ": " + document.ErrorName() + ")";
        return false;
    }
    const XMLElement* map = document.RootElement();
    if (map == nullptr || std::strcmp(map->Name(), "map") != 0) {
        report.error = "not a Tiled map (no <map>)";
        return false;
    }
    // The Reader fills this temporary, and the caller's level is replaced only after a complete
    // read.
    LevelData result;
    bool read = true;
    try {
        Reader reader(mapPath, report);
        reader.Read(*map, result);
    } catch (const TmxRefusal& refusal) {
        report.error = refusal.reason;
        read = false;
    }
    // Names and values come from the file: one line each, whatever they hold.
    OneLine(report.error);
    for (std::string& warning : report.warnings) {
        OneLine(warning);
    }
    if (!read) {
        return false;
    }
    level = std::move(result);
    return true;
}
