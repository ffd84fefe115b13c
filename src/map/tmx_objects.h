// Enemies, items and markers as TMX objects and back, with what TMX cannot say kept raw.
#pragma once

#include <cstdint>
#include <string>

#include "map/level_records.h"

// The one size of the game's actor pictures and of the tile objects drawn with them.
constexpr double TMX_OBJECT_SIZE = 32.0;

// What an object of the enemies or items layer says: its place and size as written, its tile,
// and its properties. The reader fills it from XML, the writer from a record.
struct ActorObject {
    double x = 0.0;
    double y = 0.0;  // a tile object's bottom edge, as Tiled anchors it; else its top
    double width = TMX_OBJECT_SIZE;
    double height = TMX_OBJECT_SIZE;
    bool tile = false;        // drawn with a tile of the enemies or items tileset
    std::int64_t localId = 0; // that tile
    bool hasKind = false;
    std::int64_t kind = 0;
    std::string facing;       // enemies: "right", "left" or an odd byte's number; empty when absent
    std::int64_t used = 1;
    std::string record;       // the raw record, when the rest cannot say it exactly

    bool SameAs(const ActorObject& other) const;
};

// Markers are points at the start's or checkpoint's top-left corner.
struct MarkerObject {
    double x = 0.0;
    double y = 0.0;
    std::string record;
};

// Objects for records: `tileCount` is the enemies' or items' tileset size, the kinds that have a
// picture. The raw record is set only when reading the object back would not give the same bytes.
ActorObject EnemyObject(const EnemyRecord& enemy, std::int64_t tileCount);
ActorObject ItemObject(const ItemRecord& item, std::int64_t tileCount);
MarkerObject PointObject(float x, float y);

// Records from objects. A raw record counts only while the object still says what it was written
// with; once moved or changed in Tiled, the object's own values count. False with the reason for
// values that do not fit the record.
bool EnemyFromObject(const ActorObject& object, std::int64_t tileCount, EnemyRecord& enemy, std::string& reason);
bool ItemFromObject(const ActorObject& object, std::int64_t tileCount, ItemRecord& item, std::string& reason);
bool PointFromObject(const MarkerObject& object, float& x, float& y, std::string& reason);
