// Enemies, items and markers read from a map's object layers, placed as Tiled places tile objects.
#include "map/tmx_object_layers.h"

#include <tinyxml2.h>

#include <limits>
#include <string>
#include <vector>

#include "map/tmx_objects.h"
#include "map/tmx_read_context.h"
#include "map/tmx_text.h"

using tinyxml2::XMLElement;

namespace {

// Reads the object groups of a map into a level. ReadActorLayer first turns each object into a
// record through EnemyFromObject or ItemFromObject, and only when all have been read does it hand
// out slots. ReadMarkerLayer writes the start and checkpoint positions as it meets them. Oddities
// that can be ignored become warnings in the context, the rest goes to RefuseTmx; the code after
// such a call counts on it not returning.
std::uint32_t ObjectGid(const XMLElement& object, const std::string& where)
{
    // An object without a gid keeps 0, Tiled's id for no tile. Parsing into 64 bits lets the range
    // check see values that would not fit the 32-bit result.
    std::int64_t gid = 0;
    if (object.Attribute("gid") != nullptr &&
        (!ParseInteger(object.Attribute("gid"), gid) || gid < 0 || gid > std::numeric_limits<std::uint32_t>::max())) {
        RefuseTmx(where + ": its gid is no tile id");
    }
    return static_cast<std::uint32_t>(gid);
}

// The fallback applies only when the attribute is absent; one that is present but unreadable is
// refused instead of replaced.
double ObjectNumber(const XMLElement& object, const char* name, double fallback, const std::string& where)
{
    const char* text = object.Attribute(name);
    double value = fallback;
    if (text != nullptr && !ParseNumber(text, value)) {
        RefuseTmx(where + ": its " + name + " '" + text + "' is no number");
    }
    return value;
}

std::string ObjectWhere(const XMLElement& object, const char* layer)
{
    const char* id = object.Attribute("id");
    return std::string("object ") + (id ? id : "?") + " in '" + layer + "'";
}

}  // namespace

void ReadActorLayer(TmxReadContext& context, const XMLElement* group, bool enemies, LevelData& level)
{
    // Without the layer the level's slots stay as the caller left them.
    if (group == nullptr) {
        return;
    }
    const char* layerName = enemies ? TMX_ENEMIES_LAYER : TMX_ITEMS_LAYER;
    const TilesetKind wanted = enemies ? TilesetKind::ENEMIES : TilesetKind::ITEMS;
    // An object read but not yet given its slot. A slot of -1 means the map asked for none. Only
    // the enemy or the item is filled, according to the enemies flag, and where is kept for
    // messages in the slot pass.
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
            context.Warn(where + ": flipped tile objects are drawn unflipped (the game cannot flip a picture)");
        }
        ResolvedTile tile;
        if (!ResolveGid(context.tilesets, gid, tile)) {
            RefuseTmx(where + ": its tile id lies outside the tilesets");
        }
        // An object without a tile passes this test, since its kind may come from a property
        // instead.
        if (!tile.empty && tile.tileset->kind != wanted) {
            RefuseTmx(where + ": a tile of '" + tile.tileset->label + "', where a tile of " + TilesetName(wanted) +
                   " belongs");
        }
        read.tile = !tile.empty;
        read.localId = tile.localId;
        read.x = ObjectNumber(*object, "x", 0.0, where);
        read.y = ObjectNumber(*object, "y", 0.0, where);
        // A tile object with no size takes its tile's, which is the game's one size.
        read.width = ObjectNumber(*object, "width", TMX_OBJECT_SIZE, where);
        read.height = ObjectNumber(*object, "height", TMX_OBJECT_SIZE, where);
        const TmxProperties properties = context.ReadProperties(
            *object, where, {TMX_KIND, TMX_FACING, TMX_USED, TMX_SLOT, TMX_RECORD});
        Placed entry{-1, {}, {}, where};
        for (const auto& [name, value] : properties) {
            std::int64_t number = 0;
            // Parsed for each property but demanded only of kind, used and slot; facing and record
            // are legitimately text.
            const bool numeric = ParseInteger(value.c_str(), number);
            if (name == TMX_KIND || name == TMX_USED || name == TMX_SLOT) {
                if (!numeric) {
                    RefuseTmx(where + ": its '" + name + "' property '" + value + "' is no whole number");
                }
                // Kind and used are taken here as 64-bit numbers, and PlaceFromObject checks their
                // ranges later. The slot is checked right here because it becomes an array index.
                if (name == TMX_KIND) {
                    read.hasKind = true;
                    read.kind = number;
                } else if (name == TMX_USED) {
                    read.used = number;
                } else if (number < 0 || number >= static_cast<std::int64_t>(ENTITY_RECORD_COUNT)) {
                    RefuseTmx(where + ": its slot " + value + " is not 0 to 99");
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
            context.Warn(where + ": property 'facing' ignored");
        }
        std::string reason;
        const bool fits = enemies ? EnemyFromObject(read, context.TileCount(wanted), entry.enemy, reason)
                                  : ItemFromObject(read, context.TileCount(wanted), entry.item, reason);
        if (!fits) {
            RefuseTmx(where + ": " + reason);
        }
        placed.push_back(entry);
    }
    // Slots go out in two passes: objects that name one come first, so an object without one
    // cannot occupy it by standing earlier in the file. With A unnumbered, B asking for slot 0 and
    // C unnumbered, B gets 0, A gets 1 and C gets 2.
    std::vector<bool> taken(ENTITY_RECORD_COUNT, false);
    // The only place that writes records into the level. It marks the slot as well, which both
    // passes depend on to avoid overwriting a record.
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
                RefuseTmx(entry.where + ": slot " + std::to_string(entry.slot) + " is taken twice");
            }
            put(entry, static_cast<std::size_t>(entry.slot));
        }
    }
    // Slots are never freed, so the search can go on from the last position instead of starting
    // again at 0. Unnumbered objects thus keep their file order.
    std::size_t next = 0;
    for (const Placed& entry : placed) {
        if (entry.slot >= 0) {
            continue;
        }
        while (next < ENTITY_RECORD_COUNT && taken[next]) {
            ++next;
        }
        // Numbered objects count too: with 60 of them, the 41st unnumbered one finds no slot.
        if (next == ENTITY_RECORD_COUNT) {
            RefuseTmx(std::string("more than 100 objects in '") + layerName + "'");
        }
        put(entry, next);
    }
}

void ReadMarkerLayer(TmxReadContext& context, const XMLElement* group, LevelData& level)
{
    // Index 0 stands for the start and 1 for the checkpoint, here and in each use of which below.
    bool seen[2] = {false, false};
    // A missing group skips the loop, and the check at the end then refuses the map for lack of a
    // start.
    for (const XMLElement* object = group ? group->FirstChildElement("object") : nullptr; object != nullptr;
         object = object->NextSiblingElement("object")) {
        const std::string where = ObjectWhere(*object, TMX_MARKERS_LAYER);
        const char* nameText = object->Attribute("name");
        const std::string name = nameText == nullptr ? "" : nameText;
        const int which = name == TMX_START_MARKER ? 0 : name == TMX_CHECKPOINT_MARKER ? 1 : -1;
        if (which < 0) {
            context.Warn(where + ": only objects named start and checkpoint count; '" + name + "' ignored");
            continue;
        }
        // A second marker of the same name is refused, since otherwise the later one would
        // silently replace the first.
        if (seen[which]) {
            RefuseTmx("two objects named " + name + " in '" + std::string(TMX_MARKERS_LAYER) + "'");
        }
        seen[which] = true;
        MarkerObject marker;
        marker.x = ObjectNumber(*object, "x", 0.0, where);
        marker.y = ObjectNumber(*object, "y", 0.0, where);
        // Tiled places a tile object by its bottom-left corner but other objects by their top. A
        // marker with a gid at y 96 and a height of 32 therefore has its top at 64.
        if (object->Attribute("gid") != nullptr) {
            marker.y -= ObjectNumber(*object, "height", TMX_OBJECT_SIZE, where);
        }
        const TmxProperties properties = context.ReadProperties(*object, where, {TMX_RECORD});
        const auto record = properties.find(TMX_RECORD);
        marker.record = record == properties.end() ? "" : record->second;
        std::string reason;
        // The references let both markers share the code below, and PointFromObject writes
        // straight into the level through them.
        float& x = which == 0 ? level.startX : level.checkpointX;
        float& y = which == 0 ? level.startY : level.checkpointY;
        if (!PointFromObject(marker, x, y, reason)) {
            RefuseTmx(where + ": " + reason);
        }
    }
    // Runs after the loop because the two markers may come in either order and among ignored
    // objects.
    for (int which = 0; which < 2; ++which) {
        if (!seen[which]) {
            RefuseTmx(std::string("no object named ") + (which == 0 ? TMX_START_MARKER : TMX_CHECKPOINT_MARKER) +
                   " in an object layer '" + TMX_MARKERS_LAYER + "'");
        }
    }
}

