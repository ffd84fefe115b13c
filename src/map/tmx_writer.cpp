// Writing a level as a Tiled map: three CSV tile layers, enemies, items and markers as objects.
#include "map/tmx_level.h"

#include <tinyxml2.h>

#include <filesystem>

#include "map/tmx_layer_data.h"
#include "map/tmx_objects.h"
#include "map/tmx_text.h"
#include "map/tmx_tilesets.h"

namespace fs = std::filesystem;

namespace {

// Both arrays are indexed by the number of a TilesetKind. FOREIGN equals the array size and must
// not be passed to Count or First.
struct Tilesets {
    std::int64_t counts[TILESET_KIND_COUNT] = {};
    std::uint32_t firstGids[TILESET_KIND_COUNT] = {};

    std::int64_t Count(TilesetKind kind) const { return counts[static_cast<int>(kind)]; }
    std::uint32_t First(TilesetKind kind) const { return firstGids[static_cast<int>(kind)]; }
};

// Streams one level into an XML printer from top to bottom. Elements cannot be revisited, so what
// goes into an element's attributes or properties has to be known before its content starts. It
// keeps references only: the level and the tilesets must outlive it. The printer and the id
// counters carry on from call to call, so one Writer serves one Write.
class Writer {
public:
    Writer(const LevelData& level, const Tilesets& tilesets) : level_(level), tilesets_(tilesets) {}

    std::string Write(const std::vector<std::string>& sources);

private:
    void Property(const char* name, const char* type, const char* customType, const std::string& value);
    void TileLayer(std::int32_t layer);
    void ActorLayer(bool enemies);
    void Marker(const char* name, float x, float y);
    std::uint32_t Gid(std::int32_t layer, std::int32_t code) const;

    const LevelData& level_;
    const Tilesets& tilesets_;
    tinyxml2::XMLPrinter out_;
    // Layers and objects are numbered separately, each from 1 in the order they are written. Write
    // announces the next free ids before these counters have run.
    int nextLayerId_ = 1;
    int nextObjectId_ = 1;
};

// Expects an open <properties> element. A null type leaves the attribute out, which Tiled takes as
// a string; a custom type names one of the project's lists.
void Writer::Property(const char* name, const char* type, const char* customType, const std::string& value)
{
    out_.OpenElement("property");
    out_.PushAttribute("name", name);
    if (type != nullptr) {
        out_.PushAttribute("type", type);
    }
    if (customType != nullptr) {
        out_.PushAttribute("propertytype", customType);
    }
    out_.PushAttribute("value", value.c_str());
    out_.CloseElement();
}

// 0 for a cell TMX shows empty: the empty codes, and the odd ones kept in the layer's property.
std::uint32_t Writer::Gid(std::int32_t layer, std::int32_t code) const
{
    const TilesetKind kind = layer == 0 ? TilesetKind::TYPES : TilesetKind::PICTURES;
    // With 100 tiles from gid 1, code 5 becomes gid 6 and code 100 has no tile. Tile 0 of the
    // tileset is not used, since code 0 stands for an empty cell.
    if (code <= 0 || code >= tilesets_.Count(kind)) {
        return 0;
    }
    return tilesets_.First(kind) + static_cast<std::uint32_t>(code);
}

// Goes through the cells once for both the gids and the odd cells. The odd ones are a property and
// stand before <data>, so the whole layer is gathered before the element is opened.
void Writer::TileLayer(std::int32_t layer)
{
    const std::string name = layer == 0 ? std::string(TMX_TYPES_LAYER) : PictureLayerName(layer);
    std::vector<std::uint32_t> gids;
    gids.reserve(static_cast<std::size_t>(level_.width) * level_.height);
    std::string odd;
    for (std::int32_t row = 0; row < level_.height; ++row) {
        for (std::int32_t column = 0; column < level_.width; ++column) {
            const std::int32_t code = level_.Cell(layer, column, row);
            const std::uint32_t gid = Gid(layer, code);
            gids.push_back(gid);
            // The code would be lost in the CSV, where the cell looks empty. A code of -2 at
            // column 3, row 7 is kept as "3,7,-2", the form ApplyOddCells reads back.
            if (gid == 0 && code != 0) {
                odd += (odd.empty() ? "" : " ") + NumberText(std::int64_t{column}) + "," +
                       NumberText(std::int64_t{row}) + "," + NumberText(std::int64_t{code});
            }
        }
    }
    out_.OpenElement("layer");
    out_.PushAttribute("id", nextLayerId_++);
    out_.PushAttribute("name", name.c_str());
    out_.PushAttribute("width", level_.width);
    out_.PushAttribute("height", level_.height);
    if (!odd.empty()) {
        out_.OpenElement("properties");
        Property(TMX_ODD_CELLS, nullptr, nullptr, odd);
        out_.CloseElement();
    }
    out_.OpenElement("data");
    out_.PushAttribute("encoding", "csv");
    out_.PushText(LayerCsv(gids, level_.width).c_str());
    out_.CloseElement();
    out_.CloseElement();
}

// Writes the non-blank records of one kind as objects, in slot order. EnemyObject and ItemObject
// do the conversion; this adds only what has to be said in XML.
void Writer::ActorLayer(bool enemies)
{
    const TilesetKind kind = enemies ? TilesetKind::ENEMIES : TilesetKind::ITEMS;
    out_.OpenElement("objectgroup");
    out_.PushAttribute("id", nextLayerId_++);
    out_.PushAttribute("name", enemies ? TMX_ENEMIES_LAYER : TMX_ITEMS_LAYER);
    // Slots are named once a gap has appeared, so the reader's lowest-free-slot rule puts every
    // record back where it was.
    std::size_t listed = 0;
    for (std::size_t slot = 0; slot < ENTITY_RECORD_COUNT; ++slot) {
        const bool blank = enemies ? level_.enemies[slot].IsBlank() : level_.items[slot].IsBlank();
        if (blank) {
            continue;
        }
        const ActorObject object = enemies ? EnemyObject(level_.enemies[slot], tilesets_.Count(kind))
                                           : ItemObject(level_.items[slot], tilesets_.Count(kind));
        out_.OpenElement("object");
        out_.PushAttribute("id", nextObjectId_++);
        // Without a gid the object is a plain rectangle; the kind property below is written in
        // both cases.
        if (object.tile) {
            out_.PushAttribute("gid", static_cast<unsigned>(tilesets_.First(kind) + object.localId));
        }
        out_.PushAttribute("x", NumberText(object.x).c_str());
        out_.PushAttribute("y", NumberText(object.y).c_str());
        out_.PushAttribute("width", NumberText(object.width).c_str());
        out_.PushAttribute("height", NumberText(object.height).c_str());
        out_.OpenElement("properties");
        Property(TMX_KIND, "int", enemies ? TMX_ENEMY_KIND_TYPE : TMX_ITEM_KIND_TYPE, NumberText(object.kind));
        if (enemies) {
            Property(TMX_FACING, nullptr, TMX_FACING_TYPE, object.facing);
        }
        // 1 is also the default in ActorObject, so leaving it out loses nothing.
        if (object.used != 1) {
            Property(TMX_USED, "int", nullptr, NumberText(object.used));
        }
        // With records in slots 0, 1, 3 and 4, the first two match the count of objects listed so
        // far. Slot 3 comes when 2 are listed and slot 4 when 3 are, so both are named.
        if (slot != listed) {
            Property(TMX_SLOT, "int", nullptr, NumberText(static_cast<std::int64_t>(slot)));
        }
        if (!object.record.empty()) {
            Property(TMX_RECORD, nullptr, nullptr, object.record);
        }
        out_.CloseElement();
        out_.CloseElement();
        ++listed;
    }
    out_.CloseElement();
}

// The <point> child makes it a point in Tiled, so it has no width or height. The raw record is
// added only when PointObject gave one.
void Writer::Marker(const char* name, float x, float y)
{
    const MarkerObject object = PointObject(x, y);
    out_.OpenElement("object");
    out_.PushAttribute("id", nextObjectId_++);
    out_.PushAttribute("name", name);
    out_.PushAttribute("x", NumberText(object.x).c_str());
    out_.PushAttribute("y", NumberText(object.y).c_str());
    if (!object.record.empty()) {
        out_.OpenElement("properties");
        Property(TMX_RECORD, nullptr, nullptr, object.record);
        out_.CloseElement();
    }
    out_.OpenElement("point");
    out_.CloseElement();
    out_.CloseElement();
}

// The calls below follow the document's order, and that order also fixes the ids: tile layers,
// enemies, items, then markers.
std::string Writer::Write(const std::vector<std::string>& sources)
{
    const bool grid = level_.HasGrid();
    // No byte order mark, but the XML declaration.
    out_.PushHeader(false, true);
    out_.OpenElement("map");
    out_.PushAttribute("version", "1.8");
    out_.PushAttribute("orientation", "orthogonal");
    out_.PushAttribute("renderorder", "right-down");
    // A level without a grid still needs a size here; 1 x 1 stands in, and the reader takes the
    // real header from the "no grid" property.
    out_.PushAttribute("width", grid ? level_.width : 1);
    out_.PushAttribute("height", grid ? level_.height : 1);
    out_.PushAttribute("tilewidth", level_.tileWidth);
    out_.PushAttribute("tileheight", level_.tileHeight);
    out_.PushAttribute("infinite", 0);
    // Starts at 2 for the start and checkpoint markers, which are always written. The blank test
    // must match the one in ActorLayer, or the announced next id would be off.
    std::int64_t objects = 2;
    for (std::size_t slot = 0; slot < ENTITY_RECORD_COUNT; ++slot) {
        objects += (level_.enemies[slot].IsBlank() ? 0 : 1) + (level_.items[slot].IsBlank() ? 0 : 1);
    }
    const std::int64_t tileLayers = grid ? level_.layerCount : 0;
    // Three object layers follow the tile layers: 3 tile layers use ids 1 to 6 in total, and the
    // next is 3 + 4 = 7.
    out_.PushAttribute("nextlayerid", static_cast<std::int64_t>(tileLayers + 4));
    out_.PushAttribute("nextobjectid", objects + 1);
    if (!grid || level_.layerCount != 3) {
        out_.OpenElement("properties");
        if (!grid) {
            Property(TMX_NO_GRID, nullptr, nullptr,
                     NumberText(std::int64_t{level_.width}) + " " + NumberText(std::int64_t{level_.height}) + " " +
                         NumberText(std::int64_t{level_.layerCount}));
        } else {
            // Must agree with the reader's default of 3 layers.
            Property(TMX_LAYER_COUNT, "int", nullptr, NumberText(std::int64_t{level_.layerCount}));
        }
        out_.CloseElement();
    }
    // The sources are in the same order as the first gids, both filled by one loop in
    // WriteTmxLevel.
    for (int i = 0; i < TILESET_KIND_COUNT; ++i) {
        out_.OpenElement("tileset");
        out_.PushAttribute("firstgid", tilesets_.firstGids[i]);
        out_.PushAttribute("source", sources[static_cast<std::size_t>(i)].c_str());
        out_.CloseElement();
    }
    for (std::int32_t layer = 0; layer < tileLayers; ++layer) {
        TileLayer(layer);
    }
    ActorLayer(true);
    ActorLayer(false);
    out_.OpenElement("objectgroup");
    out_.PushAttribute("id", nextLayerId_++);
    out_.PushAttribute("name", TMX_MARKERS_LAYER);
    Marker(TMX_START_MARKER, level_.startX, level_.startY);
    Marker(TMX_CHECKPOINT_MARKER, level_.checkpointX, level_.checkpointY);
    out_.CloseElement();
    out_.CloseElement();
    return out_.CStr();
}

// Removing "." and ".." matters for SourceFor, whose lexically_relative compares the paths as text
// without looking at the disk. The error code overload is used so that a failure does not throw.
std::string Absolute(const std::string& path)
{
    std::error_code ignored;
    return fs::absolute(path, ignored).lexically_normal().string();
}

// The tileset's file as seen from the map's folder, with forward slashes as Tiled writes them.
std::string SourceFor(TilesetKind kind, const std::string& mapPath, TilesetPlace place)
{
    if (place == TilesetPlace::BESIDE_MAP) {
        return TilesetFileName(kind);
    }
    const fs::path tileset = fs::path(Absolute(TiledFolder())) / TilesetFileName(kind);
    const fs::path folder = fs::path(Absolute(mapPath)).parent_path();
    // From a map in /game/maps to a tileset in /game/data/tiled this gives
    // "../data/tiled/brellox-tiles.tsx". The result is empty when no relative path exists, as
    // between two Windows drives, and the absolute path is used instead.
    const fs::path relative = tileset.lexically_relative(folder);
    return (relative.empty() ? tileset : relative).generic_string();
}

}  // namespace

// Returns the map as text and does not write the file; mapPath serves only to express the tileset
// sources. When a tile count cannot be read it returns false and leaves the text as it was.
bool WriteTmxLevel(const LevelData& level, const std::string& mapPath, TilesetPlace place, std::string& text,
                   std::string& reason)
{
    Tilesets tilesets;
    if (!ReadOwnTileCounts(tilesets.counts, reason)) {
        return false;
    }
    std::uint32_t next = 1;
    std::vector<std::string> sources;
    for (int i = 0; i < TILESET_KIND_COUNT; ++i) {
        // Each tileset starts where the one before ends, so their ids do not overlap: counts of
        // 100, 20, 10 and 5 give first gids 1, 101, 121 and 131. Starting at 1 keeps 0 for empty
        // cells.
        tilesets.firstGids[i] = next;
        next += static_cast<std::uint32_t>(tilesets.counts[i]);
        sources.push_back(SourceFor(static_cast<TilesetKind>(i), mapPath, place));
    }
    Writer writer(level, tilesets);
    text = writer.Write(sources);
    return true;
}
