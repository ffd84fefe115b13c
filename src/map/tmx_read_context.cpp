// The shared parts of reading a Tiled map: warnings given once, properties, tile counts.
#include "map/tmx_read_context.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>

using tinyxml2::XMLElement;

// Control does not come back from here, so callers may use a value right after checking it, as
// ReadTileLayer does with its <data> element. ParseTmxLevel catches the refusal and turns it into
// the report's error.
void RefuseTmx(const std::string& reason)
{
    throw TmxRefusal{reason};
}

void TmxReadContext::Warn(const std::string& text)
{
    // The set spots a repeated text, while the report keeps the warnings in the order they first
    // came.
    if (warned_.insert(text).second) {
        report_.warnings.push_back(text);
    }
}

TmxProperties TmxReadContext::ReadProperties(const XMLElement& owner, const std::string& where,
                                             std::initializer_list<const char*> known)
{
    TmxProperties properties;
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
        // A name given twice keeps its last value. A property with neither value nor text is
        // stored as empty, so a caller that only asks whether the name is present still finds it.
        properties[name] = value == nullptr ? "" : value;
    }
    return properties;
}

// The first tileset of the kind decides if the map lists several.
std::int64_t TmxReadContext::TileCount(TilesetKind kind) const
{
    for (const MapTileset& tileset : tilesets) {
        if (tileset.kind == kind) {
            return tileset.tileCount;
        }
    }
    return 0;
}

