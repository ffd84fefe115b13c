// The object layers of a Tiled map: enemies and items as records in their slots, the two markers.
#pragma once

#include "map/level_bytes.h"

namespace tinyxml2 {
class XMLElement;
}
class TmxReadContext;

// The enemies' or items' layer (none: no actors) into the level's record slots.
void ReadActorLayer(TmxReadContext& context, const tinyxml2::XMLElement* group, bool enemies, LevelData& level);
// The start and the checkpoint, both required.
void ReadMarkerLayer(TmxReadContext& context, const tinyxml2::XMLElement* group, LevelData& level);
